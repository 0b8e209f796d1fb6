#pragma once
// 库存盘点: one stocktaking being entered, on the document window. Its lines are
// unsaved pddinfo lines of the proposed number on this computer, counted in the
// selection (Tfrmkcpd) and the count dialog (Tfrmkcpd_pd) in the warehouse they
// keep; while lines exist the warehouse box is locked to it, also when the lines
// were left behind. 执行盘点 posts the differences through StocktakeSave.
#include "StocktakeSave.h"
#include "TDocumentWindow.h"

class Tfrmkcpdd : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmkcpdd(QWidget* parent = nullptr);

    QLabel* Lblpddh;
    QDateEdit* DTpdrq;
    QComboBox* Cmbpdck;
    QComboBox* Cmbpdr;
    QLineEdit* Edtbz;

    StocktakeDocument document() const;

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(StocktakeSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override;
    void FillReport(Report& report, Money total) override;
};

extern Tfrmkcpdd* frmkcpdd;
