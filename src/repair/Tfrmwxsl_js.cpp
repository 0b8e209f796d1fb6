/*
 * Lets the operator close a repair order when the customer collects the phone. The constructor
 * lays out the order's read-only values and the settlement figures, and FormShow sets today's
 * pick-up date and the staff list. The opener fills the labels and calls SetFigures, which keeps
 * the advance and total in advance_ and total_. BtnokClick builds a RepairSettlement from that
 * stored pair for its question and passes the order number, date, staff and total to
 * RepairOrders::Settle; only a Settled result accepts the dialog.
 */
#include "Tfrmwxsl_js.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "RepairOrders.h"
#include "RepairSettlement.h"
#include "Rights.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmwxsl_sf_info.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmwxsl_js* frmwxsl_js = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");

// Makes a read-only value label with an object name, at least 150 pixels wide and selectable so
// its text can be copied; red is used for the order number, the warranty verdict and the
// settlement amounts.
QLabel* valueLabel(QWidget* parent, const char* name, bool red = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(150);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (red)
        l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}
}

Tfrmwxsl_js::Tfrmwxsl_js(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmwxsl_js"));
    setWindowTitle(QStringLiteral("取机结算"));

    auto* group = new QGroupBox(QStringLiteral("维修单信息"), this);
    auto* g = new QGridLayout(group);
    int row = 0, col = 0;
    // Places caption and value in pairs, two pairs to a grid row: a put at col 0 uses columns 0
    // and 1 and sets col to 1, the next uses columns 2 and 3 and starts a new row. A span of 2
    // stretches the value over columns 1 to 3 and always ends the row; the 16 single pairs below
    // fill 8 rows, so 备注 and 故障现象 each get a row of their own.
    auto put = [&](const QString& caption, QWidget* w, int span = 1) {
        g->addWidget(new QLabel(caption, group), row, col * 2, Qt::AlignRight | Qt::AlignTop);
        g->addWidget(w, row, col * 2 + 1, 1, span == 2 ? 3 : 1);
        if (span == 2 || col == 1) { col = 0; ++row; } else { col = 1; }
    };
    Lblwxdh = valueLabel(group, "Lblwxdh", true);
    Lblsxrq = valueLabel(group, "Lblsxrq");
    Lblkhmc = valueLabel(group, "Lblkhmc");
    Lblphone = valueLabel(group, "Lblphone");
    Lblspmc = valueLabel(group, "Lblspmc");
    Lblxhgg = valueLabel(group, "Lblxhgg");
    Lblys = valueLabel(group, "Lblys");
    Lblsj = valueLabel(group, "Lblsj");
    Lblch = valueLabel(group, "Lblch");
    Lblgmrq = valueLabel(group, "Lblgmrq");
    Lblchck = valueLabel(group, "Lblchck");
    Lblgmjsr = valueLabel(group, "Lblgmjsr");
    Lblsfgb = valueLabel(group, "Lblsfgb", true);
    Lblbxsj = valueLabel(group, "Lblbxsj");
    Lblsxjsr = valueLabel(group, "Lblsxjsr");
    Lblysfy = valueLabel(group, "Lblysfy");
    Lblbz = valueLabel(group, "Lblbz");
    Lblbz->setWordWrap(true);
    MeoGZ = new QPlainTextEdit(group);
    MeoGZ->setObjectName(QStringLiteral("MeoGZ"));
    MeoGZ->setReadOnly(true);
    MeoGZ->setFixedHeight(70);
    auto* warranty = new QWidget(group);
    auto* wl = new QHBoxLayout(warranty);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(Lblbxsj);
    wl->addWidget(new QLabel(QStringLiteral("个月"), warranty));
    wl->addStretch();
    // Overrides the 150 set by valueLabel so the month count sits next to its 个月 suffix.
    Lblbxsj->setMinimumWidth(30);

    put(QStringLiteral("维修单号："), Lblwxdh);
    put(QStringLiteral("送修日期："), Lblsxrq);
    put(QStringLiteral("客    户："), Lblkhmc);
    put(QStringLiteral("联系电话："), Lblphone);
    put(QStringLiteral("商品名称："), Lblspmc);
    put(QStringLiteral("型号规格："), Lblxhgg);
    put(QStringLiteral("颜    色："), Lblys);
    put(QStringLiteral("售    价："), Lblsj);
    put(QStringLiteral("串    号："), Lblch);
    put(QStringLiteral("购买日期："), Lblgmrq);
    put(QStringLiteral("出货仓库："), Lblchck);
    put(QStringLiteral("购买经手人："), Lblgmjsr);
    put(QStringLiteral("是否过保："), Lblsfgb);
    put(QStringLiteral("保修时间："), warranty);
    put(QStringLiteral("送修经手人："), Lblsxjsr);
    put(QStringLiteral("预收维修费用："), Lblysfy);
    put(QStringLiteral("备    注："), Lblbz, 2);
    put(QStringLiteral("故障现象："), MeoGZ, 2);

    auto* settle = new QGroupBox(QStringLiteral("取机结算"), this);
    auto* s = new QGridLayout(settle);
    Lblzwxf = valueLabel(settle, "Lblzwxf", true);
    Lbljyje = valueLabel(settle, "Lbljyje", true);
    Lblhint = valueLabel(settle, "Lblhint");
    QFont big = Lblhint->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    Lblhint->setFont(big);
    Lblhint->setStyleSheet(QStringLiteral("color: blue;"));
    DTqjrq = new QDateEdit(settle);
    DTqjrq->setObjectName(QStringLiteral("DTqjrq"));
    DTqjrq->setCalendarPopup(true);
    DTqjrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Cmbqjjsr = new QComboBox(settle);
    Cmbqjjsr->setObjectName(QStringLiteral("Cmbqjjsr"));
    Cmbqjjsr->setMinimumWidth(150);
    s->addWidget(new QLabel(QStringLiteral("总维修费："), settle), 0, 0, Qt::AlignRight);
    s->addWidget(Lblzwxf, 0, 1);
    s->addWidget(new QLabel(QStringLiteral("结余金额："), settle), 0, 2, Qt::AlignRight);
    s->addWidget(Lbljyje, 0, 3);
    s->addWidget(Lblhint, 1, 1, 1, 3);
    s->addWidget(new QLabel(QStringLiteral("取机日期："), settle), 2, 0, Qt::AlignRight);
    s->addWidget(DTqjrq, 2, 1);
    s->addWidget(new QLabel(QStringLiteral("取机经手人："), settle), 2, 2, Qt::AlignRight);
    s->addWidget(Cmbqjjsr, 2, 3);

    BtnSfinfo = DialogButton(this, "BtnSfinfo", QStringLiteral("收费记录(&I)"));
    BtnSfinfo->setToolTip(QStringLiteral("查询该笔维修单的收费记录"));
    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("退出(&X)"));
    connect(BtnSfinfo, &QPushButton::clicked, this, &Tfrmwxsl_js::BtnSfinfoClick);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmwxsl_js::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSfinfo);
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(settle);
    layout->addLayout(buttons);
    FixedDialog(this);
    FormShow();
}

