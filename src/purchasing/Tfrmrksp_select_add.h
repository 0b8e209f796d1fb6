#pragma once
// 填写入库信息: price, quantity and serials of one stock-in line. Its opener says
// what the line is: a new candidate of the goods selection (Pick), a candidate
// again (Selection) or a line already in the stock-in window (Document).
#include "StockInSelection.h"
#include "TGoodsLineDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmrksp_select_add : public TGoodsLineDialog {
    Q_OBJECT
public:
    enum class Mode { Pick, Selection, Document };
    explicit Tfrmrksp_select_add(Mode mode, QWidget* parent = nullptr);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPurchaseInfo(const GoodsKey& goods);
    const Mode mode_;
};

extern Tfrmrksp_select_add* frmrksp_select_add;

// Typing serials into a line's memo: the quantity follows the number of serials
// (at least 1), and a serial typed twice is pointed out at once.
void FollowSerialMemo(const QPlainTextEdit* memo, QLineEdit* quantity);
