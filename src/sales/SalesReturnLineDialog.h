#pragma once
// What the two sales-return line dialogs (填写销售退货商品信息, 修改销售退货商品信息)
// declare on the stock-line dialog: what is returnable of the sales record
// (`Lblxssl`, "销售数量："), the return price `Edttsdj` / `Edttsjg` and quantity
// `Edttssl`, the document's other lines, and the sale's number (`Lblxsid`) above
// the goods.
#include "TStockLineDialog.h"

namespace SalesReturnLineDialog {
// quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
TStockLineDialog::Declaration Declare(const char* objectName, const QString& caption, const char* priceName,
                                      const QString& checkListHint, const QString& quantityEmpty);
// The sale's number, shown first in the dialog's form.
QLabel* SaleNumberLabel(TStockLineDialog* dialog);
}
