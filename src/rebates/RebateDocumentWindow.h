#pragma once
// The entry window of the four price-protection and rebate documents (供货商价保,
// 客户价保, 供货商返利, 客户返利) on the document window: number and date, the
// partner (typed or picked, looked up by its mnemonic code on leaving), the mode
// with its partial refund or payment, the handler and the note, and the grid of
// the document's unsaved lines. The lines come from the kind's selection dialog,
// which chooses straight into them, and keep the partner they were chosen for:
// while lines exist the partner box is locked to it, also for lines left behind.
// The save, the checks and the printout are RebateDocumentSave's.
//
// A concrete window (Tfrmghsjb …) names its controls and opens its own dialogs.
#include "RebateLineDialog.h"
#include "TDocumentWindow.h"

class RebateDocumentWindow : public TDocumentWindow {
    Q_OBJECT
public:
    RebateDocumentKind kind() const { return kind_; }
    // What the window holds, as the save and the printout take it.
    RebateDocument document() const;

    QComboBox* PartnerBox;   // Cmbghs / Cmbkhmc
    QComboBox* Cmbjsr;

    void BtnzhifubufenClick() { PartialAmountClick(); }
    // Leaving the partner box: the partner whose mnemonic code holds the text.
    void PartnerExit();

protected:
    RebateDocumentWindow(QWidget* parent, RebateDocumentKind kind);

    void OpenSelection() override;
    void EditLine(const GoodsLine& line) override;
    bool CompletionChecks() override;
    SaveOutcome SaveDocument() override;
    bool PrintChecks() override;
    void FillReport(Report& report, Money total) override;

    // The kind's own dialogs, shown modally through their instance variables and freed.
    virtual void ShowSelection() = 0;
    virtual void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) = 0;

private:
    RebateDocumentKind kind_;
};

// Shows a dialog through the instance variable its tests reach it by, after load
// prepared it, and frees it.
template <class Dialog, class Base>
void ShowModalIn(Dialog*& instance, Dialog* dialog, const std::function<void(Base*)>& load = {})
{
    instance = dialog;
    if (load)
        load(instance);
    instance->exec();
    delete instance;
    instance = nullptr;
}
