/*
 * Goods search over kcxx on DM->AQR1: TSearchDialog runs kGoodsList narrowed by whatever
 * BuildFilter adds. Besides plain text fields, it has a category box that turns a recognised entry
 * into the category's name when focus leaves it. It also has a pair of dates that count as empty
 * at their minimum. BuildFilter refuses a half-given date range, then adds a condition for each
 * non-empty field, exact when Opt2 is checked and fuzzy otherwise.
 */
#include "Tfrmspzl_search.h"
#include "CategoryStore.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

Tfrmspzl_search* frmspzl_search = nullptr;

namespace {
const QString kGoodsList = QStringLiteral("select * from kcxx");
}

Tfrmspzl_search::Tfrmspzl_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQR1, kGoodsList, FuzzyExact)
{
    setObjectName(QStringLiteral("frmspzl_search"));
    setWindowTitle(QStringLiteral("商品资料查询"));
    WaitCursorWhileLoading = true;
    BtnExit->setText(QStringLiteral("取消(&C)"));
    BtnSearch->setDefault(true);
    // Both helpers add their widget to the base class's Fields form inside GroupBox1. The combo
    // boxes accept typing but never add the typed text as an item.
    auto line = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QLatin1String(name));
        Fields->addRow(label, e);
        return e;
    };
    auto combo = [&](const char* name, const QString& label) {
        auto* c = new QComboBox(GroupBox1);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        Fields->addRow(label, c);
        return c;
    };
    Edtspmc = line("Edtspmc", QStringLiteral("商品名称"));
    Edtpyjm = line("Edtpyjm", QStringLiteral("拼音简码"));
    Edtxhgg = line("Edtxhgg", QStringLiteral("型号规格"));
    Edtlb = combo("Edtlb", QStringLiteral("所属类别"));
    Edtlb->setToolTip(QStringLiteral("输入类别的拼音简码，软件自动识别。"));
    Edtys = combo("Edtys", QStringLiteral("颜　　色"));
    Edtcd = line("Edtcd", QStringLiteral("产　　地"));
    auto* dates = new QHBoxLayout;
    DT1 = new QDateEdit(GroupBox1);
    DT1->setObjectName(QStringLiteral("DT1"));
    DT2 = new QDateEdit(GroupBox1);
    DT2->setObjectName(QStringLiteral("DT2"));
    for (QDateEdit* d : {DT1, DT2}) {
        // The lowest date reads as empty: no date chosen yet.
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setSpecialValueText(QStringLiteral(" "));
        d->setCalendarPopup(true);
        d->setDate(d->minimumDate());
    }
    dates->addWidget(DT1);
    dates->addWidget(new QLabel(QStringLiteral("到"), GroupBox1));
    dates->addWidget(DT2);
    Fields->addRow(QStringLiteral("最近进货日期"), dates);
    Edtlb->installEventFilter(this);   // the box, not its edit, sees the focus leave
    Guarded([&] {
        FillCombo(Edtys, Sql::InEntryOrder(QStringLiteral("select ys from ys")));
        Edtlb->addItems(CategoryStore::goodsCategoryNames());
        // Cleared so the category box starts empty rather than showing the first name.
        Edtlb->setEditText(QString());
    });
}

bool Tfrmspzl_search::eventFilter(QObject* watched, QEvent* e)
{
    // LeavesComboBox picks out Edtlb losing focus. Every event still goes on to the base filter.
    if (LeavesComboBox(Edtlb, watched, e))
        EdtlbExit();
    return TSearchDialog::eventFilter(watched, e);
}

void Tfrmspzl_search::EdtlbExit()
{
    Guarded([&] {
        // When recognise finds nothing, the typed text stays. BuildFilter later looks it up by
        // name.
        if (auto c = CategoryStore::recognise(Edtlb->currentText()))
            Edtlb->setEditText(c->lb_name);
    });
}

bool Tfrmspzl_search::BuildFilter(SearchFilter& f)
{
    const bool exact = Opt2->isChecked();
    const bool from = DT1->date() != DT1->minimumDate();
    const bool to = DT2->date() != DT2->minimumDate();
    // Only one date set is refused: a start with a blank end gives from true and to false, so no
    // search runs. Both blank adds no date condition.
    if (from != to) {
        MessageBox(QStringLiteral("最近进货日期起始或结束日期不能为空！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return false;
    }
    auto add = [&](const QString& column, const QString& text) {
        const QString t = TrimBlanks(text);
        if (!t.isEmpty())
            f.match(column, t, exact);
    };
    add(QStringLiteral("pp"), Edtspmc->text());
    add(QStringLiteral("pyjm"), Edtpyjm->text());
    add(QStringLiteral("xh"), Edtxhgg->text());
    const QString category = TrimBlanks(Edtlb->currentText());
    if (!category.isEmpty()) {
        auto c = CategoryStore::byName(category);
        // A name that byName does not find still adds lbid = 0 rather than dropping the condition,
        // so only rows with lbid 0 can match.
        f.equals(QStringLiteral("lbid"), c ? c->id : 0);
    }
    add(QStringLiteral("ys"), Edtys->currentText());
    add(QStringLiteral("cd"), Edtcd->text());
    if (from)
        f.between(QStringLiteral("zjjhrq"), DateText(DT1->date()), DateText(DT2->date()));
    return true;
}
