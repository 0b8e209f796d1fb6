/*
 * Declares the dialog for paying a customer on a price protection or rebate. The declaration names
 * each label and edit with its caption, and the settlement base builds them from it. The
 * constructor then keeps pointers to the built widgets under those same names, so declare must run
 * before the assignments.
 */
#include "Tfrmkhyfk_fk.h"

Tfrmkhyfk_fk* frmkhyfk_fk = nullptr;

namespace {
TSettlementDialog::Declaration declaration()
{
    TSettlementDialog::Declaration d;
    d.objectName = "frmkhyfk_fk";
    d.caption = QStringLiteral("给客户付款");
    d.group = QStringLiteral("商品信息");
    d.recordNumber = {"lblfkdh", QStringLiteral("付款单号：")};
    d.number = {"Lbldjid", QStringLiteral("单据编号：")};
    d.date = {"Lblkdrq", QStringLiteral("开单日期：")};
    d.partner = {"Lblkh", QStringLiteral("客    户：")};
    d.fourth = {"Lbldjlx", QStringLiteral("单据类型：")};
    d.due = {"Lblyfje", QStringLiteral("应付金额：")};
    d.settled = {"Lblyf", QStringLiteral("已付金额：")};
    d.open = {"Lblwfje", QStringLiteral("未付金额：")};
    d.amount = {"Edtbcfk", QStringLiteral("本次付款：")};
    d.remaining = {"Lblsywf", QStringLiteral("剩余未付：")};
    // Manager and list share one binding: the payment kind plus the columns for document number,
    // date, customer and document type.
    d.manager = d.list = {&SettlementKind::CustomerPaymentOnProtection(), "djid", "kdrq", "khmc", "djlx", {}};
    return d;
}
}

Tfrmkhyfk_fk::Tfrmkhyfk_fk(QWidget* parent) : TSettlementDialog(parent)
{
    declare(declaration());
    lblfkdh = RecordNumberLabel;
    Lbldjid = NumberLabel;
    Lblkdrq = DateLabel;
    Lblkh = PartnerLabel;
    Lbldjlx = FourthLabel;
    Lblyfje = DueLabel;
    Lblyf = SettledLabel;
    Lblwfje = OpenLabel;
    Edtbcfk = AmountEdit;
    Lblsywf = RemainingLabel;
}
