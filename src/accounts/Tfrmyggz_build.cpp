/*
 * Builds the dialog that asks for a year and month and generates that month's payroll through
 * Payroll. The month key comes from the year of the date edit and the value of the month spinner.
 * OK checks whether the month already exists, asks before replacing it, and asks again before
 * generating. On success the dialog closes accepted, and the opener takes that as its cue to
 * reload.
 */
#include "Tfrmyggz_build.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "EnterKeyNavigator.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Payroll.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tfrmyggz_build* frmyggz_build = nullptr;

Tfrmyggz_build::Tfrmyggz_build(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmyggz_build"));
    setWindowTitle(QStringLiteral("生成月工资表"));

    DTDate = new QDateEdit(this);
    DTDate->setObjectName(QStringLiteral("DTDate"));
    // Only the year is shown and used; the day and month inside the date edit are ignored by
    // MonthKey.
    DTDate->setDisplayFormat(QStringLiteral("yyyy"));
    DTDate->setCalendarPopup(false);
    Speyufen = new QSpinBox(this);
    Speyufen->setObjectName(QStringLiteral("Speyufen"));
    Speyufen->setRange(1, 12);
    BtnOk = DialogButton(this, "BtnOk", QStringLiteral("确定(&O)"));
    BtnCancel = DialogButton(this, "BtnCancel", QStringLiteral("取消(&C)"));
    connect(BtnOk, &QPushButton::clicked, this, &Tfrmyggz_build::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the year to the month, then to OK.
    new EnterKeyNavigator({DTDate, Speyufen}, BtnOk, this);

    auto* row = new QHBoxLayout;
    row->addWidget(DTDate);
    row->addWidget(new QLabel(QStringLiteral("年"), this));
    row->addWidget(Speyufen);
    row->addWidget(new QLabel(QStringLiteral("月份的工资表"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("要生成工资表的月份："), this));
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    FixedDialog(this);
    // Fills the defaults once when the dialog is built: today's year and today's month.
    FormShow();
}

void Tfrmyggz_build::FormShow()
{
    DTDate->setDate(Clock::today());
    Speyufen->setValue(Clock::today().month());
}

QString Tfrmyggz_build::MonthKey() const { return Payroll::MonthKey(DTDate->date().year(), Speyufen->value()); }

void Tfrmyggz_build::BtnOkClick()
{
    const QString k = MonthKey();
    // The existence check can fail on the database. In that case an error is shown and nothing is
    // generated.
    try {
        if (Payroll::MonthExists(k)
            && MessageBox(k + QStringLiteral("月份的工资表已经存在，确实要重新生成该月份的工资表吗？\r\r"
                                             "如果重新生成工资表，则以员工当前工资为依据！"),
                          QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // This question is asked for every month, so replacing an existing month takes two Yes
    // answers.
    if (MessageBox(QStringLiteral("确实要生成") + k + QStringLiteral("月份的工资表吗？"), QStringLiteral("提示"),
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // The month is not marked as written if Payroll::Generate throws a database error or a money
    // overflow. The dialog then stays open for another try.
    try {
        WaitCursor wait;
        Payroll::Generate(k);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }
    MessageBox(QStringLiteral("操作成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
