/*
 * Line dialog of the customer-protection kind: the base builds the edits and label, and the
 * constructor keeps pointers to them under the dialog's own names.
 */
#include "Tfrmkhjb_select_add.h"

Tfrmkhjb_select_add* frmkhjb_select_add = nullptr;

Tfrmkhjb_select_add::Tfrmkhjb_select_add(QWidget* parent)
    : RebateLineDialog(parent, RebateDocumentKind::CustomerProtection, "frmkhjb_select_add", QStringLiteral("填写客户价保商品信息"), "Edtjbsl",
                       "Edtfhdj")
{
    Edtjbsl = QuantityEdit;
    Edtfhdj = AmountEdit;
    Lblysj = BeforeLabel;
}
