#pragma once
// 填写入库信息: price, quantity and serials of one stock-in line. Opened with one
// of the flags StockInLineFromPick (a new candidate of the goods selection),
// StockInLineFromSelection (a candidate again) or StockInLineFromDocument (a
// line already in the stock-in window); it clears all three when it closes.
#include "StockInSelection.h"
#include "TGoodsLineDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmrksp_select_add : public TGoodsLineDialog {
    Q_OBJECT
public:
    explicit Tfrmrksp_select_add(QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLabel* Lblscjhrq;
    QLabel* Lblscjj;
    QLineEdit* Edtjhjg;
    QLineEdit* Edtjhsl;
    QPlainTextEdit* MeoCh;
    QPushButton* BtnOK;
    QPushButton* BtnRkinfo;
    QPushButton* BtnCancel;

    qint64 LineId = 0;   // the candidate or document line being edited

    // A goods row picked in the selection (kcxx: pp, xh, ys, dw, cd, kcsl, zjjj, zjjhrq, jj).
    void LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money presetPrice);
    // A candidate or document line; the stock and last purchase are read afresh.
    void LoadLine(const StockInLine& line);

    void FormShow();
    void MeoChChange();
    void BtnOKClick();
    void BtnRkinfoClick();
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPurchaseInfo(const GoodsKey& goods);
};

extern Tfrmrksp_select_add* frmrksp_select_add;

// Typing serials into a line's memo: the quantity follows the number of serials
// (at least 1), and a serial typed twice is pointed out at once.
void FollowSerialMemo(const QPlainTextEdit* memo, QLineEdit* quantity);
