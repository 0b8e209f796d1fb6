#pragma once
// 选择要盘点的商品: the goods of the warehouse StocktakeWarehouse above, the
// stocktaking's own unsaved lines below (a count is written as a line at once);
// picking a goods item opens the count dialog. Cancelling with lines asks
// whether to keep them; No removes every unsaved line of the document.
#include "TSelectionDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class Tfrmkcpd : public TSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmkcpd(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QCheckBox* CheckBox1;
    QPushButton* Btnsearch;
    QPushButton* Btnclear;
    QPushButton* BtnSure;
    QPushButton* BtnClose;

    void CheckBox1Click();
    void StocktakePickGoods() { PickGoods(); }
    void BtnSureClick() { Confirm(); }
    void BtnCloseClick() { Cancel(); }

protected:
    void FillSearchLists() override;
    void ShowAllGoods() override;
    void SearchGoods() override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override {}   // the counts are the document's lines already

private:
    void listGoods(bool onlyInStock);
};

// The columns of a stocktaking's lines, in the document window and the selection.
QList<TColumnEh> StocktakeLineColumns();

extern Tfrmkcpd* frmkcpd;
