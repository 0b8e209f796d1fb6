#pragma once
// What the two sales line dialogs (填写销售商品信息, 修改销售商品信息) declare on
// the stock-line dialog: the stock left of the row (`Lbldqkc`), the sales price
// `Edtxsjg` and quantity `Edtxssl`, the document's other lines, and the warning
// when a price is left below the goods' cost price.
#include "SalesSelection.h"
#include "TStockLineDialog.h"

namespace SalesLineDialog {
// quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const QString& checkListHint,
                                      const QString& quantityEmpty);
// The supplier of the stock row the line is taken from (`Lblghs`, hidden).
QLabel* SupplierLabel(TStockLineDialog* dialog);
// Leaving the price edit with a price below the goods' cost: "当前这个销售单价低于成本价！"
// (提醒), a warning only.
void WarnBelowCost(TStockLineDialog* dialog);
}
