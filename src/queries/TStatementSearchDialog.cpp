/*
 * Builds a 查询 dialog in steps. The constructor makes the group box, the fuzzy/exact choice and the
 * buttons. The owner then adds edits, lists and a date range, and each added box is recorded as a
 * criterion with its column. finish() lays everything out and must follow the last add. Search()
 * turns the boxes into a StatementSearch, which RunSearch receives when 查询 is pressed; the dialog
 * closes only on true. Enter moves from box to box and runs the search from the last box.
 */
#include "TStatementSearchDialog.h"
#include "Clock.h"
#include "FixedDialog.h"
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

TStatementSearchDialog::TStatementSearchDialog(QWidget* parent, const QString& groupTitle) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("查询"));
    GroupBox1 = new QGroupBox(groupTitle, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // fields_ gets its parent only in finish(), when it is added to the group's layout.
    fields_ = new QFormLayout;
    Opt1 = new QRadioButton(QStringLiteral("模糊查询"), GroupBox1);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("精确查询"), GroupBox1);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    Opt1->setChecked(true);
    SearchBtn = new QPushButton(QStringLiteral("查询(&S)"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    SearchBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(SearchBtn, &QPushButton::clicked, this, &TStatementSearchDialog::SearchBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TStatementSearchDialog::CancelBtnClick);
}

QLineEdit* TStatementSearchDialog::addEdit(const char* objectName, const QString& label, const QString& column)
{
    auto* e = new QLineEdit(GroupBox1);
    e->setObjectName(QLatin1String(objectName));
    e->setMinimumWidth(240);
    fields_->addRow(label, e);
    // An edit's criterion is never forced to be exact.
    criteria_.append({e, column, false});
    return e;
}

QComboBox* TStatementSearchDialog::addList(const char* objectName, const QString& label, const QString& column,
                                           const QStringList& items, bool editable, bool alwaysExact)
{
    auto* c = new QComboBox(GroupBox1);
    c->setObjectName(QLatin1String(objectName));
    c->setEditable(editable);
    c->setMinimumWidth(240);
    c->setMaxVisibleItems(20);
    // An editable list starts with nothing chosen and empty text, and NoInsert keeps typed text
    // out of the items. A fixed list gets a leading empty item, chosen at first, so the criterion
    // can be left blank.
    if (editable) {
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(items);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    } else {
        c->addItem(QString());
        c->addItems(items);
        c->setCurrentIndex(0);
    }
    fields_->addRow(label, c);
    criteria_.append({c, column, alwaysExact});
    return c;
}

// Only one date range is kept; a second call replaces the column and the box pointers. The range
// starts 30 days before today and counts only while ChkDate is ticked.
void TStatementSearchDialog::addDates(const QString& label, const QString& column)
{
    dateColumn_ = column;
    ChkDate = new QCheckBox(label, GroupBox1);
    ChkDate->setObjectName(QStringLiteral("ChkDate"));
    DTP1 = new QDateEdit(GroupBox1);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP2 = new QDateEdit(GroupBox1);
    DTP2->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    DTP2->setDate(Clock::today());
    DTP1->setDate(Clock::today().addDays(-30));
    auto* range = new QHBoxLayout;
    range->addWidget(DTP1);
    range->addWidget(new QLabel(QStringLiteral("至"), GroupBox1));
    range->addWidget(DTP2);
    range->addStretch();
    fields_->addRow(ChkDate, range);
}

void TStatementSearchDialog::finish()
{
    auto* group = new QVBoxLayout(GroupBox1);
    auto* mode = new QHBoxLayout;
    mode->addWidget(Opt1);
    mode->addWidget(Opt2);
    mode->addStretch();
    group->addLayout(mode);
    group->addLayout(fields_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    FixedDialog(this);
}

StatementSearch TStatementSearchDialog::Search() const
{
    StatementSearch s;
    s.exact = Opt2->isChecked();
    // Every criterion is passed with its current text, empty or not, and StatementSearch.add deals
    // with empty ones. A combo gives its edit text or its chosen item through currentText.
    for (const Criterion& c : criteria_) {
        QString text;
        if (auto* e = qobject_cast<QLineEdit*>(c.box))
            text = e->text();
        else if (auto* b = qobject_cast<QComboBox*>(c.box))
            text = b->currentText();
        s.add(c.column, text, c.alwaysExact);
    }
    // The ChkDate test covers a dialog built without addDates.
    if (ChkDate && ChkDate->isChecked())
        s.setDates(dateColumn_, DTP1->date(), DTP2->date());
    return s;
}

void TStatementSearchDialog::SearchBtnClick()
{
    if (RunSearch(Search()))
        accept();
}

void TStatementSearchDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus goes to the first added box, whatever its kind.
    if (!criteria_.isEmpty())
        criteria_.first().box->setFocus();
}

void TStatementSearchDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QWidget* f = focusWidget();
        // Enter on a focused button clicks that button, so on 取消 it cancels rather than searching.
        if (qobject_cast<QPushButton*>(f)) {
            static_cast<QPushButton*>(f)->click();
            return;
        }
        // The last box runs the search; the others move on.
        QWidget* last = ChkDate ? static_cast<QWidget*>(DTP2)
                                : (criteria_.isEmpty() ? nullptr : criteria_.last().box);
        if (last && (f == last || last->isAncestorOf(f)))
            SearchBtn->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
