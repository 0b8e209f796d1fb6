#pragma once
// What the two purchase-return line dialogs share (填写退货商品信息 and
// 修改退货商品信息): the goods with the stock that may go back (`Lblkcsl`), the
// return price `Edtthjg` and quantity `Edtthsl`, the serials in stock on offer
// (the serial-line dialog's `CheckList`), and 确定 / 取消.
#include "PurchaseReturnSelection.h"
#include "TSerialLineDialog.h"

class QFormLayout;
class QLineEdit;
class QPushButton;

class ReturnLineDialog : public TSerialLineDialog {
    Q_OBJECT
public:
    QLabel* Lblkcsl;
    QLineEdit* Edtthjg;
    QLineEdit* Edtthsl;
    QPushButton* Btnok;
    QPushButton* Btnclose;

protected:
    // quantityEmpty: what an emptied quantity becomes on leaving it ("1", or empty to stay empty).
    ReturnLineDialog(QWidget* parent, const char* objectName, const QString& caption, const QString& checkListHint,
                     const QString& quantityEmpty);
    // The goods, the stock, the price and the quantity, captioned.
    QFormLayout* goodsForm();
    // The return's price × quantity, and the document with it, within the books.
    bool amountFits(Money price, qint64 quantity, qint64 leaveOutLine, qint64 leaveOutCandidate);
};
