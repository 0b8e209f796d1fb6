// The colour, unit, fault-type, warehouse and staff lists: their dialogs'
// checks and saves, delete guards, searches and the list windows' wiring.
#include "GridPrinter.h"
#include "MnemonicCode.h"
#include "Money.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmckxx.h"
#include "Tfrmckxx_add.h"
#include "Tfrmckxx_search.h"
#include "Tfrmjldw.h"
#include "Tfrmjldw_add.h"
#include "Tfrmjldw_search.h"
#include "Tfrmwxgzlx.h"
#include "Tfrmwxgzlx_add.h"
#include "Tfrmwxgzlx_search.h"
#include "Tfrmygxx.h"
#include "Tfrmygxx_add.h"
#include "Tfrmygxx_search.h"
#include "Tfrmyssz.h"
#include "Tfrmyssz_add.h"
#include "Tfrmyssz_search.h"
#include "share.h"
#include "yldata.h"
#include <QtTest>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {
// Puts two rows into each list table; 李四's entry date is the date that the add dialog starts with
// and that the same-day staff search finds.
void fixture()
{
    for (const char* v : {"红色", "蓝色"})
        TestWorld::exec("insert into ys (ys) values (?)", {QString::fromUtf8(v)});
    for (const char* v : {"台", "个"})
        TestWorld::exec("insert into jldw (dwmc) values (?)", {QString::fromUtf8(v)});
    for (const char* v : {"不开机", "屏碎"})
        TestWorld::exec("insert into wxgzlx (gzmc) values (?)", {QString::fromUtf8(v)});
    TestWorld::exec("insert into ckxx (ckmc, pyjm, fzr, lxdh) values ('总仓', 'zc', '王五', '0755001')");
    TestWorld::exec("insert into ckxx (ckmc, pyjm, fzr, lxdh) values ('分仓', 'fc', '赵六', '0755002')");
    TestWorld::exec("insert into ygxx (gh, xm, xb, zw, rzrq, jbgz) values ('001', '张三', '男', '店长', '2025-03-01', 3000)");
    TestWorld::exec("insert into ygxx (gh, xm, xb, zw, rzrq, jbgz) values ('002', '李四', '女', '营业员', '2026-01-20', 2000)");
}

// A list window of each kind, opened on its list, with its table and key column.
struct Kind {
    QString table, key;
    std::function<TListWindow*()> window;
};
// Any string other than the four named kinds selects the staff list.
Kind kind(const QString& k)
{
    if (k == "colour") return {"ys", "ys", [] { return new Tfrmyssz; }};
    if (k == "unit") return {"jldw", "dwmc", [] { return new Tfrmjldw; }};
    if (k == "fault") return {"wxgzlx", "gzmc", [] { return new Tfrmwxgzlx; }};
    if (k == "warehouse") return {"ckxx", "ckmc", [] { return new Tfrmckxx; }};
    return {"ygxx", "xm", [] { return new Tfrmygxx; }};
}

// Calls FormShow without showing the window, so the list query is opened; LocateRow then makes the
// given key the current row that the modify dialogs edit.
std::unique_ptr<TListWindow> openList(const QString& k, const QString& current = QString())
{
    std::unique_ptr<TListWindow> w(kind(k).window());
    w->FormShow();
    if (!current.isEmpty())
        LocateRow(w->ListQuery(), kind(k).key, current);
    return w;
}

// Types value into the kind's entry dialog (add, or modify of the list's
// current row) and saves; returns whether the dialog closed.
bool saveValue(const QString& k, bool add, const QString& value, const QString& name2 = QString())
{
    if (k == "colour") {
        // The dialog's add flag picks add or modify of the list's current row; result() is
        // Accepted only when the save closed the dialog.
        Tfrmyssz_add d(add);
        d.EdtYs->setText(value);
        d.BtnSave->click();
        return d.result() == QDialog::Accepted;
    }
    if (k == "unit") {
        Tfrmjldw_add d(add);
        d.Edtjldw->setText(value);
        d.BtnSave->click();
        return d.result() == QDialog::Accepted;
    }
    if (k == "fault") {
        Tfrmwxgzlx_add d(add);
        d.Edtgzmc->setText(value);
        d.BtnSave->click();
        return d.result() == QDialog::Accepted;
    }
    if (k == "warehouse") {
        Tfrmckxx_add d(add);
        d.Edtckmc->setText(value);
        d.BtnSave->click();
        return d.result() == QDialog::Accepted;
    }
    // Staff takes the typed value as the staff number and name2 as the name.
    Tfrmygxx_add d(add);
    d.Edtgh->setText(value);
    d.Edtname->setText(name2);
    d.BtnSave->click();
    return d.result() == QDialog::Accepted;
}
}

