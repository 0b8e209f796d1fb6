#pragma once
// 选择商品: the phones a name or model search of the counter found, to pick one
// with ↑ ↓ and Enter; it becomes a line of the sale on screen. Esc picks none.
#include <QDialog>

class QKeyEvent;
class QPushButton;
class TDBGrid;

class Tfrmxsck_pos_select : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmxsck_pos_select(QWidget* parent = nullptr);
    ~Tfrmxsck_pos_select() override;

    TDBGrid* DBGrid1;
    QPushButton* SpeedButton1;

    void Pick();
    void done(int r) override;

private:
    bool previewKey(QKeyEvent* e);
};

extern Tfrmxsck_pos_select* frmxsck_pos_select;
