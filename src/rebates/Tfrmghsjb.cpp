/*
 * Supplier price-protection document window, wired like the supplier-rebate window but for the
 * SupplierProtection kind. The base does the work, and the overrides supply this kind's selection,
 * line and partial-refund dialogs.
 */
#include "Tfrmghsjb.h"
#include "Tfrmghsjb_bufentuikuan.h"
#include "Tfrmghsjb_select.h"
#include "Tfrmghsjb_select_add.h"

Tfrmghsjb* frmghsjb = nullptr;

Tfrmghsjb::Tfrmghsjb(QWidget* parent) : RebateDocumentWindow(parent, RebateDocumentKind::SupplierProtection)
{
    // These are aliases only: the widgets belong to RebateDocumentWindow, and these names point at
    // the same objects.
    Lbljbdh = NumberLabel;
    DTkdrq = DateEdit;
    Cmbtkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Cmbghs = PartnerBox;
    Edtbz = NoteEdit;
    Lbltkdh = MoneyNumberLabel;
    Lblyitui = PartialLabel;
}

void Tfrmghsjb::ShowSelection() { ShowModalIn<Tfrmghsjb_select, Tfrmghsjb_select>(frmghsjb_select, new Tfrmghsjb_select); }

void Tfrmghsjb::ShowLineDialog(const std::function<void(RebateLineDialog*)>& load)
{
    ShowModalIn<Tfrmghsjb_select_add, RebateLineDialog>(frmghsjb_select_add, new Tfrmghsjb_select_add, load);
}

std::optional<Money> Tfrmghsjb::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmghsjb_bufentuikuan, new Tfrmghsjb_bufentuikuan(number(), total, current));
}