class TestMasterLists : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Clears the print-preview hook after each test, so a hook capturing a finished test's
        // locals is never called.
        GridPrinter::setPreviewHook({});
    }

    void duplicatesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("typed2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");
        // Colour, unit, fault and warehouse names are compared after trimming, and a modify may
        // not take another row's name; each kind has its own text, title and flags value.
        QTest::newRow("colour add, blanks") << "colour" << true << "" << " 红色 " << "" << "添加的颜色名称重复！" << "提醒" << 64;
        QTest::newRow("colour add, letter case") << "colour" << true << "" << "红色" << "" << "添加的颜色名称重复！" << "提醒" << 64;
        QTest::newRow("colour modify") << "colour" << false << "蓝色" << "红色" << "" << "所修改的颜色名称重复！" << "提醒" << 64;
        QTest::newRow("unit add") << "unit" << true << "" << "台" << "" << "添加的计量单位名称重复！" << "提醒" << 64;
        QTest::newRow("unit modify") << "unit" << false << "个" << "台 " << "" << "所修改的计量单位名称重复！" << "提醒" << 64;
        QTest::newRow("fault add") << "fault" << true << "" << "屏碎" << "" << "故障类型名称重复！请检查。" << "提示" << 16;
        QTest::newRow("fault modify") << "fault" << false << "不开机" << "屏碎" << "" << "故障类型名称重复！请检查。" << "提示" << 16;
        QTest::newRow("warehouse add") << "warehouse" << true << "" << "总仓" << "" << "仓库名称重复，请检查！" << "提示" << 16;
        QTest::newRow("warehouse modify") << "warehouse" << false << "分仓" << "总仓" << "" << "仓库名称重复，请检查！" << "提示" << 16;
        // Staff refuses a taken number first, and also a taken name under its own title, even when
        // the number is new or the row being modified keeps its own.
        QTest::newRow("staff number add") << "staff" << true << "" << "001" << "王五" << "员工的工号重复，请检查！" << "提示" << 16;
        QTest::newRow("staff name add") << "staff" << true << "" << "003" << "张三"
            << "员工姓名【张三】有重复，可能会影响到该员工计算提成金额，请区分一下！" << "姓名重复" << 16;
        QTest::newRow("staff number modify") << "staff" << false << "李四" << "001" << "李四" << "员工的工号重复，请检查！" << "提示" << 16;
        QTest::newRow("staff name modify") << "staff" << false << "李四" << "002" << "张三"
            << "员工姓名【张三】有重复，可能会影响到该员工计算提成金额，请区分一下！" << "姓名重复" << 16;
    }
    void duplicatesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(bool, add);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(QString, typed2);
        TestWorld w;
        fixture();
        auto list = openList(kind, current);
        const QString table = ::kind(kind).table;
        // The key column joined over all rows catches any insert or change a refused save might
        // still make.
        const QString before = TestWorld::scalar("select group_concat(" + ::kind(kind).key + ") from " + table).toString();
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, flags);
        // Exactly one message is shown, with the row's title and flags.
        QVERIFY(!saveValue(kind, add, typed, typed2));
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, title);
        QCOMPARE(w.messages.shown[0].flags, flags);
        QCOMPARE(TestWorld::scalar("select group_concat(" + ::kind(kind).key + ") from " + table).toString(), before);
    }

    void addAndModifySave_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("texts");
        // Colour, unit and warehouse adds stay open for the next entry while the fault add closes;
        // every modify closes; only the warehouse saves report success.
        QTest::newRow("colour add stays open") << "colour" << true << "" << "  绿色 " << "绿色" << false << QStringList{};
        QTest::newRow("colour modify closes") << "colour" << false << "蓝色" << "天蓝" << "天蓝" << true << QStringList{};
        QTest::newRow("colour to itself") << "colour" << false << "蓝色" << "蓝色  " << "蓝色" << true << QStringList{};
        QTest::newRow("unit add stays open") << "unit" << true << "" << "部" << "部" << false << QStringList{};
        QTest::newRow("fault add closes") << "fault" << true << "" << " 进水 " << "进水" << true << QStringList{};
        QTest::newRow("fault modify closes") << "fault" << false << "屏碎" << "屏幕碎裂" << "屏幕碎裂" << true << QStringList{};
        QTest::newRow("warehouse add stays open") << "warehouse" << true << "" << " 三号仓 " << "三号仓" << false
                                                  << QStringList{"仓库〖三号仓〗信息录入成功！"};
        QTest::newRow("warehouse modify closes") << "warehouse" << false << "分仓" << "二号仓" << "二号仓" << true
                                                 << QStringList{"该仓库资料修改成功！"};
        QTest::newRow("warehouse name unchanged") << "warehouse" << false << "分仓" << "分仓" << "分仓" << true
                                                  << QStringList{"该仓库资料修改成功！"};
        // The 'red' row inserted below lets a change of letter case alone be saved as a modify of
        // the same row.
        QTest::newRow("colour letter case only") << "colour" << false << "red" << "Red" << "Red" << true << QStringList{};
    }
    void addAndModifySave()
    {
        QFETCH(QString, kind);
        QFETCH(bool, add);
        QFETCH(QString, current);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, closes);
        QFETCH(QStringList, texts);
        TestWorld w;
        fixture();
        TestWorld::exec("insert into ys (ys) values ('red')");
        auto list = openList(kind, current);
        const Kind k = ::kind(kind);
        const qint64 rows = TestWorld::count(k.table);
        QCOMPARE(saveValue(kind, add, typed), closes);
        QCOMPARE(w.messages.texts(), texts);
        // An add writes exactly one row and a modify none; the stored value is trimmed.
        QCOMPARE(TestWorld::count(k.table), rows + (add ? 1 : 0));
        QCOMPARE(TestWorld::scalar("select " + k.key + " from " + k.table + " where " + k.key + " = ?", {stored}).toString(),
                 stored);
        // When the name really changed (ignoring case), the old key must be gone.
        if (!add && stored.compare(current, Qt::CaseInsensitive) != 0)
            QCOMPARE(TestWorld::count(k.table, k.key + " = ?", {current}), 0);
        // the list shows the row at once, as its current row
        QCOMPARE(list->ListQuery()->FieldByName(k.key).toString(), stored);
        // The list is requeried to the new row count.
        QCOMPARE(list->ListQuery()->RecordCount(), int(rows + (add ? 1 : 0)));
    }

    void addedDialogIsEmptiedForTheNext()
    {
        TestWorld w;
        fixture();
        auto list = openList("staff");
        Tfrmygxx_add d(true);
        QCOMPARE(d.windowTitle(), QStringLiteral("新增员工资料"));
        // Add starts with the fixture's later entry date and a pay of "0".
        QCOMPARE(d.DTDate->date(), QDate(2026, 1, 20));
        QCOMPARE(d.Edtjbgz->text(), QStringLiteral("0"));
        // Blank-padded number and name, an emptied allowance, and an address holding a quote and a
        // percent sign.
        d.Edtgh->setText(" 003 ");
        d.Edtname->setText(" 王五 ");
        d.Edtsex->setEditText("女");
        d.Edtzhiwu->setText("营业员");
        d.Edtphone->setText("013800138000");
        d.DTDate->setDate(QDate(2026, 1, 5));
        d.Edtjbgz->setText("2500.5");
        d.Edtbtgz->setText("");
        d.Edtsfz->setText("44030119900101001X");
        d.Edtzz->setText("深圳 'A' 路 100%");
        d.BtnSave->click();
        QCOMPARE(w.messages.texts(), QStringList{"员工〖王五〗资料录入成功！"});
        // 0 means the dialog is still open, ready for the next entry.
        QCOMPARE(d.result(), 0);
        // Number and name are trimmed, the empty allowance is stored as 0.0, and the address is
        // stored literally.
        QCOMPARE(TestWorld::scalar("select xm || '|' || xb || '|' || lxdh || '|' || rzrq || '|' || jbgz || '|' || btgz "
                                   "|| '|' || zz from ygxx where gh = '003'").toString(),
                 QStringLiteral("王五|女|013800138000|2026-01-05|2500.5|0.0|深圳 'A' 路 100%"));
        // After the save the text fields are emptied and the pay goes back to "0", while sex and
        // date are kept.
        for (QLineEdit* e : {d.Edtgh, d.Edtname, d.Edtpyjm, d.Edtsfz, d.Edtzhiwu, d.Edtphone, d.Edtzz})
            QVERIFY(e->text().isEmpty());
        QCOMPARE(d.Edtjbgz->text(), QStringLiteral("0"));
        QCOMPARE(d.Edtsex->currentText(), QStringLiteral("女"));   // kept for the next one
        QCOMPARE(d.DTDate->date(), QDate(2026, 1, 5));
        // The list moves its current row to the new staff row.
        QCOMPARE(list->ListQuery()->FieldByName("gh").toString(), QStringLiteral("003"));
    }

    void staffModifyFillsAndSavesEveryField()
    {
        TestWorld w;
        fixture();
        auto list = openList("staff", "张三");
        Tfrmygxx_add d(false);
        QCOMPARE(d.windowTitle(), QStringLiteral("修改员工资料"));
        QCOMPARE(d.Edtname->text(), QStringLiteral("张三"));
        QCOMPARE(d.DTDate->date(), QDate(2025, 3, 1));
        QCOMPARE(d.Edtjbgz->text(), QStringLiteral("3000"));
        // Opening for modify records the row's number and name in these globals.
        QCOMPARE(OldMasterKey, QStringLiteral("001"));
        QCOMPARE(OldStaffName, QStringLiteral("张三"));
        d.Edtgh->setText("009");
        d.Edtname->setText("张三丰");
        d.Edtzhiwu->setText("经理");
        d.Edtjbgz->setText("3200");
        d.BtnSave->click();
        QCOMPARE(w.messages.texts(), QStringList{"该员工资料修改成功！"});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Number, post and pay all change in the one saved row, while the row count stays at two.
        QCOMPARE(TestWorld::scalar("select gh || '|' || zw || '|' || jbgz from ygxx where xm = '张三丰'").toString(),
                 QStringLiteral("009|经理|3200.0"));
        QCOMPARE(TestWorld::count("ygxx"), 2);
        // Grid column 9 shows the current row's pay with a currency sign and two decimals.
        QCOMPARE(list->DBGridEh1->DisplayText(list->DBGridEh1->CurrentViewRow(), 9), QStringLiteral("￥3200.00"));
    }

    void modifyFailureRollsBackAndKeepsDialogOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("warehouse") << "warehouse";
        QTest::newRow("staff") << "staff";
    }
    void modifyFailureRollsBackAndKeepsDialogOpen()
    {
        QFETCH(QString, kind);
        TestWorld w;
        fixture();
        const Kind k = ::kind(kind);
        // A failing statement after the master row's update stands for a failing
        // rename statement: the row's update must be undone with it.
        TestWorld::exec("create table failing (x)");
        TestWorld::exec("create trigger fail_after after update on " + k.table +
                        " begin insert into failing values (raise(abort, '磁盘已满')); end");
        auto list = openList(kind, kind == "staff" ? "李四" : "分仓");
        // Staff keeps number 002 but takes the name 新名; the warehouse is renamed 新仓.
        QVERIFY(!saveValue(kind, false, kind == "staff" ? "002" : "新仓", "新名"));
        // Exactly one message, and it carries the database error text.
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown[0].text.contains("磁盘已满"));
        // Neither new name is stored, and the list stays on the old row.
        QCOMPARE(TestWorld::count(k.table, k.key + " in ('新仓', '新名')"), 0);
        QCOMPARE(list->ListQuery()->FieldByName(k.key).toString(), kind == "staff" ? "李四" : "分仓");
    }

    void renameGoesIntoTheBooksInOneTransaction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("documentFails");
        QTest::newRow("warehouse") << "warehouse" << false;
        QTest::newRow("warehouse, a document fails") << "warehouse" << true;
        QTest::newRow("staff") << "staff" << false;
        QTest::newRow("staff, a document fails") << "staff" << true;
    }
    void renameGoesIntoTheBooksInOneTransaction()
    {
        QFETCH(QString, kind);
        QFETCH(bool, documentFails);
        TestWorld w;
        fixture();
        const bool staff = kind == "staff";
        // An rkd row names the old name in jsr or shck, the column a rename must also rewrite.
        TestWorld::exec(staff ? "insert into rkd (rkid, jsr) values ('RK1', '李四')"
                              : "insert into rkd (rkid, shck) values ('RK1', '分仓')");
        if (documentFails)
            TestWorld::exec("create trigger fail_doc before update on rkd begin select raise(abort, '单据表被锁定'); end");
        const Kind k = ::kind(kind);
        auto list = openList(kind, staff ? "李四" : "分仓");
        // For example, staff 李四 becomes 李小四: on success ygxx and rkd both show 李小四; on failure
        // both keep 李四 and the dialog stays open.
        const bool closed = saveValue(kind, false, staff ? "002" : "二号仓", "李小四");
        const QString newName = staff ? "李小四" : "二号仓";
        const QString oldName = staff ? "李四" : "分仓";
        const QString docColumn = staff ? "jsr" : "shck";
        QCOMPARE(closed, !documentFails);
        QCOMPARE(TestWorld::count(k.table, k.key + " = ?", {documentFails ? oldName : newName}), 1);
        QCOMPARE(TestWorld::scalar("select " + docColumn + " from rkd").toString(), documentFails ? oldName : newName);
        if (documentFails)
            QVERIFY(w.messages.lastText().contains("单据表被锁定"));
    }

    void deleteGuards_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("refusal");
        // A stock row blocks a warehouse delete even with quantity 0, but one named only by rkd
        // does not.
        QTest::newRow("warehouse with a stock row of 0")
            << "warehouse" << "总仓" << "insert into sprkinfo (spmc, ck, rksl) values ('A', '总仓', 0)"
            << "该仓库还存有商品，暂时不能删除！";
        QTest::newRow("warehouse named by documents only")
            << "warehouse" << "总仓" << "insert into rkd (rkid, shck) values ('RK1', '总仓')" << "";
        // Staff named in spzhd or in either summary table is blocked; repair orders alone do not
        // block.
        QTest::newRow("staff in the goods journal")
            << "staff" << "张三" << "insert into spzhd (jsr) values ('张三')" << "该员工已参与过业务，暂时不能删除！";
        QTest::newRow("staff in a supplier protection summary")
            << "staff" << "张三" << "insert into ghsjbfldtemp (jsr) values ('张三')" << "该员工已参与过业务，暂时不能删除！";
        QTest::newRow("staff in a customer rebate summary")
            << "staff" << "张三" << "insert into khjbfldtemp (jsr) values ('张三')" << "该员工已参与过业务，暂时不能删除！";
        QTest::newRow("staff with repair orders only")
            << "staff" << "张三" << "insert into wxd (wxdh, sxjsr) values ('WX1', '张三')" << "";
        // A colour used by kcxx rows and a fault type are deleted freely.
        QTest::newRow("colour used by goods")
            << "colour" << "红色" << "insert into kcxx (pp, ys) values ('A1', '红色')" << "";
        QTest::newRow("fault type") << "fault" << "屏碎" << "" << "";
    }
    void deleteGuards()
    {
        QFETCH(QString, kind);
        QFETCH(QString, current);
        QFETCH(QString, setup);
        QFETCH(QString, refusal);
        TestWorld w;
        fixture();
        if (!setup.isEmpty())
            TestWorld::exec(setup);
        const Kind k = ::kind(kind);
        auto list = openList(kind, current);
        const int rows = list->ListQuery()->RecordCount();
        // The click is the same one a user makes, so the whole guard and confirm path runs.
        list->TBtnDelete->click();
        if (!refusal.isEmpty()) {
            QCOMPARE(w.messages.texts(), QStringList{refusal});
            QCOMPARE(w.messages.shown[0].title, QStringLiteral("删除错误"));
            QCOMPARE(w.messages.shown[0].flags, 16);
            // A refusal shows one error message and keeps the row.
            QCOMPARE(TestWorld::count(k.table, k.key + " = ?", {current}), 1);
            return;
        }
        // With no answer queued the single confirmation still goes through, and the row is
        // deleted.
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY(w.messages.shown[0].text.endsWith("〖" + current + "〗吗？"));
        QCOMPARE(w.messages.shown[0].flags, 36);
        QCOMPARE(TestWorld::count(k.table, k.key + " = ?", {current}), 0);
        // The list is requeried with one row fewer.
        QCOMPARE(list->ListQuery()->RecordCount(), rows - 1);
    }

    void deleteAnsweredNoKeepsTheRow()
    {
        TestWorld w;
        fixture();
        auto list = openList("warehouse", "分仓");
        // Answering No leaves both warehouses.
        w.messages.answers << Mb::IdNo;
        list->TBtnDelete->click();
        QCOMPARE(w.messages.texts(), QStringList{"确实要删除仓库信息〖分仓〗吗？"});
        QCOMPARE(TestWorld::count("ckxx"), 2);
    }

    void emptyListMessages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("colour modify") << "colour" << "TBtnModify" << "没有要修改的颜色信息数据！";
        QTest::newRow("colour delete") << "colour" << "TBtnDelete" << "没有要删除的颜色信息数据！";
        QTest::newRow("unit modify") << "unit" << "TBtnModify" << "没有要修改的计量单位数据！";
        QTest::newRow("unit delete") << "unit" << "TBtnDelete" << "没有要删除的计量单位数据！";
        QTest::newRow("fault delete") << "fault" << "TBtnDelete" << "没有要删除的故障类型数据！";
        QTest::newRow("fault export") << "fault" << "TBtnExport" << "表格内没有要导出的维修故障类型数据！";
        QTest::newRow("warehouse modify") << "warehouse" << "TBtnModify" << "没有要修改的仓库信息数据！";
        QTest::newRow("warehouse export") << "warehouse" << "TBtnExport" << "表格内没有要导出的仓库数据！";
        QTest::newRow("warehouse print") << "warehouse" << "TBtnPrint" << "表格内没有要打印的仓库信息数据！";
        QTest::newRow("staff delete") << "staff" << "TBtnDelete" << "没有要删除的员工数据！";
        QTest::newRow("staff export") << "staff" << "TBtnExport" << "表格内没有要导出的员工数据！";
        QTest::newRow("staff print") << "staff" << "TBtnPrint" << "表格内没有要打印的员工信息数据！";
    }
    void emptyListMessages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(QString, text);
        TestWorld w;
        // Without fixture() every table is empty, so each button reports that there is nothing to
        // act on.
        auto list = openList(kind);
        // Buttons are found by object name, so a missing button fails here instead of crashing.
        auto* b = list->findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(w.messages.shown[0].flags, 64);
    }

    void toolbarsOfferWhatEachListOffers()
    {
        TestWorld w;
        // Collects the texts of toolbar buttons whose object names start with TBtn, in the order
        // findChildren returns them.
        auto names = [](TListWindow* l) {
            QStringList n;
            for (QToolButton* b : l->ToolBar1->findChildren<QToolButton*>())
                if (b->objectName().startsWith("TBtn"))
                    n << b->text();
            return n.join(',');
        };
        QCOMPARE(names(openList("colour").get()), QStringLiteral("新增(&N),修改(&M),删除(&D),查找(&S),刷新(&R),关闭(&X)"));
        // Lists differ in their export and print buttons, and the export label differs by spacing
        // and shortcut between lists.
        QCOMPARE(names(openList("fault").get()), QStringLiteral("新增(&N),修改(&M),删除(&D),查找(&S),刷新(&R),导出EXCEL,关闭(&X)"));
        QCOMPARE(names(openList("warehouse").get()),
                 QStringLiteral("新增(&N),修改(&M),删除(&D),查找(&S),刷新(&R),导出 EXCEL,打印(&P),关闭(&X)"));
        QCOMPARE(names(openList("staff").get()),
                 QStringLiteral("新增(&N),修改(&M),删除(&D),查找(&S),刷新(&R),导出EXCEL(&E),打印(&P),关闭(&X)"));
        auto staff = openList("staff");
        QCOMPARE(staff->windowTitle(), QStringLiteral("员工设置"));
        // The staff grid declares 11 columns.
        QCOMPARE(staff->DBGridEh1->Columns().size(), 11);
    }

    void searches_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // Blank keywords list every row; % and _ are matched literally; quotes are kept as typed.
        QTest::newRow("colour keyword") << "colour" << "EdtSearchStr" << "蓝" << QStringList{"蓝色", "深蓝"};
        QTest::newRow("colour empty keyword") << "colour" << "EdtSearchStr" << " " << QStringList{"红色", "蓝色", "100%红", "深蓝", "A_B"};
        QTest::newRow("colour percent") << "colour" << "EdtSearchStr" << "%" << QStringList{"100%红"};
        QTest::newRow("colour underscore") << "colour" << "EdtSearchStr" << "_" << QStringList{"A_B"};
        QTest::newRow("unit keyword") << "unit" << "EdtSearchStr" << "台" << QStringList{"台"};
        QTest::newRow("fault") << "fault" << "Edtgzmc" << "机" << QStringList{"不开机"};
        QTest::newRow("fault empty") << "fault" << "Edtgzmc" << "" << QStringList{"不开机", "屏碎"};
        QTest::newRow("warehouse name quote") << "warehouse" << "Edtckmc" << "'s" << QStringList{"王's仓"};
        // The warehouse code search ignores case, so ZC finds zc; phone and number searches match
        // part of the value.
        QTest::newRow("warehouse code") << "warehouse" << "Edtpyjm" << "ZC" << QStringList{"总仓"};
        QTest::newRow("warehouse person") << "warehouse" << "Edtfzr" << "赵" << QStringList{"分仓"};
        QTest::newRow("warehouse phone") << "warehouse" << "Edtphone" << "002" << QStringList{"分仓"};
        QTest::newRow("warehouse percent") << "warehouse" << "Edtckmc" << "%" << QStringList{"100%仓"};
        QTest::newRow("staff number") << "staff" << "Edtgh" << "02" << QStringList{"李四"};
        QTest::newRow("staff name") << "staff" << "Edtxm" << "张" << QStringList{"张三"};
        QTest::newRow("staff post") << "staff" << "Edtzw" << "营业" << QStringList{"李四"};
        QTest::newRow("staff sex") << "staff" << "Edtsex" << "女" << QStringList{"李四"};
        QTest::newRow("staff address quote") << "staff" << "Edtzz" << "O'Neil" << QStringList{"张三"};
        QTest::newRow("staff joined on the day") << "staff" << "Chk1" << "" << QStringList{"李四"};
    }
    void searches()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestWorld w;
        fixture();
        // Extra rows hold the percent, underscore and quote characters the literal-match rows look
        // for.
        for (const char* v : {"100%红", "深蓝", "A_B"})
            TestWorld::exec("insert into ys (ys) values (?)", {QString::fromUtf8(v)});
        TestWorld::exec("insert into ckxx (ckmc) values ('王''s仓'), ('100%仓')");
        TestWorld::exec("update ygxx set zz = 'O''Neil 路' where gh = '001'");
        const Kind k = ::kind(kind);
        auto list = openList(kind);
        std::unique_ptr<TSearchDialog> d;
        if (kind == "colour") d.reset(new Tfrmyssz_search);
        else if (kind == "unit") d.reset(new Tfrmjldw_search);
        else if (kind == "fault") d.reset(new Tfrmwxgzlx_search);
        else if (kind == "warehouse") d.reset(new Tfrmckxx_search);
        else d.reset(new Tfrmygxx_search);
        QCOMPARE(d->windowTitle(), QStringLiteral("查询"));
        // The named widget is tried as a line edit, then a combo box, then a check box.
        if (auto* e = d->findChild<QLineEdit*>(edit))
            e->setText(typed);
        else if (auto* c = d->findChild<QComboBox*>(edit))
            c->setEditText(typed);
        else
            d->findChild<QCheckBox*>(edit)->setChecked(true); // with today's date
        d->BtnSearch->click();
        // The search dialog closes itself once it has searched.
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QStringList got;
        // The key column of every listed row is gathered, and both lists are sorted so the order
        // does not matter.
        for (int r = 0; r < list->ListQuery()->RecordCount(); ++r)
            got << list->ListQuery()->Value(r, k.key).toString();
        got.sort();
        found.sort();
        QCOMPARE(got, found);
        // refresh lists everything again
        list->TBtnRefresh->click();
        // Refresh drops the search and lists the whole table again.
        QCOMPARE(qint64(list->ListQuery()->RecordCount()), TestWorld::count(k.table));
    }

    void staffPayEditsTakeOnlyAmounts()
    {
        TestWorld w;
        Tfrmygxx_add d(true);
        d.Edtjbgz->clear();
        // The key filter drops the letter and the comma, so "12a,5.5" becomes "125.5".
        QTest::keyClicks(d.Edtjbgz, "12a,5.5");
        QCOMPARE(d.Edtjbgz->text(), QStringLiteral("125.5"));
        d.Edtjbgz->setText("");
        // Leaving an empty pay box fills it with "0" and is accepted.
        QVERIFY(d.EdtjbgzExit());
        QCOMPARE(d.Edtjbgz->text(), QStringLiteral("0"));
        d.Edtbtgz->setText("1.2.3");
        // "1.2.3" is refused on leaving the box, with one error message.
        QVERIFY(!d.EdtbtgzExit());
        QCOMPARE(w.messages.texts(), QStringList{"输入的不是货币型数据！请检查。"});
        QCOMPARE(w.messages.shown[0].flags, 16);
        // a pasted amount that is no number is refused by the save, before anything is written
        d.Edtgh->setText("003");
        d.Edtname->setText("王五");
        d.BtnSave->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("输入的不是货币型数据！请检查。"));
        QCOMPARE(TestWorld::count("ygxx"), 0);
        // nor is a pasted negative pay
        d.Edtbtgz->setText("-5");
        d.BtnSave->click();
        // The third message is the same refusal, and still no row has been written.
        QCOMPARE(w.messages.shown.size(), 3);
        QCOMPARE(w.messages.lastText(), QStringLiteral("输入的不是货币型数据！请检查。"));
        QCOMPARE(TestWorld::count("ygxx"), 0);
    }

    // Tab from 入职日期 goes on to 基本工资: the pay typed there is the pay
    // saved, and the date stays as chosen.
    void tabPastTheEntryDateLeavesTheDate()
    {
        TestWorld w;
        Tfrmygxx_add d(true);
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Edtgh->setText("003");
        d.Edtname->setText("王五");
        d.DTDate->setDate(QDate(2026, 1, 5));
        d.DTDate->setFocus();
        // The tab order runs from the date to the basic pay and then to the allowance.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.Edtjbgz);
        QTest::keyClicks(d.Edtjbgz, "3000");
        QTest::keyClick(d.Edtjbgz, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.Edtbtgz);
        QTest::keyClicks(d.Edtbtgz, "200");
        d.BtnSave->click();
        QCOMPARE(w.messages.texts(), QStringList{"员工〖王五〗资料录入成功！"});
        QCOMPARE(TestWorld::scalar("select rzrq from ygxx where gh = '003'").toString(), QStringLiteral("2026-01-05"));
        // Money comparison accepts 3000 whether it is stored as an integer or a real.
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select jbgz from ygxx where gh = '003'")), Money::fromInt(3000));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select btgz from ygxx where gh = '003'")), Money::fromInt(200));
    }

    // 入职日期 typed whole after Shift+Tab (the cursor on the day) is the date
    // saved, not a date made of the keys and the fields they fell into.
    void typedEntryDateIsTheDateSaved()
    {
        TestWorld w;
        Tfrmygxx_add d(true);
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Edtgh->setText("004");
        d.Edtname->setText("赵六");
        d.DTDate->setDate(QDate(2025, 12, 28));
        d.Edtjbgz->setFocus();
        // Shift+Tab from the pay lands on the date edit, whose digits then replace the whole date.
        QTest::keyClick(d.Edtjbgz, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(d.DTDate->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "20260301");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.Edtjbgz);
        d.BtnSave->click();
        QCOMPARE(w.messages.texts(), QStringList{"员工〖赵六〗资料录入成功！"});
        // The saved date is 2026-03-01, not a mix of the typed keys with 2025-12-28.
        QCOMPARE(TestWorld::scalar("select rzrq from ygxx where gh = '004'").toString(), QStringLiteral("2026-03-01"));
    }

    void emptyRequiredValuesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed2");
        QTest::addColumn<QString>("text");
        QTest::newRow("colour") << "colour" << "" << "请填写颜色信息！";
        QTest::newRow("unit") << "unit" << "" << "请填写计量单位信息！";
        QTest::newRow("fault") << "fault" << "" << "请填写故障类型名称！";
        QTest::newRow("warehouse") << "warehouse" << "" << "请填写仓库名称信息！";
        QTest::newRow("staff number") << "staff" << "王五" << "请填写员工的工号！";
    }
    void emptyRequiredValuesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed2);
        QFETCH(QString, text);
        TestWorld w;
        // Three blanks count as empty; the staff row supplies a name, so the staff number is the
        // missing value.
        QVERIFY(!saveValue(kind, true, "   ", typed2));
        QCOMPARE(w.messages.texts(), QStringList{text});
        // A refused save writes nothing.
        QCOMPARE(TestWorld::count(::kind(kind).table), 0);
    }

    void mnemonicFollowsTheName()
    {
        TestWorld w;
        Tfrmckxx_add d(true);
        d.Edtckmc->setText("总仓");
        // The code follows the typed name, and it is kept when the name is emptied afterwards.
        QCOMPARE(d.Edtpyjm->text(), MnemonicCode("总仓"));
        d.Edtpyjm->setText("ZC1");
        d.Edtckmc->setText("");
        QCOMPARE(d.Edtpyjm->text(), QStringLiteral("ZC1")); // an emptied name keeps the code
    }

    void listWindowExportsPrintsAndModifiesOnDoubleClick()
    {
        TestWorld w;
        fixture();
        // Records the files that the export opens, so nothing is shown.
        WorkbookOpener opener;
        QString printed;
        int printedRows = 0;
        // The hook catches the page header and row count in place of a print preview.
        GridPrinter::setPreviewHook([&](const GridPrinter& p) { printed = p.PageHeader; printedRows = p.grid()->RowCount(); });
        auto list = openList("warehouse");
        list->TBtnExport->click();
        QCOMPARE(opener.files.size(), 1);
        QVERIFY(QFileInfo(opener.files[0]).size() > 0);
        list->TBtnPrint->click();
        QCOMPARE(printed, QStringLiteral("仓库信息一览"));
        QCOMPARE(printedRows, 2);
        // The first footer cell holds the label and the second the row count, 2.
        QCOMPARE(list->DBGridEh1->FooterText(0), QStringLiteral("合计："));
        QCOMPARE(list->DBGridEh1->FooterText(1), QStringLiteral("2"));

        // double click on a row opens the modify dialog on that row
        QString caption, name;
        // A zero timer fires inside the event loop that the modal modify dialog runs, then reads
        // it through frmckxx_add and rejects it so the double click returns.
        QTimer::singleShot(0, [&] {
            if (frmckxx_add) {
                caption = frmckxx_add->windowTitle();
                name = frmckxx_add->Edtckmc->text();
                frmckxx_add->reject();
            }
        });
        list->show();
        // Sorting by the first column puts 分仓 first, so row 1 is 总仓.
        list->DBGridEh1->SortByColumnTitle(0); // 分仓 before 总仓
        const QRect cell = list->DBGridEh1->visualRect(list->DBGridEh1->model()->index(1, 0));
        QTest::mouseDClick(list->DBGridEh1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(caption, QStringLiteral("修改仓库信息"));
        QCOMPARE(name, QStringLiteral("总仓"));
        list->close();
        // Closing the list window must leave DM->AQR1 inactive.
        QVERIFY(!DM->AQR1->Active());
    }
};

QTEST_MAIN(TestMasterLists)
#include "tst_masterlists.moc"
