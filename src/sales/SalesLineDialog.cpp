/*
 * Builds what the sales line dialogs add to the stock-line dialog: the declaration of their labels
 * and edits, a hidden supplier label, and a below-cost warning on the price edit. The
 * declaration's total callback sums the other lines of the document numbered SalesNumber. It
 * leaves out the line and the candidate being edited, so that neither is counted twice.
 */
#include "SalesLineDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "share.h"
#include <QLabel>
#include <QLineEdit>

namespace SalesLineDialog {
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const QString& checkListHint,
                                      const QString& quantityEmpty)
{
    return {objectName,
            caption,
            "Lbldqkc",
            QStringLiteral("当前库存："),
            "Edtxsjg",
            QStringLiteral("销售单价："),
            "Edtxssl",
            QStringLiteral("销售数量："),
            quantityEmpty,
            checkListHint,
            [](qint64 leaveOutLine, qint64 leaveOutCandidate) {
                return SalesSelection::OtherLinesTotal(SalesNumber, leaveOutLine, leaveOutCandidate);
            }};
}

QLabel* SupplierLabel(TStockLineDialog* dialog)
{
    auto* l = new QLabel(dialog);
    l->setObjectName(QStringLiteral("Lblghs"));
    l->hide();
    return l;
}

void WarnBelowCost(TStockLineDialog* dialog)
{
    QObject::connect(dialog->PriceEdit, &QLineEdit::editingFinished, dialog, [dialog] {
        const QString text = dialog->PriceEdit->text();
        // Only a valid amount is compared with the cost; any other text leaves the edit without a
        // warning.
        if (!NumberEdit::IsValid(text, NumberEdit::Money))
            return;
        Guarded([&] {
            if (SalesSelection::BelowCost(dialog->goods(), NumberEdit::MoneyValue(dialog->PriceEdit)))
                MessageBox(QStringLiteral("当前这个销售单价低于成本价！"), QStringLiteral("提醒"),
                           Mb::Ok | Mb::IconInformation);
        });
    });
}
}
