/*
 * Builds the search dialog of the payroll window. A month criterion reopens the month list
 * (DM->AQRTemp) on one generated month. A staff number, name or post criterion reopens the staff
 * list (DM->AQRTemp2) on ygz_info, either fuzzy or exact. The criterion combo switches the
 * condition between a text edit and a year-and-month picker. FormShow resets the dialog when it is
 * built, and the key filter moves Enter through the fields to the search button.
 */
#include "Tfrmyggz_search.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Payroll.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

Tfrmyggz_search* frmyggz_search = nullptr;

namespace {
// The month entry is recognised by comparing the combo's text with this string, so both places
// must use the same text.
const QString kMonth = QStringLiteral("月份");
// The staff list's criteria and their columns.
const QList<QPair<QString, QString>> kStaffCriteria = {
    {QStringLiteral("工号"), QStringLiteral("gh")},
    {QStringLiteral("姓名"), QStringLiteral("xm")},
    {QStringLiteral("职务"), QStringLiteral("zw")},
};
}

Tfrmyggz_search::Tfrmyggz_search(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmyggz_search"));
    setWindowTitle(QStringLiteral("查询"));

    GroupBox1 = new QGroupBox(QStringLiteral("员工工资查询"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* mode = new QGroupBox(QStringLiteral("查询方式"), GroupBox1);
    auto* ml = new QHBoxLayout(mode);
    Opt1 = new QRadioButton(QStringLiteral("模糊查询"), mode);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("精确查询"), mode);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    ml->addWidget(Opt1);
    ml->addWidget(Opt2);

    TiaoJianCmb = new QComboBox(GroupBox1);
    TiaoJianCmb->setObjectName(QStringLiteral("TiaoJianCmb"));
    TiaoJianCmb->setMinimumWidth(150);
    auto* condition = new QWidget(GroupBox1);
    auto* cl = new QHBoxLayout(condition);
    cl->setContentsMargins(0, 0, 0, 0);
    SearchStrEdt = new QLineEdit(condition);
    SearchStrEdt->setObjectName(QStringLiteral("SearchStrEdt"));
    SearchStrEdt->setMinimumWidth(180);
    // Year and month together make the month condition, shown only when 月份 is picked.
    DTYear = new QDateEdit(condition);
    DTYear->setObjectName(QStringLiteral("DTYear"));
    DTYear->setDisplayFormat(QStringLiteral("yyyy"));
    Lblyear = new QLabel(QStringLiteral("年"), condition);
    Lblyear->setObjectName(QStringLiteral("Lblyear"));
    Speyufen = new QSpinBox(condition);
    Speyufen->setObjectName(QStringLiteral("Speyufen"));
    Speyufen->setRange(1, 12);
    // The month spinner starts at 1 and FormShow does not change it; only the year follows today.
    Speyufen->setValue(1);
    Lblmonth = new QLabel(QStringLiteral("月份"), condition);
    Lblmonth->setObjectName(QStringLiteral("Lblmonth"));
    for (QWidget* w : std::initializer_list<QWidget*>{SearchStrEdt, DTYear, Lblyear, Speyufen, Lblmonth})
        cl->addWidget(w);
    cl->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("查询依据"), TiaoJianCmb);
    form->addRow(QStringLiteral("查询条件"), condition);
    auto* gl = new QVBoxLayout(GroupBox1);
    gl->addWidget(mode);
    gl->addLayout(form);

    SearchBtn = DialogButton(this, "SearchBtn", QStringLiteral("查询(&S)"));
    CancelBtn = DialogButton(this, "CancelBtn", QStringLiteral("取消(&C)"));
    connect(SearchBtn, &QPushButton::clicked, this, &Tfrmyggz_search::SearchBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Enter in these widgets is taken by eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{SearchStrEdt, DTYear, Speyufen, SearchBtn})
        w->installEventFilter(this);
    connect(TiaoJianCmb, &QComboBox::currentIndexChanged, this, &Tfrmyggz_search::TiaoJianCmbChange);
    FixedDialog(this);
    FormShow();
}

void Tfrmyggz_search::FormShow()
{
    // Fuzzy matching is the default each time the dialog is reset.
    Opt1->setChecked(true);
    DTYear->setDate(Clock::today());
    // With the combo's signals blocked, clearing and refilling it does not call TiaoJianCmbChange
    // for every step.
    const QSignalBlocker block(TiaoJianCmb);
    TiaoJianCmb->clear();
    TiaoJianCmb->addItem(kMonth);
    for (const auto& c : kStaffCriteria)
        TiaoJianCmb->addItem(c.first);
    // No criterion is picked at first, so the search button asks for one.
    TiaoJianCmb->setCurrentIndex(-1);
    // Called by hand because of the blocked signals. With no item picked the text is empty, so the
    // text edit is shown and the year and month are hidden.
    TiaoJianCmbChange();
}

void Tfrmyggz_search::TiaoJianCmbChange()
{
    // An empty or staff criterion shows the text edit; only 月份 shows the year and month picker.
    const bool month = TiaoJianCmb->currentText() == kMonth;
    SearchStrEdt->setVisible(!month);
    for (QWidget* w : std::initializer_list<QWidget*>{DTYear, Lblyear, Speyufen, Lblmonth})
        w->setVisible(month);
}

void Tfrmyggz_search::SearchBtnClick()
{
    const QString criterion = TiaoJianCmb->currentText();
    // Both the index and the text are checked, so a cleared combo is caught whichever state it is
    // left in.
    if (TiaoJianCmb->currentIndex() < 0 || criterion.isEmpty()) {
        MessageBox(QStringLiteral("请选择查询依据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        TiaoJianCmb->setFocus();
        return;
    }
    if (!Guarded([&] {
        WaitCursor wait;
        if (criterion == kMonth) {
            // The month list gets the one month; the payroll window's staff list
            // follows its current month row.
            DM->AQRTemp->setSQL(QStringLiteral("select * from ygz where yf=?"),
                                {Payroll::MonthKey(DTYear->date().year(), Speyufen->value())});
            DM->AQRTemp->Open();
        } else {
            // Exactly one entry matches the picked text, because the combo holds only 月份 and these
            // criteria. Opt2 turns the match from fuzzy to exact.
            SearchFilter f;
            for (const auto& c : kStaffCriteria)
                if (c.first == criterion)
                    f.match(c.second, TrimBlanks(SearchStrEdt->text()), Opt2->isChecked());
            // The filter's conditions are appended to the base select, and its values are bound as
            // parameters.
            DM->AQRTemp2->setSQL(f.appendTo(QStringLiteral("select * from ygz_info")), f.params());
            DM->AQRTemp2->Open();
        }
    }))
        return;
    // The dialog closes only when the query has opened; after a failure it stays open to change
    // the condition.
    accept();
}

bool Tfrmyggz_search::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter clicks the search button, moves from the year to the month, or otherwise moves to
        // the search button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == SearchBtn)
                SearchBtn->click();
            else if (watched == DTYear)
                Speyufen->setFocus();
            else
                SearchBtn->setFocus();
            // Enter is swallowed so that it triggers no default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
