/*
 * Declares the sales-return line dialogs on the stock-line dialog and adds a label for the sale's
 * number. The stock label shows the sale's quantity, and the caller passes in the price edit's
 * name. The total callback sums the other lines of the return document numbered SalesReturnNumber.
 */
#include "SalesReturnLineDialog.h"
#include "SalesReturnSelection.h"
#include "share.h"
#include <QFormLayout>
#include <QLabel>

namespace SalesReturnLineDialog {
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const char* priceName,
                                      const QString& checkListHint, const QString& quantityEmpty)
{
    return {objectName,
            caption,
            "Lblxssl",
            QStringLiteral("销售数量："),
            priceName,
            QStringLiteral("退售单价："),
            "Edttssl",
            QStringLiteral("退售数量："),
            quantityEmpty,
            checkListHint,
            [](qint64 leaveOutLine, qint64 leaveOutCandidate) {
                return SalesReturnSelection::OtherLinesTotal(SalesReturnNumber, leaveOutLine, leaveOutCandidate);
            }};
}

QLabel* SaleNumberLabel(TStockLineDialog* dialog)
{
    auto* l = new QLabel(dialog);
    l->setObjectName(QStringLiteral("Lblxsid"));
    // Without a form layout the label is not placed, though it stays a child of the dialog.
    if (auto* form = dialog->findChild<QFormLayout*>())
        form->insertRow(0, QStringLiteral("销售单号："), l);
    return l;
}
}
