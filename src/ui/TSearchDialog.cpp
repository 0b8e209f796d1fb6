/*
 * Builds a search dialog in one of four styles and turns its input into a SearchFilter that
 * replaces the target query's statement. The constructor lays out the mode radios and the field
 * box. For Criterion it also adds a criterion combo with one row of editors. The caller then adds
 * fields or criteria. BuildFilter reads the controls the style has, and BtnSearchClick appends the
 * condition and OrderBy to Select, reopens the query and accepts only when that succeeds. No
 * button takes Enter as default, so keyPressEvent lets Enter walk the fields to 查询.
 */
#include "TSearchDialog.h"
#include "Clock.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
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
#include <QVBoxLayout>
#include <optional>

TSearchDialog::TSearchDialog(QWidget* parent, TADOQuery* target, const QString& select, Style style)
    : QDialog(parent), Select(select), style_(style), target_(target)
{
    setWindowTitle(QStringLiteral("查询"));
    auto* layout = new QVBoxLayout(this);

    // Only FuzzyExact and Criterion have the radios. In the other styles Opt1 and Opt2 stay null,
    // and BuildFilter does not read them there.
    if (style == FuzzyExact || style == Criterion) {
        auto* mode = new QGroupBox(QStringLiteral("查询方式"), this);
        auto* ml = new QHBoxLayout(mode);
        Opt1 = new QRadioButton(QStringLiteral("模糊查询"), mode);
        Opt1->setObjectName(QStringLiteral("Opt1"));
        Opt2 = new QRadioButton(QStringLiteral("精确查询"), mode);
        Opt2->setObjectName(QStringLiteral("Opt2"));
        Opt1->setChecked(true);
        ml->addWidget(Opt1);
        ml->addWidget(Opt2);
        layout->addWidget(mode);
    }

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Fields = new QFormLayout(GroupBox1);
    layout->addWidget(GroupBox1);

    if (style == Criterion) {
        TiaoJianCmb = new QComboBox(GroupBox1);
        TiaoJianCmb->setObjectName(QStringLiteral("TiaoJianCmb"));
        Fields->addRow(QStringLiteral("查询依据"), TiaoJianCmb);
        // All the editors of a criterion share one row, and TiaoJianCmbChange shows only those its
        // kind needs.
        condition_ = new QWidget(GroupBox1);
        auto* cl = new QHBoxLayout(condition_);
        cl->setContentsMargins(0, 0, 0, 0);
        SearchStrEdt = new QLineEdit(condition_);
        SearchStrEdt->setObjectName(QStringLiteral("SearchStrEdt"));
        Cmbfkfs = new QComboBox(condition_);
        Cmbfkfs->setObjectName(QStringLiteral("Cmbfkfs"));
        Cmbfkfs->setEditable(true);
        DTP1 = new QDateEdit(condition_);
        DTP1->setObjectName(QStringLiteral("DTP1"));
        LblTo = new QLabel(QStringLiteral("至"), condition_);
        DTP2 = new QDateEdit(condition_);
        DTP2->setObjectName(QStringLiteral("DTP2"));
        for (QDateEdit* d : {DTP1, DTP2}) {
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        }
        for (QWidget* w : std::initializer_list<QWidget*>{SearchStrEdt, Cmbfkfs, DTP1, LblTo, DTP2})
            cl->addWidget(w);
        Fields->addRow(QStringLiteral("查询条件"), condition_);
        connect(TiaoJianCmb, &QComboBox::currentIndexChanged, this, &TSearchDialog::TiaoJianCmbChange);
    }

    BtnSearch = new QPushButton(QStringLiteral("查询(&S)"), this);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    // Without auto-default, Enter does not fire 查询 by itself; keyPressEvent decides what Enter
    // does.
    for (QPushButton* b : {BtnSearch, BtnExit})
        b->setAutoDefault(false);
    connect(BtnSearch, &QPushButton::clicked, this, &TSearchDialog::BtnSearchClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSearch);
    buttons->addWidget(BtnExit);
    layout->addLayout(buttons);
    // FormShow runs here, before any criterion is added. The condition row therefore starts with
    // the text edit of an unchosen criterion.
    FormShow();
    FixedDialog(this);
}

QLineEdit* TSearchDialog::addField(const QString& objectName, const QString& label, const QString& column)
{
    auto* e = new QLineEdit(GroupBox1);
    e->setObjectName(objectName);
    e->setMinimumWidth(200);
    Fields->addRow(label, e);
    fields_.append({e, column});
    return e;
}

QComboBox* TSearchDialog::addComboField(const QString& objectName, const QString& label, const QString& column,
                                        const QStringList& items)
{
    auto* c = new QComboBox(GroupBox1);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->addItems(items);
    // The field starts with no item chosen and an empty text, so in Keyword and FuzzyExact it adds
    // no condition until it is filled.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    Fields->addRow(label, c);
    fields_.append({c, column});
    return c;
}

void TSearchDialog::addCriterion(const QString& label, const QString& column, CriterionKind kind,
                                 std::function<QStringList()> items)
{
    criteria_.append({label, column, kind, std::move(items)});
    if (TiaoJianCmb) {
        // Blocking signals keeps addItem on an empty combo from picking index 0 and calling
        // TiaoJianCmbChange. The index is then reset to -1, so the user must choose a criterion or
        // BuildFilter refuses.
        const QSignalBlocker block(TiaoJianCmb);
        TiaoJianCmb->addItem(label);
        TiaoJianCmb->setCurrentIndex(-1);
    }
}

