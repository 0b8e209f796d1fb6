#pragma once
// 销售出库: one sales document being entered, on the document window. Its lines
// are unsaved xsinfo lines of the proposed number on this computer; they come from
// the sales selection (Tfrmxssp_select), each from one supplier's stock row of the
// issuing warehouse, and are saved by SalesSave. While lines exist the warehouse
// and the sales type are locked; lines left behind keep their warehouse.
#include "SalesSave.h"
#include "TDocumentWindow.h"

class Tfrmxsck : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmxsck(QWidget* parent = nullptr);

    QLabel* Lblxsdh;
    QDateEdit* DTxsrq;
    QComboBox* Cmbfkfs;
    QPushButton* Btnzhifubufen;
    QComboBox* Cmbxslx;
    QComboBox* Cmbkhmc;
    QPushButton* Btnkh_add;
    QComboBox* Cmbchck;
    QComboBox* Cmbjsr;
    QLineEdit* Edtbz;
    QLabel* Lblskdh;      // hidden: the proposed receipt number
    QLabel* Lblyishou;    // hidden: the partial amount received, "0" when none

    // What the window holds, as the save and the printout take it.
    SalesDocument document() const;

    void BtnzhifubufenClick() { PartialAmountClick(); }
    void Btnkh_addClick();
    void CmbkhmcExit() { BoxExit(QStringLiteral("Cmbkhmc")); }
    void SetPartialReceipt(Money amount, bool settlesInFull) { SetPartialAmount(amount, settlesInFull); }

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(SalesSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override { return Passes(SalesSave::PrintCheck(document())); }
    void FillReport(Report& report, Money total) override;
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmxsck* frmxsck;
