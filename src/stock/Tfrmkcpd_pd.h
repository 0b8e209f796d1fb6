#pragma once
// 商品盘点数量输入: the count of one goods item of the stocktaking, picked from the
// warehouse's list (a new line, or the count of the goods' line) or changed on a
// line of the selection or of the document window. A count is what is on the
// shelf: a whole number, never below 0. The surplus or loss and its amount are
// shown as the count is left, and worked out again from the count at OK, however
// OK is reached.
#include "StocktakeSave.h"
#include "TGoodsLineDialog.h"

class QLineEdit;
class QPushButton;

class Tfrmkcpd_pd : public TGoodsLineDialog {
    Q_OBJECT
public:
    // picked: a goods row picked from the warehouse's list, else a line to count again.
    explicit Tfrmkcpd_pd(bool picked, QWidget* parent = nullptr);

    QLabel* Lblcbj;
    QLabel* Lblkcsl;
    QLineEdit* Edtpdsl;
    QLabel* Lblyksl;
    QLabel* Lblykje;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // A goods row picked (its book quantity and cost); the count starts empty.
    void LoadPick(const StocktakeLine& picked);
    // A line of the document (its ID, book quantity, cost and count).
    void LoadLine(const StocktakeLine& line);

    void EdtpdslExit();   // the surplus or loss shown for the count typed
    void BtnokClick();

private:
    StocktakeLine line_;
    const bool picked_;
};

extern Tfrmkcpd_pd* frmkcpd_pd;
