/*
 * Lets the operator record or change one charge on a repair order. The opener calls ShowOrder to
 * fill the order's labels and, to change a line, sets ChargeId and the line's values. BtnokClick
 * checks the fee and the repairer, asks for confirmation, and passes a RepairCharge to
 * RepairCharges::Add or Change. A zero id from Add or false from Change means the order no longer
 * takes charges, and the dialog is rejected.
 */
#include "Tfrmwxsl_sf.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "EnterKeyNavigator.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "RepairCharges.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

Tfrmwxsl_sf* frmwxsl_sf = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
}

// addMode_ is fixed for the dialog's life; FormShow, at the end of the constructor, reads it for
// the title and the fee's starting value.
Tfrmwxsl_sf::Tfrmwxsl_sf(bool addMode, QWidget* parent) : QDialog(parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmwxsl_sf"));

    auto* order = new QGroupBox(QStringLiteral("维修单信息"), this);
    auto* of = new QFormLayout(order);
    Lblwxdh = FormValue(of, "Lblwxdh", QStringLiteral("维修单号："));
    Lblwxdh->setStyleSheet(QStringLiteral("color: red;"));
    Lblsxrq = FormValue(of, "Lblsxrq", QStringLiteral("送修日期："));
    Lblkhmc = FormValue(of, "Lblkhmc", QStringLiteral("客户名称："));
    Lblspmc = FormValue(of, "Lblspmc", QStringLiteral("商品名称："));
    Lblxhgg = FormValue(of, "Lblxhgg", QStringLiteral("型号规格："));
    Lblys = FormValue(of, "Lblys", QStringLiteral("颜    色："));
    Lblsxjsr = FormValue(of, "Lblsxjsr", QStringLiteral("送修经手人："));

    auto* charge = new QGroupBox(QStringLiteral("维修收费"), this);
    auto* cf = new QFormLayout(charge);
    DTwxrq = FormDate(this, cf, "DTwxrq", QStringLiteral("维修日期："));
    Edtwxfy = OwnedFormEdit(this, cf, "Edtwxfy", QStringLiteral("维修费用："), 160);
    Cmbjsr = FormCombo(cf, "Cmbjsr", QStringLiteral("维 修 人："), true);
    Edtwxxm = OwnedFormEdit(this, cf, "Edtwxxm", QStringLiteral("维修项目："), 320);
    NumberEdit::install(Edtwxfy, NumberEdit::Money, NumberEdit::NotMoney);

    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("退出(&X)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmwxsl_sf::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    // Enter steps through date, fee, repairer and item and then to Btnok, the same order as the
    // tab chain below.
    new EnterKeyNavigator({DTwxrq, Edtwxfy, Cmbjsr, Edtwxxm}, Btnok, this);

    auto* form = new QVBoxLayout;
    form->addWidget(order);
    form->addWidget(charge);
    LayOutFormDialog(this, form, Btnok, Btnclose);
    setTabOrder(DTwxrq, Edtwxfy);
    setTabOrder(Edtwxfy, Cmbjsr);
    setTabOrder(Cmbjsr, Edtwxxm);
    setTabOrder(Edtwxxm, Btnok);
    setTabOrder(Btnok, Btnclose);
    FixedDialog(this);
    FormShow();
}

// Only add mode puts 0 in the fee; in change mode the field stays empty for the opener to fill.
void Tfrmwxsl_sf::FormShow()
{
    Guarded([&] { FillCombo(Cmbjsr, Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))); });
    // In change mode the opener puts the line's date over this one.
    DTwxrq->setDate(Clock::today());
    if (addMode_) {
        setWindowTitle(QStringLiteral("新增维修收费记录"));
        Edtwxfy->setText(QStringLiteral("0"));
    } else {
        setWindowTitle(QStringLiteral("修改维修收费记录"));
    }
}

// The number is shown even when no wxd row matches, and the other six labels then keep their
// earlier text. The loop maps the selected columns in order, sxrq to Lblsxrq through sxjsr to
// Lblsxjsr.
void Tfrmwxsl_sf::ShowOrder(const QString& number)
{
    Lblwxdh->setText(number);
    Guarded([&] {
        QSqlQuery q = Sql::exec(QStringLiteral("select sxrq, kh, spmc, xhgg, ys, sxjsr from wxd where wxdh = ?"),
                                {number});
        if (q.next()) {
            QLabel* labels[] = {Lblsxrq, Lblkhmc, Lblspmc, Lblxhgg, Lblys, Lblsxjsr};
            for (int i = 0; i < 6; ++i)
                labels[i]->setText(q.value(i).toString());
        }
    });
}

// Checks run in this order: a non-blank fee, NumberEdit's own check of it, then a repairer.
// WholeFen rewrites the fee text before it is read, so the amount in the question and the amount
// saved come from the same text.
void Tfrmwxsl_sf::BtnokClick()
{
    if (TrimBlanks(Edtwxfy->text()).isEmpty()) {
        MessageBox(QStringLiteral("请填写维修费用金额！"), kTip, Mb::Ok | Mb::IconInformation);
        Edtwxfy->setFocus();
        return;
    }
    if (!NumberEdit::Exit(Edtwxfy))
        return;
    if (TrimBlanks(Cmbjsr->currentText()).isEmpty()) {
        MessageBox(QStringLiteral("请选择维修人！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbjsr->setFocus();
        return;
    }
    NumberEdit::WholeFen(Edtwxfy);
    const QString fee = TrimBlanks(Edtwxfy->text());
    if (MessageBox(QStringLiteral("本次维修收费【") + fee + QStringLiteral("】元，是否确认？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;

    RepairCharge c;
    // ChargeId stays 0 in add mode unless the opener sets it.
    c.id = ChargeId;
    c.number = Lblwxdh->text();
    c.date = DTwxrq->date();
    c.fee = NumberEdit::MoneyValue(Edtwxfy);
    c.repairer = Cmbjsr->currentText();
    c.item = Edtwxxm->text();
    c.operatorName = CurrentOperator;
    try {
        if (addMode_) {
            const qint64 id = RepairCharges::Add(c);
            if (id == 0) {
                // Settled meanwhile (from another window): the order takes no more charges.
                MessageBox(QStringLiteral("该维修单客户已取机结算，不能再收费！"), kTip, Mb::Ok | Mb::IconInformation);
                reject();
                return;
            }
            // Add mode stays open: the fee goes back to 0 and the item is cleared, while date and
            // repairer stay for the next charge. The dialog is never accepted in this mode;
            // LastSavedCharge stays 0 until an add succeeds and then holds the newest id.
            LastSavedCharge = id;
            MessageBox(QStringLiteral("该笔维修收费记录保存完毕！"), kTip, Mb::Ok | Mb::IconInformation);
            Edtwxfy->setText(QStringLiteral("0"));
            Edtwxxm->clear();
            Edtwxfy->setFocus();
            Edtwxfy->selectAll();
            return;
        }
        if (!RepairCharges::Change(c)) {
            MessageBox(QStringLiteral("该维修单客户已取机结算，不能再修改！"), kTip, Mb::Ok | Mb::IconInformation);
            reject();
            return;
        }
        // Change mode closes with accept only after a successful rewrite.
        LastSavedCharge = c.id;
        MessageBox(QStringLiteral("该笔维修收费记录修改完毕！"), QStringLiteral("修改成功"), Mb::Ok | Mb::IconInformation);
        accept();
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
}