void TSearchDialog::FormShow()
{
    if (Opt1)
        Opt1->setChecked(true);
    if (DTP1) {
        DTP2->setDate(Clock::today());
        // DTP1 starts seven days before DTP2. Both ends are in the range, so the default covers
        // eight calendar days.
        DTP1->setDate(Clock::today().addDays(-7));
        TiaoJianCmbChange();
    }
}

void TSearchDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!fields_.isEmpty())
        fields_.first().edit->setFocus();
}

void TSearchDialog::TiaoJianCmbChange()
{
    if (!TiaoJianCmb)
        return;
    const int i = TiaoJianCmb->currentIndex();
    // An index of -1, or one out of range, falls back to the text layout.
    const CriterionKind kind = i >= 0 && i < criteria_.size() ? criteria_[i].kind : TextCriterion;
    const bool date = kind == DateCriterion;
    const bool list = kind == ListCriterion || kind == ExactListCriterion;
    SearchStrEdt->setVisible(!date && !list);
    Cmbfkfs->setVisible(list);
    DTP1->setVisible(date);
    LblTo->setVisible(date);
    DTP2->setVisible(date);
    if (list) {
        // The list is refilled on every change. If items fails, Guarded stops the fill and the
        // list stays empty, with its text cleared.
        Cmbfkfs->clear();
        Guarded([&] {
            if (criteria_[i].items)
                Cmbfkfs->addItems(criteria_[i].items());
        });
        Cmbfkfs->setCurrentIndex(-1);
        Cmbfkfs->setEditText(QString());
    }
}

QString TSearchDialog::fieldText(const Field& f) const
{
    // Combo fields read currentText, so a typed value counts as well as a picked one. Any other
    // widget yields an empty text.
    if (auto* e = qobject_cast<QLineEdit*>(f.edit))
        return TrimBlanks(e->text());
    if (auto* c = qobject_cast<QComboBox*>(f.edit))
        return TrimBlanks(c->currentText());
    return QString();
}

bool TSearchDialog::BuildFilter(SearchFilter& f)
{
    switch (style_) {
    case Keyword:
        for (const Field& fl : fields_) {
            const QString t = fieldText(fl);
            if (!t.isEmpty())
                f.contains(fl.column, t);
        }
        return true;
    case EveryField:
        // Empty texts are passed on too; a contains-condition with an empty value matches every
        // row.
        for (const Field& fl : fields_)
            f.contains(fl.column, fieldText(fl));
        return true;
    case FuzzyExact:
        // With Opt2 checked, each filled field must match exactly; otherwise its text need only be
        // contained in the column.
        for (const Field& fl : fields_) {
            const QString t = fieldText(fl);
            if (!t.isEmpty())
                f.match(fl.column, t, Opt2->isChecked());
        }
        return true;
    case Criterion: {
        const int i = TiaoJianCmb->currentIndex();
        // When no criterion is chosen, the dialog shows a message, puts the focus back on the
        // combo and does not search.
        if (i < 0 || i >= criteria_.size()) {
            MessageBox(QStringLiteral("请选择查询依据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            TiaoJianCmb->setFocus();
            return false;
        }
        const Crit& c = criteria_[i];
        switch (c.kind) {
        case DateCriterion:
            f.between(c.column, DateText(DTP1->date()), DateText(DTP2->date()));
            break;
        case ExactListCriterion:
            f.equals(c.column, TrimBlanks(Cmbfkfs->currentText()));
            break;
        case ListCriterion:
            f.match(c.column, TrimBlanks(Cmbfkfs->currentText()), Opt2->isChecked());
            break;
        case TextCriterion:
            f.match(c.column, TrimBlanks(SearchStrEdt->text()), Opt2->isChecked());
            break;
        // Serial criteria take their condition and their values from StockTables, in the exact
        // form or the partial form according to Opt2.
        case SerialCriterion:
            if (Opt2->isChecked())
                f.raw(StockTables::SerialCondition(c.column), StockTables::SerialValues(SearchStrEdt->text()));
            else
                f.raw(StockTables::SerialPartCondition(c.column), StockTables::SerialPartValues(SearchStrEdt->text()));
            break;
        }
        return true;
    }
    }
    return true;
}

void TSearchDialog::BtnSearchClick()
{
    SearchFilter f;
    if (!BuildFilter(f))
        return;
    // When the query fails, the dialog stays open with its input kept; only a successful open
    // accepts it.
    if (!Guarded([&] {
        std::optional<WaitCursor> wait;
        if (WaitCursorWhileLoading)
            wait.emplace();
        // The statement is Select with the condition appended, followed by OrderBy, for example "
        // order by rkid desc".
        target_->setSQL(f.appendTo(Select) + OrderBy, f.params());
        target_->OpenForGrid();
    }))
        return;
    accept();
}

void TSearchDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // A focused button is clicked directly, since no button here is auto-default.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
            return;
        }
        // Enter moves on; from the last field to the search button.
        QWidget* last = fields_.isEmpty() ? (SearchStrEdt ? static_cast<QWidget*>(SearchStrEdt) : nullptr)
                                          : fields_.last().edit;
        // The last field is the last one added, or SearchStrEdt in the Criterion style.
        // isAncestorOf also covers the line edit inside an editable combo. The list combo Cmbfkfs
        // leads to 查询 as well.
        if ((last && (focusWidget() == last || last->isAncestorOf(focusWidget())))
            || (Cmbfkfs && Cmbfkfs->isAncestorOf(focusWidget())) || focusWidget() == Cmbfkfs)
            BtnSearch->setFocus();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
