#pragma once
// What the two purchase-return line dialogs share (填写退货商品信息 and
// 修改退货商品信息), declared on the stock-line dialog: the stock that may go back
// (`Lblkcsl`), the return price `Edtthjg` and quantity `Edtthsl`, the serials in
// stock on offer, and 确定 / 取消.
#include "PurchaseReturnSelection.h"
#include "TStockLineDialog.h"

class ReturnLineDialog : public TStockLineDialog {
    Q_OBJECT
public:
    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;

protected:
    // quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
    ReturnLineDialog(QWidget* parent, const char* objectName, const QString& caption, const QString& checkListHint,
                     const QString& quantityEmpty);
};
