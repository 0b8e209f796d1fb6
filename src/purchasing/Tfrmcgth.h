#pragma once
// 采购退货: one purchase return being entered, on the document window. Its lines
// are unsaved thinfo lines of the proposed number on this computer; they come
// from the return's goods selection (Tfrmthsp_select), keep the supplier and
// warehouse they are returned from, and are saved by PurchaseReturnSave. While
// lines exist the supplier and warehouse boxes are locked to them, also when the
// lines were left behind by an interrupted run.
#include "PurchaseReturnPrint.h"
#include "PurchaseReturnSave.h"
#include "TDocumentWindow.h"

class Tfrmcgth : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmcgth(QWidget* parent = nullptr);

    QLabel* Lblthdh;
    QDateEdit* DTthrq;
    QComboBox* Cmbtkfs;
    QPushButton* Btntuikuanbufen;
    QLineEdit* Edtbz;
    QComboBox* Cmbgys;
    QComboBox* Cmbthck;
    QComboBox* Cmbjsr;
    QLabel* Lbltkdh;      // hidden: the proposed refund number
    QLabel* Lblyitui;     // hidden: the partial refund, "0" when none

    // What the window holds, as the save and the printout take it.
    PurchaseReturnDocument document() const;

    void BtntuikuanbufenClick() { PartialAmountClick(); }
    void CmbgysExit() { BoxExit(QStringLiteral("Cmbgys")); }
    void SetPartialRefund(Money amount, bool settlesInFull) { SetPartialAmount(amount, settlesInFull); }

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(PurchaseReturnSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override { return Passes(PurchaseReturnPrint::Check(document())); }
    void FillReport(Report& report, Money total) override { PurchaseReturnPrint::FillReport(report, document(), total); }
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmcgth* frmcgth;