// Runs once, from the constructor. The staff names come from ygxx in entry order, and SetFigures
// shows whatever advance_ and total_ hold until the opener sets the real figures.
void Tfrmwxsl_js::FormShow()
{
    DTqjrq->setDate(Clock::today());
    Guarded([&] { FillCombo(Cmbqjjsr, Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))); });
    SetFigures(advance_, total_);
}

// Both figures are stored because BtnokClick builds its confirmation and its Settle call from
// them; advance and total are shown with text2, while the balance and the hint come from a
// RepairSettlement on the same pair.
void Tfrmwxsl_js::SetFigures(Money advance, Money total)
{
    advance_ = advance;
    total_ = total;
    const RepairSettlement s(advance, total);
    Lblysfy->setText(advance.text2());
    Lblzwxf->setText(total.text2());
    Lbljyje->setText(s.BalanceText());
    Lblhint->setText(s.Hint());
}

// Opens the charge list for the order number shown in Lblwxdh once the sjwx_sfinfo right is
// checked; an order with no charges gets a notice instead, and a database error is shown and ends
// the click.
void Tfrmwxsl_js::BtnSfinfoClick()
{
    if (!CheckOperatorRight(QStringLiteral("sjwx_sfinfo")))
        return;
    const QString number = Lblwxdh->text();
    try {
        if (RepairOrders::ChargeCount(number) == 0) {
            MessageBox(QStringLiteral("该维修单没有收费记录！"), kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    ShowHeld<Tfrmwxsl_sf_info>(frmwxsl_sf_info, this, number);
}

// Requires a pick-up staff name that is not blank after trimming, then a yes to the settlement's
// question. Settle gets the total the operator saw. Settled accepts the dialog, NotInRepair means
// the order was already closed and rejects it, and ChargesChanged keeps it open with the new
// figures. A database error or money overflow is shown and leaves the dialog as it was.
void Tfrmwxsl_js::BtnokClick()
{
    if (TrimBlanks(Cmbqjjsr->currentText()).isEmpty()) {
        MessageBox(QStringLiteral("请选择取机经手人！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbqjjsr->setFocus();
        return;
    }
    const RepairSettlement s(advance_, total_);
    if (MessageBox(s.Question(), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        // Settle writes the order's present total here; it is read only in the ChargesChanged
        // case.
        Money now;
        switch (RepairOrders::Settle(Lblwxdh->text(), DTqjrq->date(), Cmbqjjsr->currentText(), total_, &now)) {
        case RepairOrders::Settled:
            break;
        case RepairOrders::NotInRepair:
            MessageBox(QStringLiteral("该维修单已经修完，客户已取机结算！"), kTip, Mb::Ok | Mb::IconInformation);
            reject();
            return;
        case RepairOrders::ChargesChanged:
            // The operator confirms again on the figures as they stand now.
            MessageBox(s.ChargesChanged(now), kTip, Mb::Ok | Mb::IconWarning);
            // Only the total changes, so the next OK asks again and settles the new total against
            // the same advance.
            SetFigures(advance_, now);
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }
    MessageBox(QStringLiteral("取机结算完毕！"), kTip, Mb::Ok | Mb::IconInformation);
    accept();
}
