#pragma once
// 选择调拨商品: the goods of the source warehouse TransferSourceWarehouse above,
// this dialog's candidate lines below, on the selection dialog. OK, or Yes to the
// closing question, copies the candidates into the unsaved lines of
// TransferNumber on this computer, kept for that source.
#include "TSelectionDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tfrmdbsp_select : public TSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmdbsp_select(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QCheckBox* CheckBox1;
    QPushButton* Btnsearch;
    QPushButton* Btnclear;
    QPushButton* Btnok;
    QPushButton* Btnclose;
    QAction* SubMenu_Select;
    QAction* SubMenu_ShowAll;

    void BtnsearchClick() { SearchGoods(); }
    void CheckBox1Click();
    void PickTransferGoods() { PickGoods(); }
    void BtnokClick() { Confirm(); }
    void BtncloseClick() { Cancel(); }

protected:
    void FillSearchLists() override;
    void ShowAllGoods() override;
    void SearchGoods() override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;

private:
    void listGoods(bool onlyInStock);
};

extern Tfrmdbsp_select* frmdbsp_select;
