#pragma once
// What the two purchase-return line dialogs (填写退货商品信息, 修改退货商品信息)
// declare on the stock-line dialog: the stock that may go back (`Lblkcsl`), the
// return price `Edtthjg` and quantity `Edtthsl`, the return's other lines.
#include "PurchaseReturnSelection.h"
#include "TStockLineDialog.h"

namespace ReturnLineDialog {
// quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const QString& checkListHint,
                                      const QString& quantityEmpty);
}
