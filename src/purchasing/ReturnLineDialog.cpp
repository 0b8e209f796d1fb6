/*
 * Builds the declaration the stock-line dialog takes for a purchase-return line. It supplies fixed
 * object names and captions for stock, price and quantity, plus a callback that totals the
 * return's other lines.
 */
#include "ReturnLineDialog.h"
#include "share.h"

namespace ReturnLineDialog {
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const QString& checkListHint,
                                      const QString& quantityEmpty)
{
    return {objectName,
            caption,
            "Lblkcsl",
            QStringLiteral("库存数量："),
            "Edtthjg",
            QStringLiteral("退货单价："),
            "Edtthsl",
            QStringLiteral("退货数量："),
            quantityEmpty,
            checkListHint,
            [](qint64 leaveOutLine, qint64 leaveOutCandidate) {
                // PurchaseReturnNumber is read each time the callback runs, not when Declare is
                // called, so the total follows the number current at that moment.
                return PurchaseReturnSelection::OtherLinesTotal(PurchaseReturnNumber, leaveOutLine, leaveOutCandidate);
            }};
}
}
