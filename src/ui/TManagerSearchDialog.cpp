#include "TManagerSearchDialog.h"
#include "Clock.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TDocumentManager.h"
#include "TextUtil.h"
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

namespace {
// The goods table's column of a line's goods column: every goods item a saved
// line carries is in the goods table (goods with journal rows cannot be deleted,
// and a rename reaches the lines), so a search reads the few goods that match
// and then only their lines, through the lines' goods index, instead of every
// line of five years.
QString goodsColumn(const QString& lineColumn)
{
    if (lineColumn == QLatin1String("xhgg"))
        return QStringLiteral("xh");
    if (lineColumn == QLatin1String("ys"))
        return QStringLiteral("ys");
    return QStringLiteral("pp");
}
}

QList<TManagerSearchDialog::Criterion> TManagerSearchDialog::GoodsCriteria()
{
    return {{QStringLiteral("商品名称"), QStringLiteral("spmc"), Goods, {}, {}},
            {QStringLiteral("型号规格"), QStringLiteral("xhgg"), Goods, {}, {}},
            {QStringLiteral("颜色"), QStringLiteral("ys"), Goods, {}, {}}};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::TextCriterion(const QString& label, const QString& column)
{
    return {label, column, Text, {}, {}};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::NamesCriterion(const QString& label, const QString& column,
                                                                     const QString& namesSql)
{
    return {label, column, Names, namesSql, {}};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::NamesCriterion(const QString& label, const QString& column,
                                                                     const QStringList& names)
{
    return {label, column, Names, {}, names};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::ChoiceCriterion(const QString& label, const QString& column,
                                                                      const QStringList& choices)
{
    return {label, column, Choice, {}, choices};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::DatesCriterion(const QString& label, const QString& column)
{
    return {label, column, Dates, {}, {}};
}

TManagerSearchDialog::Criterion TManagerSearchDialog::ModeCriterion(const QString& label, const QString& column)
{
    return ChoiceCriterion(label, column, {QStringLiteral("现付"), QStringLiteral("挂帐")});
}

TManagerSearchDialog::TManagerSearchDialog(TDocumentManager* manager) : QDialog(manager), manager_(manager)
{
    setWindowTitle(QStringLiteral("查询"));
}

void TManagerSearchDialog::declare(const Declaration& d)
{
    decl_ = d;
    auto* layout = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(d.group, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* form = new QFormLayout(GroupBox1);

    auto* mode = new QWidget(GroupBox1);
    auto* ml = new QHBoxLayout(mode);
    ml->setContentsMargins(0, 0, 0, 0);
    Opt1 = new QRadioButton(QStringLiteral("模糊查询"), mode);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("精确查询"), mode);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    ml->addWidget(Opt1);
    ml->addWidget(Opt2);
    ml->addStretch();
    form->addRow(QStringLiteral("查询方式"), mode);

    TiaoJianCmb = new QComboBox(GroupBox1);
    TiaoJianCmb->setObjectName(QStringLiteral("TiaoJianCmb"));
    TiaoJianCmb->setMinimumWidth(220);
    for (const Criterion& c : d.criteria)
        TiaoJianCmb->addItem(c.label);
    form->addRow(QStringLiteral("查询依据"), TiaoJianCmb);

    auto* value = new QWidget(GroupBox1);
    auto* vl = new QHBoxLayout(value);
    vl->setContentsMargins(0, 0, 0, 0);
    SearchStrEdt = new QLineEdit(value);
    SearchStrEdt->setObjectName(QStringLiteral("SearchStrEdt"));
    SearchStrEdt->setMinimumWidth(220);
    ListBox = new QComboBox(value);
    ListBox->setObjectName(QLatin1String(d.listName));
    ListBox->setEditable(d.listEditable);
    ListBox->setInsertPolicy(QComboBox::NoInsert);
    ListBox->setMinimumWidth(220);
    DTP1 = new QDateEdit(value);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    LblTo = new QLabel(QStringLiteral("至"), value);
    DTP2 = new QDateEdit(value);
    DTP2->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* e : {DTP1, DTP2}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SearchStrEdt, ListBox, DTP1, LblTo, DTP2})
        vl->addWidget(w);
    form->addRow(QStringLiteral("查询条件"), value);
    layout->addWidget(GroupBox1);

    SearchBtn = new QPushButton(QStringLiteral("查询(&S)"), this);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* b : {SearchBtn, CancelBtn})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SearchBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(TiaoJianCmb, &QComboBox::currentIndexChanged, this, &TManagerSearchDialog::TiaoJianCmbChange);
    connect(SearchBtn, &QPushButton::clicked, this, &TManagerSearchDialog::SearchBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    SearchStrEdt->installEventFilter(this);
    listKeys()->installEventFilter(this);
    SearchBtn->installEventFilter(this);
    CancelBtn->installEventFilter(this);
    FormShow();
    FixedDialog(this);
}

void TManagerSearchDialog::FormShow()
{
    Opt1->setChecked(true);
    DTP2->setDate(Clock::today());
    DTP1->setDate(Clock::today().addDays(-7));
    {
        const QSignalBlocker block(TiaoJianCmb);
        TiaoJianCmb->setCurrentIndex(-1);
    }
    SearchStrEdt->show();
    for (QWidget* w : std::initializer_list<QWidget*>{ListBox, DTP1, LblTo, DTP2})
        w->hide();
}

void TManagerSearchDialog::TiaoJianCmbChange()
{
    const int i = TiaoJianCmb->currentIndex();
    const Kind kind = i >= 0 && i < decl_.criteria.size() ? decl_.criteria[i].kind : Text;
    const bool dates = kind == Dates, list = kind == Names || kind == Choice;
    SearchStrEdt->setVisible(!dates && !list);
    ListBox->setVisible(list);
    DTP1->setVisible(dates);
    LblTo->setVisible(dates);
    DTP2->setVisible(dates);
    if (!list)
        return;
    const Criterion& c = decl_.criteria[i];
    ListBox->clear();
    if (kind == Choice || c.namesSql.isEmpty()) {
        ListBox->addItems(c.choices);
    } else {
        Guarded([&] {
            QSqlQuery q = Sql::exec(c.namesSql);
            while (q.next())
                ListBox->addItem(q.value(0).toString());
        });
    }
    ListBox->setCurrentIndex(-1);
    if (ListBox->isEditable())
        ListBox->setEditText(QString());
}

bool TManagerSearchDialog::BuildFilter(SearchFilter& f)
{
    const int i = TiaoJianCmb->currentIndex();
    if (i < 0 || i >= decl_.criteria.size()) {
        MessageBox(QStringLiteral("请选择查询依据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        TiaoJianCmb->setFocus();
        return false;
    }
    const Criterion& c = decl_.criteria[i];
    const bool exact = Opt2->isChecked();
    switch (c.kind) {
    case Goods: {
        const QString v = TrimBlanks(SearchStrEdt->text());
        if (!exact && v.isEmpty())
            return true;    // every document
        const TDocumentManager::Declaration& m = manager_->declaration();
        const QString column = goodsColumn(c.column);
        SearchFilter goods;
        goods.match(column, v, exact);
        const QString stamp = m.savedStamp.isEmpty() ? QString() : m.savedStamp + QStringLiteral(" <> '' and ");
        f.raw(QStringLiteral("%1 in (select %2 from %3 where %4(spmc, xhgg, ys) in (select pp, xh, ys from kcxx "
                             "where %5))")
                  .arg(m.key, m.lineKey, m.lines, stamp, goods.where()),
              goods.params());
        return true;
    }
    case Text:
        f.match(c.column, TrimBlanks(SearchStrEdt->text()), exact);
        return true;
    case Names:
        f.match(c.column, TrimBlanks(ListBox->currentText()), exact);
        return true;
    case Choice:
        f.equals(c.column, TrimBlanks(ListBox->currentText()));
        return true;
    case Dates:
        f.between(c.column, DateText(DTP1->date()), DateText(DTP2->date()));
        return true;
    }
    return true;
}

void TManagerSearchDialog::SearchBtnClick()
{
    SearchFilter f;
    if (!BuildFilter(f))
        return;
    if (manager_->Search(f))
        accept();
}

QWidget* TManagerSearchDialog::listKeys() const
{
    // An editable list takes the keys in its line edit.
    return ListBox->isEditable() ? static_cast<QWidget*>(ListBox->lineEdit()) : ListBox;
}

bool TManagerSearchDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == SearchStrEdt || watched == listKeys())) {
            SearchBtn->setFocus();
            return true;
        }
        // Enter on a button with the focus presses it, as the value's Enter leads there.
        if (enter && (watched == SearchBtn || watched == CancelBtn)) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
