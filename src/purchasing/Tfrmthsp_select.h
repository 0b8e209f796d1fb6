#pragma once
// 选择退货商品: the goods the supplier PurchaseReturnSupplier delivered into the
// warehouse PurchaseReturnWarehouse above, the purchase-return candidates below,
// on the selection dialog. OK, or Yes to the closing question, copies the
// candidates into the unsaved lines of PurchaseReturnNumber on this computer;
// the lines keep that supplier and warehouse.
#include "TSelectionDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tfrmthsp_select : public TSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select(QWidget* parent = nullptr);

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
    void BtnclearClick() { ClearSearch(); }
    void CheckBox1Click();
    void SubMenu_ShowAllClick() { ShowAllGoods(); }
    void PickReturnGoods() { PickGoods(); }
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

extern Tfrmthsp_select* frmthsp_select;
