/*
 * Builds the refund dialog for money a supplier returns. declaration() names each label and the
 * amount edit, and the constructor passes it to declare(). The constructor then copies the base
 * class's widget pointers into this class's own fields.
 */
#include "Tfrmghsysk_sk.h"

Tfrmghsysk_sk* frmghsysk_sk = nullptr;

namespace {
TSettlementDialog::Declaration declaration()
{
    TSettlementDialog::Declaration d;
    d.objectName = "frmghsysk_sk";
    d.caption = QStringLiteral("供货商给我公司退款");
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
    // The two callers differ here. From the return manager, the row is read by thid, thrq and ghs,
    // with no fourth column and the fixed 退货单. From the refunds-due list, it is read by djid, kdrq
    // and ghs, with djlx in the fourth slot.
    d.manager = {&SettlementKind::SupplierRefundOnReturn(), "thid", "thrq", "ghs", {}, QStringLiteral("退货单")};
    d.list = {&SettlementKind::SupplierRefundOnRefundDue(), "djid", "kdrq", "ghs", "djlx", {}};
    return d;
}
}

Tfrmghsysk_sk::Tfrmghsysk_sk(QWidget* parent) : TSettlementDialog(parent)
{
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
