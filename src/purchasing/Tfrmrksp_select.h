#pragma once
// 选择入库商品: the goods list above, the candidate lines (scratch table
// templssp) below. OK, or Yes to the closing question, copies the candidates
// into the unsaved lines of the document StockInNumber on this computer.
#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TDBGrid;

class Tfrmrksp_select : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmrksp_select(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtpyjm;
    QComboBox* Cmbsplb;
    QLineEdit* Edtxhgg;
    QPushButton* BtnSearch;
    QPushButton* BtnClear;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    TDBGrid* DBGridEh1;      // goods (DM->AQRTemp)
    TDBGrid* DBGridEh2;      // candidates (DM->AQRlssp)
    QMenu* PopupMenu1;
    QAction* N_Select;
    QAction* N_ShowAll;
    QMenu* PopupMenu2;
    QAction* SubMenu_Edit;
    QAction* SubMenu_Delete;
    QAction* SubMenu_DeleteAll;
    QAction* SubMenu_ViewCh;

    bool SelectionConfirmed = false;

    void FormShow();
    void BtnSearchClick();
    void BtnClearClick();
    void N_ShowAllClick();
    void CmbsplbExit();
    void PickStockInGoods();
    void SubMenu_EditClick();
    void SubMenu_DeleteClick();
    void SubMenu_DeleteAllClick();
    void SubMenu_ViewChClick();
    void BtnOKClick();
    void BtnCancelClick();
    // Whether the dialog may close; copies or drops the candidates.
    bool FormCloseQuery();
    void CopySelectedLines();
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCandidates();
};

extern Tfrmrksp_select* frmrksp_select;
