/*
 * Builds the payment dialog for a supplier stock-in. A file-local declaration() names each label
 * and the amount edit with its caption. The constructor hands that declaration to declare(), then
 * copies the base class's widget pointers into this class's own named fields.
 */
#include "Tfrmghsyfk_fk.h"

Tfrmghsyfk_fk* frmghsyfk_fk = nullptr;

namespace {
TSettlementDialog::Declaration declaration()
{
    TSettlementDialog::Declaration d;
    d.objectName = "frmghsyfk_fk";
    d.caption = QStringLiteral("给供货商应付款");
    d.group = QStringLiteral("入库商品信息");
    d.recordNumber = {"lblfkdh", QStringLiteral("付款单号：")};
    d.number = {"Lblrkdh", QStringLiteral("入库单号：")};
    d.date = {"Lblrkrq", QStringLiteral("入库日期：")};
    d.partner = {"Lblghs", QStringLiteral("供 货 商：")};
    d.fourth = {"Lblshck", QStringLiteral("收货仓库：")};
    d.due = {"Lblyfje", QStringLiteral("应付金额：")};
    d.settled = {"Lblyf", QStringLiteral("已付金额：")};
    d.open = {"Lblwfje", QStringLiteral("未付金额：")};
    d.amount = {"Edtbcfk", QStringLiteral("本次付款：")};
    d.remaining = {"Lblsywf", QStringLiteral("剩余未付：")};
    // The manager and list entries are identical, so the dialog reads the same rkid, rkrq, ghs and
    // shck columns whichever caller opens it.
    d.manager = {&SettlementKind::SupplierPayment(), "rkid", "rkrq", "ghs", "shck", {}};
    d.list = {&SettlementKind::SupplierPayment(), "rkid", "rkrq", "ghs", "shck", {}};
    return d;
}
}

Tfrmghsyfk_fk::Tfrmghsyfk_fk(QWidget* parent) : TSettlementDialog(parent)
{
    declare(declaration());
    lblfkdh = RecordNumberLabel;
    Lblrkdh = NumberLabel;
    Lblrkrq = DateLabel;
    Lblghs = PartnerLabel;
    Lblshck = FourthLabel;
    Lblyfje = DueLabel;
    Lblyf = SettledLabel;
    Lblwfje = OpenLabel;
    Edtbcfk = AmountEdit;
    Lblsywf = RemainingLabel;
}
