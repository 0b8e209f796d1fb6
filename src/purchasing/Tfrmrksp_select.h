#pragma once
// 选择入库商品: the goods table above, the stock-in candidates below, on the
// selection dialog. OK, or Yes to the closing question, copies the candidates
// into the unsaved lines of the document StockInNumber on this computer.
#include "TSelectionDialog.h"

class QComboBox;
class QLineEdit;

class Tfrmrksp_select : public TSelectionDialog {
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
    QAction* N_Select;
    QAction* N_ShowAll;

    void BtnSearchClick() { SearchGoods(); }
    void BtnClearClick() { ClearSearch(); }
    void N_ShowAllClick() { ShowAllGoods(); }
    void CmbsplbExit();
    void PickStockInGoods() { PickGoods(); }
    void BtnOKClick() { Confirm(); }
    void BtnCancelClick() { Cancel(); }
    void CopySelectedLines() { CopyIntoDocument(); }

protected:
    void FillSearchLists() override;
    void ShowAllGoods() override;
    void SearchGoods() override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tfrmrksp_select* frmrksp_select;
