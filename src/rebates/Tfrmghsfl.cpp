/*
 * Supplier-rebate document window: RebateDocumentWindow does the work for the SupplierRebate kind.
 * The three overrides plug this kind's selection, line and partial-refund dialogs into the base's
 * helpers, and each dialog is kept in its program-wide pointer.
 */
#include "Tfrmghsfl.h"
#include "Tfrmghsfl_bufenshoukuan.h"
#include "Tfrmghsfl_select.h"
#include "Tfrmghsfl_select_add.h"

Tfrmghsfl* frmghsfl = nullptr;

Tfrmghsfl::Tfrmghsfl(QWidget* parent) : RebateDocumentWindow(parent, RebateDocumentKind::SupplierRebate)
{
    // The named fields alias the base's widgets, so either name reaches the same object.
    Lblfldh = NumberLabel;
    DTkdrq = DateEdit;
    Cmbtkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Cmbghs = PartnerBox;
    Edtbz = NoteEdit;
    Lbltkdh = MoneyNumberLabel;
    Lblyitui = PartialLabel;
}

void Tfrmghsfl::ShowSelection() { ShowModalIn<Tfrmghsfl_select, Tfrmghsfl_select>(frmghsfl_select, new Tfrmghsfl_select); }

void Tfrmghsfl::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmghsfl_select_add, RebateLineDialog>(frmghsfl_select_add, new Tfrmghsfl_select_add, load);
}

std::optional<Money> Tfrmghsfl::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmghsfl_bufenshoukuan, new Tfrmghsfl_bufenshoukuan(number(), total, current));
}
