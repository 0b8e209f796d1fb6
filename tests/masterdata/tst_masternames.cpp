// The names master records are known by, as every entry and quick-add dialog
// takes them: blanks only (full-width ones too) are no name, control characters
// are refused, the edits are limited, and a change of letter case only is a
// rename of the row itself, never a duplicate of it.
#include "CategoryStore.h"
#include "MasterForms.h"
#include "MasterName.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmaddckxx.h"
#include "Tfrmaddghs.h"
#include "Tfrmaddkhxx.h"
#include "Tfrmaddygxx.h"
#include "Tfrmckxx_add.h"
#include "Tfrmghsxx_add.h"
#include "Tfrmjldw_add.h"
#include "Tfrmkhxx_add.h"
#include "Tfrmspzl_add.h"
#include "Tfrmspzl_lb_add.h"
#include "Tfrmwxgzlx_add.h"
#include "Tfrmygxx_add.h"
#include "Tfrmyssz_add.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
// Pairs the table a dialog saves into with the column that holds the row's name, as master()
// returns them.
struct Master {
    QString table, key;
};

// Suffix matches let each quick-add label share its entry dialog's table, e.g. "quick staff" ends
// with "staff" and gives {"ygxx", "xm"}. Any label matched by none of the tests falls through to
// splb/lb_name, which among kAllDialogs is only "category".
Master master(const QString& dialog)
{
    if (dialog == "colour") return {"ys", "ys"};
    if (dialog == "unit") return {"jldw", "dwmc"};
    if (dialog == "fault") return {"wxgzlx", "gzmc"};
    if (dialog.endsWith("warehouse")) return {"ckxx", "ckmc"};
    if (dialog.endsWith("staff")) return {"ygxx", "xm"};
    if (dialog.endsWith("customer")) return {"khxx", "khmc"};
    if (dialog.endsWith("supplier")) return {"ghsxx", "ghsmc"};
    if (dialog == "goods") return {"kcxx", "pp"};
    return {"splb", "lb_name"};
}

// Two rows named "abc店" and "xyz" in every master table.
void fixture()
{
    // Every name goes into every table, so each master has the same two rows in the same rowid
    // order, which keys() relies on when it expects "abc店|xyz".
    for (const char* n : {"abc店", "xyz"}) {
        const QString name = QString::fromUtf8(n);
        // Inserting one value with no column list only works while each of these tables has a
        // single column.
        for (const char* t : {"ys", "jldw", "wxgzlx"})
            TestWorld::exec(QStringLiteral("insert into %1 values (?)").arg(QLatin1String(t)), {name});
        TestWorld::exec("insert into ckxx (ckmc) values (?)", {name});
        // The staff numbers differ per row ("001" for "abc店", "002" for "xyz"), and open() gives
        // added staff "003", so no test trips over a taken gh.
        TestWorld::exec("insert into ygxx (gh, xm) values (?, ?)", {name == "xyz" ? "002" : "001", name});
        TestWorld::exec("insert into khxx (khmc) values (?)", {name});
        TestWorld::exec("insert into ghsxx (ghsmc) values (?)", {name});
        CategoryStore::add(CategoryStore::RootName, {0, name, "", 0, {}, {}, {}});
        TestWorld::exec("insert into kcxx (pp, lbid) values (?, 3)", {name});
    }
}

// Opens the list of the master on its row named current (DM->AQRTemp6 for the
// value lists, DM->AQR1 for the others), as the list window does.
TADOQuery* openList(const QString& dialog, const QString& current)
{
    const Master m = master(dialog);
    // The value-list tables read through a different shared query than the others, so each dialog
    // finds the list it expects already open.
    const bool values = m.table == "ys" || m.table == "jldw" || m.table == "wxgzlx";
    TADOQuery* q = values ? DM->AQRTemp6 : DM->AQR1;
    q->setSQL(QStringLiteral("select * from ") + m.table);
    q->Open();
    // An add opens the list without locating, so the cursor stays where Open leaves it.
    if (!current.isEmpty())
        LocateRow(q, m.key, current);
    return q;
}

// The dialog for adding (current empty) or modifying the row named current,
// its name edit, and what fills the other fields a save needs.
struct Opened {
    // Owns the dialog, which is destroyed when the Opened goes out of scope; name and save point
    // into it and must not be used after that.
    std::unique_ptr<QDialog> dialog;
    QLineEdit* name = nullptr;
    QPushButton* save = nullptr;
};

