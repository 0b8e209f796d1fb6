/*
 * Builds the receipt dialog for a sale left on account. declaration() names each label and the
 * amount edit with its caption, and the constructor passes it to declare(). The constructor then
 * copies the widget pointers the base class holds into this class's fields.
 */
#include "Tfrmkhysk_sk.h"

Tfrmkhysk_sk* frmkhysk_sk = nullptr;

namespace {
TSettlementDialog::Declaration declaration()
{
    TSettlementDialog::Declaration d;
    d.objectName = "frmkhysk_sk";
    d.caption = QStringLiteral("客户应收款");
    d.group = QStringLiteral("销售商品信息");
    d.recordNumber = {"lblskdh", QStringLiteral("收款单号：")};
    d.number = {"Lblxsdh", QStringLiteral("销售单号：")};
    d.date = {"Lblxsrq", QStringLiteral("销售日期：")};
    d.partner = {"Lblkh", QStringLiteral("客    户：")};
    d.fourth = {"Lblchck", QStringLiteral("出货仓库：")};
    d.due = {"Lblysje", QStringLiteral("应收金额：")};
    d.settled = {"Lblys", QStringLiteral("已收金额：")};
    d.open = {"Lblwsje", QStringLiteral("未收金额：")};
    d.amount = {"Edtbcsk", QStringLiteral("本次收款：")};
    d.remaining = {"Lblsyws", QStringLiteral("剩余未收：")};
    // Both callers read the same xsid, xsrq, kh and chck columns, so the sales manager and the
    // receivables list fill the dialog alike.
    d.manager = {&SettlementKind::CustomerReceipt(), "xsid", "xsrq", "kh", "chck", {}};
    d.list = {&SettlementKind::CustomerReceipt(), "xsid", "xsrq", "kh", "chck", {}};
    return d;
}
}

Tfrmkhysk_sk::Tfrmkhysk_sk(QWidget* parent) : TSettlementDialog(parent)
{
    declare(declaration());
    lblskdh = RecordNumberLabel;
    Lblxsdh = NumberLabel;
    Lblxsrq = DateLabel;
    Lblkh = PartnerLabel;
    Lblchck = FourthLabel;
    Lblysje = DueLabel;
    Lblys = SettledLabel;
    Lblwsje = OpenLabel;
    Edtbcsk = AmountEdit;
    Lblsyws = RemainingLabel;
}
