#pragma once
// 库存调拨: one stock transfer being entered, on the document window. Its lines
// are unsaved dbinfo lines of the proposed number on this computer, picked in
// the transfer's goods selection (Tfrmdbsp_select) from the source warehouse
// they keep; while lines exist the source box is locked to that warehouse, also
// when the lines were left behind by an interrupted run. 完成 saves through
// TransferSave; a saved transfer is only listed and reprinted afterwards.
#include "TDocumentWindow.h"
#include "TransferSave.h"

class Tfrmkcdb : public TDocumentWindow {
    Q_OBJECT
public:
    explicit Tfrmkcdb(QWidget* parent = nullptr);

    QLabel* Lbldbdh;
    QDateEdit* DTdbrq;
    QComboBox* Cmbdcck;
    QComboBox* Cmbdrck;
    QComboBox* Cmbjsr;
    QLineEdit* Edtdbsm;
    QAction* SubMenu_CH;

    // What the window holds, as the save and the printout take it.
    TransferDocument document() const;

    void SubMenu_CHClick() { SubMenu_ViewChClick(); }

protected:
    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override { return Passes(TransferSave::Check(document())); }
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override;
    void FillReport(Report& report, Money total) override;
};

extern Tfrmkcdb* frmkcdb;
