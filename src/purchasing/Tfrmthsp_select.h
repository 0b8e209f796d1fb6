#pragma once
// 选择退货商品: the goods the supplier PurchaseReturnSupplier delivered into the
// warehouse PurchaseReturnWarehouse above, candidate lines (scratch table
// templssp) below. OK, or Yes to the closing question, copies the candidates into
// the unsaved lines of PurchaseReturnNumber on this computer.
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TDBGrid;

class Tfrmthsp_select : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QPushButton* Btnsearch;
    QPushButton* Btnclear;
    QCheckBox* CheckBox1;
    QPushButton* Btnok;
    QPushButton* Btnclose;
    TDBGrid* DBGridEh1;      // goods (DM->AQRTemp)
    TDBGrid* DBGridEh2;      // candidates (DM->AQRlssp)
    QMenu* PopupMenu1;
    QAction* SubMenu_Select;
    QAction* SubMenu_ShowAll;
    QMenu* PopupMenu2;
    QAction* SubMenu_Edit;
    QAction* SubMenu_Delete;
    QAction* SubMenu_DeleteAll;
    QAction* SubMenu_ViewCh;

    bool SelectionConfirmed = false;

    void FormShow();
    void BtnsearchClick();
    void BtnclearClick();
    void CheckBox1Click();
    void SubMenu_ShowAllClick();
    void PickReturnGoods();
    void SubMenu_EditClick();
    void SubMenu_DeleteClick();
    void SubMenu_DeleteAllClick();
    void SubMenu_ViewChClick();
    void BtnokClick();
    void BtncloseClick();
    bool FormCloseQuery();
    void done(int r) override;

private:
    void listGoods(bool onlyInStock);
    void openCandidates();
};

extern Tfrmthsp_select* frmthsp_select;
