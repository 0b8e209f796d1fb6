#pragma once
// 销售退货: one sales return being entered, on the document window. The customer
// comes first: its sales records are what the goods selection (Tfrmxsth_select)
// offers, and the customer box is locked to it while lines exist, also when the
// lines were left behind by an interrupted run. The lines are unsaved xsthinfo
// lines of the proposed number on this computer, each naming the sales record it
// came from; SalesReturnSave saves them. The receiving warehouse, the staff
// member and the payment mode are free until completion.
#include "SalesReturnSave.h"
#include "TDocumentWindow.h"

class Tfrmxsth : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmxsth(QWidget* parent = nullptr);

    QLabel* Lbltsdh;
    QDateEdit* DTtsrq;
    QComboBox* Cmbkhmc;
    QComboBox* Cmbshck;
    QComboBox* Cmbjsr;
    QComboBox* Cmbfkfs;
    QPushButton* Btnzhifubufen;
    QLineEdit* Edtbz;
    QLabel* Lblfkdh;      // hidden: the proposed payment number
    QLabel* Lblyifu;      // hidden: the partial amount paid to the customer, "0" when none

    // What the window holds, as the save and the printout take it.
    SalesReturnDocument document() const;

    void BtnzhifubufenClick() { PartialAmountClick(); }
    void CmbkhmcExit() { BoxExit(QStringLiteral("Cmbkhmc")); }

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(SalesReturnSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override { return Passes(SalesReturnSave::PrintCheck(document())); }
    void FillReport(Report& report, Money total) override;
    std::optional<Money> AskPartialAmount(Money total, Money current) override;
};

extern Tfrmxsth* frmxsth;
