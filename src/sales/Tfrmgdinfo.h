#pragma once
// 取单: the sales held at the counter; 取单(F5) or Enter puts the chosen one back on
// the counter screen, 删除(F4) deletes it from the list (its lines stay entered
// until the screen closes), 返回(Esc) goes back.
#include <QDialog>

class QKeyEvent;
class QPushButton;
class TDBGrid;

class Tfrmgdinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmgdinfo(QWidget* parent = nullptr);
    ~Tfrmgdinfo() override;

    TDBGrid* DBGridEh1;
    QPushButton* BtnOk;
    QPushButton* BtnDelete;
    QPushButton* Btnback;

    void RecallHeldSale();
    void BtnDeleteClick();
    void done(int r) override;

private:
    bool previewKey(QKeyEvent* e);
    void reopen(int row = 0);
};

extern Tfrmgdinfo* frmgdinfo;