// The list is opened and positioned before the dialog is built, so dialogs given it as List read
// the current row from it. Each branch fills only what a save needs besides the name: a staff
// number on add, a category for goods, the root name and three zero fields for categories.
Opened open(const QString& dialog, const QString& current)
{
    const bool add = current.isEmpty();
    TADOQuery* list = openList(dialog, current);
    Opened o;
    if (dialog == "colour") {
        auto* d = new Tfrmyssz_add(add);
        o = {std::unique_ptr<QDialog>(d), d->EdtYs, d->BtnSave};
    } else if (dialog == "unit") {
        auto* d = new Tfrmjldw_add(add);
        o = {std::unique_ptr<QDialog>(d), d->Edtjldw, d->BtnSave};
    } else if (dialog == "fault") {
        auto* d = new Tfrmwxgzlx_add(add);
        o = {std::unique_ptr<QDialog>(d), d->Edtgzmc, d->BtnSave};
    } else if (dialog == "warehouse") {
        auto* d = new Tfrmckxx_add(add);
        o = {std::unique_ptr<QDialog>(d), d->Edtckmc, d->BtnSave};
    } else if (dialog == "staff") {
        auto* d = new Tfrmygxx_add(add);
        // "003" is set only on add; a modify keeps whatever the dialog loads for the row.
        if (add)
            d->Edtgh->setText("003");
        o = {std::unique_ptr<QDialog>(d), d->Edtname, d->BtnSave};
    } else if (dialog == "customer" || dialog == "supplier") {
        TPartnerEntryDialog* d;
        if (dialog == "customer") {
            d = new Tfrmkhxx_add(add);
        } else {
            d = new Tfrmghsxx_add(add);
        }
        d->List = list;
        // FormShow is called directly because open() never shows the dialog.
        d->FormShow();
        o = {std::unique_ptr<QDialog>(d), d->Edtkhmc, d->BtnSave};
    } else if (dialog == "goods") {
        auto* d = new Tfrmspzl_add(add);
        d->List = list;
        if (add) {
            d->PrefillCategory("abc店");
        } else {
            // Loads the goods row by its name, with the other two fields empty.
            d->LoadGoods({current, QString(""), QString("")});
        }
        o = {std::unique_ptr<QDialog>(d), d->Edtspmc, d->BtnSave};
    } else if (dialog == "category") {
        auto* d = new Tfrmspzl_lb_add(add);
        d->Lbllbname->setText(CategoryStore::RootName);
        for (QLineEdit* e : {d->Edtgdtcje, d->Edtsjtcl, d->Edtlrtcl})
            e->setText("0");
        if (!add) {
            // OldName is set before the name is shown, so a save can tell which row is being
            // renamed.
            d->OldName = current;
            ShowName(d->Edtsplb, current);
        }
        o = {std::unique_ptr<QDialog>(d), d->Edtsplb, d->BtnSave};
    } else if (dialog == "quick warehouse") {
        auto* d = new Tfrmaddckxx;
        o = {std::unique_ptr<QDialog>(d), d->Edtckmc, d->BtnSave};
    } else if (dialog == "quick staff") {
        auto* d = new Tfrmaddygxx;
        d->Edtgh->setText("003");
        o = {std::unique_ptr<QDialog>(d), d->Edtname, d->BtnSave};
    } else if (dialog == "quick customer") {
        auto* d = new Tfrmaddkhxx;
        o = {std::unique_ptr<QDialog>(d), d->Edtkhmc, d->BtnSave};
    } else {
        auto* d = new Tfrmaddghs;
        o = {std::unique_ptr<QDialog>(d), d->Edtkhmc, d->BtnSave};
    }
    return o;
}

// The names of the master's rows in table order (categories: below the two fixed ones).
QString keys(const QString& dialog)
{
    const Master m = master(dialog);
    // Rows with id 1 and 2 are left out, so only the two fixture categories are compared. The
    // names are joined by '|' in rowid order; right after fixture() this gives "abc店|xyz", and a
    // rename in place keeps the same position.
    const QString where = m.table == "splb" ? QStringLiteral(" where id > 2") : QString();
    return TestWorld::scalar(QStringLiteral("select group_concat(%1, '|') from (select %1 from %2%3 order by rowid)")
                                 .arg(m.key, m.table, where))
        .toString();
}

// The thirteen labels master() and open() both understand; the entry and quick-add variants share
// tables.
const QStringList kAllDialogs = {"colour", "unit", "fault", "warehouse", "staff", "customer", "supplier", "goods",
                                 "category", "quick warehouse", "quick staff", "quick customer", "quick supplier"};
}

