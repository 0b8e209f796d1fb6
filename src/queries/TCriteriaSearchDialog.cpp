/*
 * Builds the 查询 dialog. The constructor lays out the mode radios, an empty criteria group and the
 * buttons. The add methods put controls into the group and record each one with its column and
 * match, and finish sets the focus. On 查询, Criteria reads the recorded controls in order into a
 * SearchCriteria whose condition goes to the window's callback. The dialog accepts only when that
 * callback returns true.
 */
#include "TCriteriaSearchDialog.h"
#include "Clock.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QCheckBox>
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
#include <QVBoxLayout>

TCriteriaSearchDialog::TCriteriaSearchDialog(QWidget* parent, const QString& groupTitle, Search search)
    : QDialog(parent), search_(std::move(search))
{
    setWindowTitle(QStringLiteral("查询"));
    auto* layout = new QVBoxLayout(this);
    auto* mode = new QGroupBox(QStringLiteral("查询方式"), this);
    auto* ml = new QHBoxLayout(mode);
    Opt1 = new QRadioButton(QStringLiteral("模糊查询"), mode);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("精确查询"), mode);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    // 模糊查询 is the default; only Opt2 is read when the condition is built.
    Opt1->setChecked(true);
    ml->addWidget(Opt1);
    ml->addWidget(Opt2);
    ml->addStretch();
    layout->addWidget(mode);

    GroupBox1 = new QGroupBox(groupTitle, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    form_ = new QFormLayout(GroupBox1);
    layout->addWidget(GroupBox1);

    SearchBtn = new QPushButton(QStringLiteral("查询(&S)"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SearchBtn->setDefault(true);
    // Cancel does not become the default button when it takes focus.
    CancelBtn->setAutoDefault(false);
    connect(SearchBtn, &QPushButton::clicked, this, &TCriteriaSearchDialog::SearchBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCriteriaSearchDialog::CancelBtnClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
}

QLineEdit* TCriteriaSearchDialog::addEdit(const char* objectName, const QString& label, const QString& column,
                                          SearchCriteria::Match match)
{
    auto* e = new QLineEdit(GroupBox1);
    e->setObjectName(QLatin1String(objectName));
    e->setMinimumWidth(260);
    form_->addRow(label, e);
    // The control itself is recorded; Criteria later reads it according to its widget type.
    entries_.append({e, column, match, false});
    return e;
}

QComboBox* TCriteriaSearchDialog::addList(const char* objectName, const QString& label, const QString& column,
                                          const QString& itemsSql, bool editable, SearchCriteria::Match match)
{
    auto* c = new QComboBox(GroupBox1);
    c->setObjectName(QLatin1String(objectName));
    c->setEditable(editable);
    c->setMinimumWidth(260);
    c->setMaxVisibleItems(20);
    Guarded([&] {
        QSqlQuery q = Sql::exec(itemsSql);
        QStringList items;
        while (q.next())
            items << q.value(0).toString();
        c->addItems(items);
    });
    // Neither an item nor any text is set at first, so an untouched box adds no criterion.
    c->setCurrentIndex(-1);
    if (editable)
        c->setEditText(QString());
    form_->addRow(label, c);
    entries_.append({c, column, match, false});
    return c;
}

QComboBox* TCriteriaSearchDialog::addChoice(const char* objectName, const QString& label, const QString& column,
                                            const QStringList& items)
{
    auto* c = new QComboBox(GroupBox1);
    c->setObjectName(QLatin1String(objectName));
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setMinimumWidth(260);
    form_->addRow(label, c);
    // Fixed choices are matched by the dialog's mode, like typed text.
    entries_.append({c, column, SearchCriteria::ByMode, false});
    return c;
}

void TCriteriaSearchDialog::addDates(const QString& label, const QString& column, int daysBack)
{
    // The check box that applies the range comes before its dates, in Tab
    // order too: ticked, a Tab leads into the first date.
    Check1 = new QCheckBox(label, GroupBox1);
    Check1->setObjectName(QStringLiteral("Check1"));
    auto* row = new QWidget(GroupBox1);
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    DTP1 = new QDateEdit(row);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP2 = new QDateEdit(row);
    DTP2->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    DTP2->setDate(Clock::today());
    // With daysBack 30, the range runs from 30 days before today to today, both ends included.
    DTP1->setDate(Clock::today().addDays(-daysBack));
    rl->addWidget(DTP1);
    rl->addWidget(new QLabel(QStringLiteral("至"), row));
    rl->addWidget(DTP2);
    form_->addRow(Check1, row);
    // The row widget is recorded so that keyPressEvent can tell its date edits apart as its
    // children.
    entries_.append({row, column, SearchCriteria::ByMode, true});
}

void TCriteriaSearchDialog::finish()
{
    // With no criteria, the focus stays where Qt puts it.
    if (!entries_.isEmpty())
        entries_.first().control->setFocus();
    FixedDialog(this);
}

SearchCriteria TCriteriaSearchDialog::Criteria() const
{
    SearchCriteria c;
    for (const Entry& e : entries_) {
        if (e.isDates)
            c.dates(e.column, Check1->isChecked(), DTP1->date(), DTP2->date());
        else if (auto* edit = qobject_cast<QLineEdit*>(e.control))
            c.text(e.column, edit->text(), e.match);
        else if (auto* box = qobject_cast<QComboBox*>(e.control))
            c.text(e.column, box->currentText(), e.match);
    }
    return c;
}

void TCriteriaSearchDialog::SearchBtnClick()
{
    // The dialog accepts only on true, so a failed load leaves it open with its entries kept.
    if (search_(Criteria().BuildSearchCondition(Opt2->isChecked())))
        accept();
}

void TCriteriaSearchDialog::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next criterion; on a button it presses it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter on a focused button clicks it, so on 取消 it cancels instead of searching.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
        // From the last criterion, or a date edit inside the last row, Enter moves to 查询 instead
        // of wrapping around. Anywhere else it moves on in Tab order.
        if (!entries_.isEmpty() && (focusWidget() == entries_.last().control ||
                                    entries_.last().control->isAncestorOf(focusWidget())))
            SearchBtn->setFocus();
        else
            focusNextChild();
        return;
    }
    // All other keys keep QDialog's handling.
    QDialog::keyPressEvent(e);
}
