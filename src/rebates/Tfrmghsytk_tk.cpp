/*
 * Supplier refund dialog: a Declaration built in the helper gives TSettlementDialog each label's
 * object name and caption, plus the settlement kind and the columns it works with. The constructor
 * declares it and then aliases the base's widgets under the named fields.
 */
#include "Tfrmghsytk_tk.h"

Tfrmghsytk_tk* frmghsytk_tk = nullptr;

namespace {
TSettlementDialog::Declaration declaration()
{
    TSettlementDialog::Declaration d;
    d.objectName = "frmghsytk_tk";
    d.caption = QStringLiteral("供货商退款");
    d.group = QStringLiteral("商品信息");
    d.recordNumber = {"lbltkdh", QStringLiteral("退款单号：")};
    d.number = {"Lbldjid", QStringLiteral("单据编号：")};
    d.date = {"Lblkdrq", QStringLiteral("开单日期：")};
    d.partner = {"Lblghs", QStringLiteral("供 货 商：")};
    d.fourth = {"Lbldjlx", QStringLiteral("单据类型：")};
    d.due = {"Lblytje", QStringLiteral("应退金额：")};
    d.settled = {"Lblyt", QStringLiteral("已退金额：")};
    d.open = {"Lblwtje", QStringLiteral("未退金额：")};
    d.amount = {"Edtbctk", QStringLiteral("本次退款：")};
    d.remaining = {"Lblsywt", QStringLiteral("剩余未退：")};
    // Manager and list share one binding: the SupplierRefundOnProtection kind, then the number,
    // date, supplier and type columns, with the last field left empty.
    d.manager = d.list = {&SettlementKind::SupplierRefundOnProtection(), "djid", "kdrq", "ghsmc", "djlx", {}};
    return d;
}
}

Tfrmghsytk_tk::Tfrmghsytk_tk(QWidget* parent) : TSettlementDialog(parent)
{
    // The aliases are taken after declare, which is the step that receives the widget names and
    // captions.
    declare(declaration());
    lbltkdh = RecordNumberLabel;
    Lbldjid = NumberLabel;
    Lblkdrq = DateLabel;
    Lblghs = PartnerLabel;
    Lbldjlx = FourthLabel;
    Lblytje = DueLabel;
    Lblyt = SettledLabel;
    Lblwtje = OpenLabel;
    Edtbctk = AmountEdit;
    Lblsywt = RemainingLabel;
}