class TestMasterNames : public QObject {
    Q_OBJECT
private slots:
    // Builds two rows per dialog: blanks alone, mixing full-width and ordinary spaces, expect the
    // empty-name message, and a tab inside expects the field label followed by the
    // control-character text. Two extra rows cover a line break and a NUL, giving 28 rows in all.
    void blankOrControlNamesAreRefused_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        const QMap<QString, QPair<QString, QString>> texts = {
            {"colour", {"请填写颜色信息！", "颜色名称"}},
            {"unit", {"请填写计量单位信息！", "单位名称"}},
            {"fault", {"请填写故障类型名称！", "故障名称"}},
            {"warehouse", {"请填写仓库名称信息！", "仓库名称"}},
            {"staff", {"请填写员工的姓名！", "姓名"}},
            {"customer", {"请填写客户名称信息！", "客户名称"}},
            {"supplier", {"请填写供货商名称信息！", "供货商名称"}},
            {"goods", {"商品名称不能为空！", "商品名称"}},
            {"category", {"请填写商品类别名称！", "类别名称"}},
            {"quick warehouse", {"请填写仓库名称信息！", "仓库名称"}},
            {"quick staff", {"请填写员工的姓名！", "姓名"}},
            {"quick customer", {"请填写客户名称信息！", "客户名称"}},
            {"quick supplier", {"请填写供货商名称信息！", "供货商名称"}},
        };
        const QString control = "不能含有换行、制表符等控制字符！请检查。";
        for (const QString& d : kAllDialogs) {
            QTest::addRow("%s, full-width blanks", qPrintable(d)) << d << "　 　" << texts[d].first;
            QTest::addRow("%s, tab inside", qPrintable(d)) << d << "诺基亚\tN73" << texts[d].second + control;
        }
        QTest::newRow("customer, line break inside") << "customer" << "老王\n店" << "客户名称" + control;
        // The NUL is appended as a QChar because inside a char literal it would end the string.
        QTest::newRow("goods, NUL inside") << "goods" << QString("N73") + QChar(0) + "x" << "商品名称" + control;
    }
    void blankOrControlNamesAreRefused()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        TestWorld w;
        fixture();
        const QString before = keys(dialog);
        Opened o = open(dialog, QString());
        o.name->setText(typed);
        // Checks that the edit kept the text exactly as typed, so any refusal comes from the save
        // and not from the edit itself.
        QCOMPARE(o.name->text(), typed);
        o.save->click();
        // Exactly one message is expected, so a second warning or a success notice would also fail
        // the row.
        QCOMPARE(w.messages.texts(), QStringList{text});
        // The table's names must be unchanged, so a refused save writes nothing.
        QCOMPARE(keys(dialog), before);
    }

    void nameEditsAreLimited()
    {
        TestWorld w;
        fixture();
        for (const QString& d : kAllDialogs) {
            Opened o = open(d, QString());
            // Every dialog in kAllDialogs is checked, both the entry and the quick-add ones.
            QVERIFY2(o.name->maxLength() == MasterName::MaxLength, qPrintable(d));
        }
        // A name stored longer than the limit is shown whole and kept as it is.
        const QString longName = QString(60, QChar(u'长'));
        TestWorld::exec("insert into khxx (khmc) values (?)", {longName});
        Opened o = open("customer", longName);
        QCOMPARE(o.name->text(), longName);
        // Saving without an edit must succeed and leave exactly one row with the 60-character
        // name, so neither a shortened copy nor a second row is written.
        o.save->click();
        QCOMPARE(w.messages.lastText(), QString("该客户信息资料修改成功！"));
        QCOMPARE(TestWorld::count("khxx", "khmc = ?", {longName}), 1);
    }

    // Modifying a master to its own name in other letter case renames it; the
    // name of another row in other letter case stays a duplicate.
    void caseOnlyRenameIsNoDuplicate_data()
    {
        // Only the entry dialogs appear here because the test modifies an existing row; the staff
        // message quotes the typed name "XYZ".
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("duplicate");
        QTest::newRow("colour") << "colour" << "所修改的颜色名称重复！";
        QTest::newRow("unit") << "unit" << "所修改的计量单位名称重复！";
        QTest::newRow("fault type") << "fault" << "故障类型名称重复！请检查。";
        QTest::newRow("warehouse") << "warehouse" << "仓库名称重复，请检查！";
        QTest::newRow("staff") << "staff" << "员工姓名【XYZ】有重复，可能会影响到该员工计算提成金额，请区分一下！";
        QTest::newRow("customer") << "customer" << "客户名称重复，请检查！";
        QTest::newRow("supplier") << "supplier" << "供货商名称重复，请检查！";
        QTest::newRow("goods") << "goods" << "该商品名称信息已存在！请重新输入。";
        QTest::newRow("category") << "category" << "所填写的商品类别已经存在！请检查。";
    }
    // First renames "abc店" to "XYZ", which differs from the other row's "xyz" only in case, and
    // expects the duplicate message with both rows untouched. The braces destroy that dialog
    // before a second one opens on the same row.
    void caseOnlyRenameIsNoDuplicate()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, duplicate);
        TestWorld w;
        fixture();
        {
            Opened o = open(dialog, "abc店");
            o.name->setText("XYZ");
            o.save->click();
            QCOMPARE(w.messages.texts(), QStringList{duplicate});
            QCOMPARE(keys(dialog), QString("abc店|xyz"));
        }
        // Clears the first attempt's messages so only the second save's messages are checked.
        w.messages.shown.clear();
        Opened o = open(dialog, "abc店");
        o.name->setText("ABC店");
        o.save->click();
        // Only the absence of the duplicate message is required; other messages may appear.
        QVERIFY2(!w.messages.texts().contains(duplicate), qPrintable(w.messages.texts().join('|')));
        // "ABC店" keeps its place ahead of "xyz", so the row was renamed in place rather than
        // added.
        QCOMPARE(keys(dialog), QString("ABC店|xyz"));
    }
};

QTEST_MAIN(TestMasterNames)
#include "tst_masternames.moc"
