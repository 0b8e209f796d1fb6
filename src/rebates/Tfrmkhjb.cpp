/*
 * Customer price-protection document window, wired like the customer-rebate window but for the
 * CustomerProtection kind. The base does the work, and the overrides supply this kind's selection,
 * line and partial-payment dialogs.
 */
#include "Tfrmkhjb.h"
#include "Tfrmkhjb_bufenzhifu.h"
#include "Tfrmkhjb_select.h"
#include "Tfrmkhjb_select_add.h"

Tfrmkhjb* frmkhjb = nullptr;

Tfrmkhjb::Tfrmkhjb(QWidget* parent) : RebateDocumentWindow(parent, RebateDocumentKind::CustomerProtection)
{
    // These are aliases only: the widgets belong to RebateDocumentWindow, and these names point at
    // the same objects.
    Lbljbdh = NumberLabel;
    DTkdrq = DateEdit;
    Cmbfkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Cmbkhmc = PartnerBox;
    Edtbz = NoteEdit;
    Lblfkdh = MoneyNumberLabel;
    Lblyifu = PartialLabel;
}

void Tfrmkhjb::ShowSelection() { ShowModalIn<Tfrmkhjb_select, Tfrmkhjb_select>(frmkhjb_select, new Tfrmkhjb_select); }

void Tfrmkhjb::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmkhjb_select_add, RebateLineDialog>(frmkhjb_select_add, new Tfrmkhjb_select_add, load);
}

std::optional<Money> Tfrmkhjb::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmkhjb_bufenzhifu, new Tfrmkhjb_bufenzhifu(number(), total, current));
}
