#pragma once
// What the two purchase-return line dialogs share (填写退货商品信息 and
// 修改退货商品信息): the goods with the stock that may go back (`Lblkcsl`), the
// return price `Edtthjg` and quantity `Edtthsl`, the list `CheckList` of serials
// in stock on offer with its menu 全部选中 / 全部取消, and 确定 / 取消.
#include "PurchaseReturnSelection.h"
#include "TGoodsLineDialog.h"
#include "TSerialCheckList.h"

class QFormLayout;
class QLineEdit;
class QPushButton;

class ReturnLineDialog : public TGoodsLineDialog {
    Q_OBJECT
public:
    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;
    TSerialCheckList* CheckList;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // 全部选中 (true) and 全部取消 (false) on the serials on offer.
    virtual void CheckAll(bool checked) = 0;

protected:
    // quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
    ReturnLineDialog(QWidget* parent, const char* objectName, const QString& caption, const QString& checkListHint,
                     const QString& quantityEmpty);
    // The goods, the stock, the price and the quantity, captioned.
    QFormLayout* goodsForm();
    // The return's price × quantity, and the document with it, within the books.
    bool amountFits(Money price, qint64 quantity, qint64 leaveOutLine, qint64 leaveOutCandidate);
};
