#pragma once
// 采购入库: one stock-in document being entered, on the document window. Its
// lines are unsaved rkinfo lines of the proposed number on this computer; they
// come from the goods selection (Tfrmrksp_select) or the new-goods dialog
// (Tfrmcgrk_new_add) and are saved by StockInSave.
#include "StockInPrint.h"
#include "StockInSave.h"
#include "TDocumentWindow.h"

class Tfrmcgrk : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmcgrk(QWidget* parent = nullptr);

    QLabel* Lblrkdh;
    QDateEdit* DTrkrq;
    QComboBox* Cmbfkfs;
    QPushButton* Btnzhifubufen;
    QLineEdit* Edtbz;
    QComboBox* Cmbgys;
    QComboBox* Cmbshck;
    QComboBox* Cmbjsr;
    QPushButton* Btngys_add;
    QPushButton* Btnck_add;
    QPushButton* Btnjsr_add;
    QLabel* Lblfkdh;     // hidden: the proposed payment number
    QLabel* Lblyifu;     // hidden: the partial amount, "0" when none
    QPushButton* BtnAddNew;
    QAction* SubMenu_AddNew;

    // What the window holds, as the save and the printout take it.
    StockInDocument document() const;

    void BtnAddNewClick();
    void BtnzhifubufenClick() { PartialAmountClick(); }
    void Btngys_addClick();
    void Btnck_addClick();
    void Btnjsr_addClick();
    void CmbgysExit() { BoxExit(QStringLiteral("Cmbgys")); }
    void SetPartialPayment(Money amount, bool settlesInFull) { SetPartialAmount(amount, settlesInFull); }

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(StockInSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override { return Passes(StockInPrint::Check(document())); }
    void FillReport(Report& report, Money total) override { StockInPrint::FillReport(report, document(), total); }
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmcgrk* frmcgrk;
