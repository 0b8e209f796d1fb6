/*
 * Customer-rebate document window: RebateDocumentWindow does the work for the CustomerRebate kind.
 * The overrides plug this kind's selection, line and partial-payment dialogs into the base's
 * helpers, and each dialog is kept in its program-wide pointer.
 */
#include "Tfrmkhfl.h"
#include "Tfrmkhfl_bufenzhifu.h"
#include "Tfrmkhfl_select.h"
#include "Tfrmkhfl_select_add.h"

Tfrmkhfl* frmkhfl = nullptr;

Tfrmkhfl::Tfrmkhfl(QWidget* parent) : RebateDocumentWindow(parent, RebateDocumentKind::CustomerRebate)
{
    // The named fields alias the base's widgets, so either name reaches the same object.
    Lblfldh = NumberLabel;
    DTkdrq = DateEdit;
    Cmbfkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Cmbkhmc = PartnerBox;
    Edtbz = NoteEdit;
    Lblfkdh = MoneyNumberLabel;
    Lblyifu = PartialLabel;
}

void Tfrmkhfl::ShowSelection() { ShowModalIn<Tfrmkhfl_select, Tfrmkhfl_select>(frmkhfl_select, new Tfrmkhfl_select); }

void Tfrmkhfl::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmkhfl_select_add, RebateLineDialog>(frmkhfl_select_add, new Tfrmkhfl_select_add, load);
}

std::optional<Money> Tfrmkhfl::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmkhfl_bufenzhifu, new Tfrmkhfl_bufenzhifu(number(), total, current));
}
