#pragma once
// 选择要维修的手机: browse and search the phones sold here; the chosen one
// (Selected) goes back to the intake dialog.
#include "RepairIntake.h"
#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBGrid;

class Tfrmwxsl_sl_select : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sl_select(QWidget* parent = nullptr);

    QComboBox* TiaoJianCmb;
    QLabel* LblContains;
    QLineEdit* EdtSearchStr;
    QDateEdit* DTP1;
    QLabel* LblTo;
    QDateEdit* DTP2;
    QPushButton* SearchBtn;
    TDBGrid* DBGridEh1;
    QPushButton* BtnOK;
    QPushButton* Btnclose;

    std::optional<SoldPhone> Selected;   // set by 选定

    void FormShow();
    void TiaoJianCmbChange();
    void SearchBtnClick();
    void BtnOKClick();

protected:
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern Tfrmwxsl_sl_select* frmwxsl_sl_select;
