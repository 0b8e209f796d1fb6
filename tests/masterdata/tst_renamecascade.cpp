// A modified master name reaches every table that copies it, and nothing else;
// a failure in the middle leaves every table as it was.
#include "RenameCascade.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"

#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace RenameCascade;

namespace {

// Old and other values of the columns a master is matched by.
QString oldValue(const QString& master, const QString& column)
{
    // Goods have a separate old value for each of their three key columns; every other master has
    // one name column, so the column argument is ignored, and any master not named falls through
    // to the warehouse.
    if (master == u"goods")
        return column == u"spmc" ? QStringLiteral("诺基亚") : column == u"xhgg" ? QStringLiteral("N73") : QStringLiteral("黑色");
    if (master == u"staff")
        return QStringLiteral("张三");
    if (master == u"customer")
        return QStringLiteral("王五");
    if (master == u"supplier")
        return QStringLiteral("华强电子");
    return QStringLiteral("一号仓");
}

// The unrelated row: another name; for goods the same name and model in another colour.
QString otherValue(const QString& master, const QString& column)
{
    // Goods rows differ only in colour while spmc and xhgg keep the old values, so a cascade
    // matching on the name alone would wrongly rewrite this row; other masters get the suffix 乙,
    // e.g. 张三乙 for staff.
    if (master == u"goods")
        return column == u"ys" ? QStringLiteral("白色") : oldValue(master, column);
    return oldValue(master, column) + QStringLiteral("乙");
}

// Runs the rename under test from the values oldValue gives to the values caseRows expects; the
// warehouse's new name is padded with spaces, and the expected 总仓 shows it is stored trimmed.
void doRename(const QString& master)
{
    if (master == u"warehouse")
        renameWarehouse(QStringLiteral("一号仓"), QStringLiteral(" 总仓 "));
    else if (master == u"staff")
        renameStaff(QStringLiteral("张三"), QStringLiteral("张三丰"), QStringLiteral("009"), QStringLiteral("店长"));
    else if (master == u"goods")
        renameGoods({QStringLiteral("诺基亚"), QStringLiteral("N73"), QStringLiteral("黑色")},
                    {QStringLiteral("诺基亚新"), QStringLiteral("N73i"), QStringLiteral("红色")},
                    QStringLiteral("台"), QStringLiteral("芬兰"));
    else if (master == u"customer")
        renameCustomer(QStringLiteral("王五"), QStringLiteral("王五公司"),
                       {QStringLiteral("王经理"), QStringLiteral("0571-1234"), QStringLiteral("6222")});
    else
        renameSupplier(QStringLiteral("华强电子"), QStringLiteral("华强通讯"),
                       {QStringLiteral("李经理"), QStringLiteral("0755-8888"), QStringLiteral("6228")});
}

// The master's own table and name column, for the row saved with the rename.
QPair<QString, QString> masterColumn(const QString& master)
{
    // Goods map to kcxx.pp, but buildFixture replaces that single column with the pp, xh and ys
    // triple.
    if (master == u"warehouse") return {QStringLiteral("ckxx"), QStringLiteral("ckmc")};
    if (master == u"staff") return {QStringLiteral("ygxx"), QStringLiteral("xm")};
    if (master == u"goods") return {QStringLiteral("kcxx"), QStringLiteral("pp")};
    if (master == u"customer") return {QStringLiteral("khxx"), QStringLiteral("khmc")};
    return {QStringLiteral("ghsxx"), QStringLiteral("ghsmc")};
}

struct Column { QString name; QString type; bool pk; };

QList<Column> columnsOf(const QString& table)
{
    QList<Column> cols;
    // table_info yields cid, name, type, notnull, dflt_value and pk in that order, hence indexes
    // 1, 2 and 5; pk is the position within the primary key and zero for other columns.
    QSqlQuery q = Sql::exec(QStringLiteral("pragma table_info(%1)").arg(table));
    while (q.next())
        cols << Column{q.value(1).toString(), q.value(2).toString(), q.value(5).toInt() > 0};
    return cols;
}

// A row whose text columns hold a token unique to the row, except the given ones.
void insertRow(const QString& table, const QString& tag, const QHash<QString, QString>& values)
{
    QStringList names, marks;
    QVariantList params;
    // Only columns declared TEXT are filled; all other columns keep their defaults.
    for (const Column& c : columnsOf(table)) {
        if (c.type.compare(u"TEXT", Qt::CaseInsensitive) != 0)
            continue;
        names << c.name;
        marks << QStringLiteral("?");
        // Unnamed text columns get the tag and column name, e.g. B_gh for ygz_info.gh in row B,
        // which keeps every cell distinct so that a stray rewrite shows in the snapshot.
        params << values.value(c.name, tag + u'_' + c.name);
    }
    TestWorld::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), params);
}

using Snapshot = QMap<QString, QList<QVariantMap>>;

Snapshot snapshot()
{
    Snapshot s;
    // Every user table is read, not only those the fixture filled, so a write to any table is
    // caught; sqlite_sequence is SQLite's own bookkeeping and is left out.
    QSqlQuery t = Sql::exec(QStringLiteral("select name from sqlite_master where type = 'table' and name <> 'sqlite_sequence'"));
    while (t.next()) {
        const QString table = t.value(0).toString();
        // The rowid is read as rid_ and rows are ordered by it, so snapshots compare row by row,
        // and a deleted, added or renumbered row makes them differ.
        QSqlQuery q = Sql::exec(QStringLiteral("select rowid as rid_, * from %1 order by rowid").arg(table));
        while (q.next()) {
            QVariantMap row;
            for (int i = 0; i < q.record().count(); ++i)
                row.insert(q.record().fieldName(i), q.value(i));
            s[table] << row;
        }
    }
    return s;
}

// Every table and column each rename must write, written out here apart from the
// cascade's own list, so that a statement dropped from it is noticed.
QStringList split(const char* pairs) { return QString::fromLatin1(pairs).split(u' ', Qt::SkipEmptyParts); }

const char* kWarehouse = "dbd.dcck dbd.drck dbinfo.dcck pdd.pdck pddinfo.pdck rkd.shck rkinfo.ck spch.ck sprkinfo.ck spzhd.ck templssp.ck "
                         "tempygb.ck thd.thck thinfo.ck wxd.chck xsd.chck xsinfo.chck xsjl.chck xsspinfo.chck "
                         "xsthd.shck xsthinfo.chck xsthinfo.shck ygz_tc_info.chck";
// wxd carries three staff columns and xsthinfo two, each listed separately so that each must be
// rewritten.
const char* kStaff = "dbd.jsr dbinfo.jsr ghsfld.jsr ghsflinfo.jsr ghsjbd.jsr ghsjbfldtemp.jsr ghsjbinfo.jsr "
                     "ghsyfkinfo.jsr ghsytk.jsr ghsytkinfo.jsr khfld.jsr khflinfo.jsr khjbd.jsr khjbfldtemp.jsr "
                     "khjbinfo.jsr khyfk.jsr khyfkinfo.jsr khyskinfo.jsr pdd.pdr pddinfo.pdr rkd.jsr rkinfo.jsr "
                     "spzhd.jsr templssp.jsr tempygb.jsr thd.jsr thinfo.jsr wxd.sxjsr wxd.gmjsr wxd.qjjsr "
                     "wxdinfo.wxr xsd.jsr xsinfo.jsr xsjl.jsr xsspinfo.jsr xsthd.jsr xsthinfo.gmjsr "
                     "xsthinfo.thjsr ygz_tc_info.jsr";
// The customer and supplier lists use two column names per master, khmc or kh and ghsmc or ghs,
// depending on the table.
const char* kCustomer = "khfld.khmc khflinfo.khmc khjbd.khmc khjbfldtemp.khmc khjbinfo.khmc khyfk.kh khyfkinfo.kh "
                        "khysyf.kh khyskinfo.kh spzhd.kh tempygb.kh wxd.kh xsd.kh xsinfo.kh xsspinfo.kh xsjl.kh "
                        "xsthd.kh xsthinfo.kh ygz_tc_info.kh";
const char* kSupplier = "ghsfld.ghsmc ghsflinfo.ghsmc ghsjbd.ghsmc ghsjbfldtemp.ghsmc ghsjbinfo.ghsmc ghsyfyt.ghs "
                        "ghsyfkinfo.ghs ghsytk.ghs ghsytkinfo.ghs rkd.ghs rkinfo.ghs spch.ghs sprkinfo.ghs spzhd.ghs "
                        "thd.ghs thinfo.ghs xsinfo.ghs xsjl.ghs xsthinfo.ghs";
// table:form, A = unit and origin, B = unit, C = origin, D = neither
const char* kGoods = "dbinfo:A ghsflinfo:B ghsjbinfo:A khflinfo:B khjbinfo:A pddinfo:B rkinfo:A spch:C sprkinfo:A "
                     "spzhd:A thinfo:A wxd:D xsinfo:A xsjl:A xsspinfo:D xsthinfo:A ygz_tc_info:D";

// matches: "table.column" set to the old value in the matching row (the other value in the unrelated row);
// changes: "table.column=value" expected in the matching row afterwards.
void caseRows()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QStringList>("changes");

    // Pairs each listed column with the new value, e.g. xsd.chck becomes xsd.chck=总仓.
    auto named = [](const char* list, const QString& to) {
        QStringList changes;
        for (const QString& tc : split(list))
            changes << tc + u'=' + to;
        return changes;
    };
    QTest::newRow("warehouse") << "warehouse" << split(kWarehouse) << named(kWarehouse, QStringLiteral("总仓"));

    QStringList staffMatches = split(kStaff);
    // The pay tables are matched by xm but also take the number and post passed to renameStaff, so
    // each gets three expected changes and stays out of kStaff.
    staffMatches << QStringLiteral("ygz_info.xm") << QStringLiteral("ygz_jc_info.xm");
    QStringList staffChanges = named(kStaff, QStringLiteral("张三丰"));
    for (const char* t : {"ygz_info", "ygz_jc_info"})
        staffChanges << QStringLiteral("%1.xm=张三丰").arg(t) << QStringLiteral("%1.gh=009").arg(t)
                     << QStringLiteral("%1.zw=店长").arg(t);
    QTest::newRow("staff") << "staff" << staffMatches << staffChanges;

    QStringList goodsMatches, goodsChanges;
    // Goods match on spmc, xhgg and ys in every listed table, and the form letter adds dw and cd
    // where a table carries them: spch:C expects cd=芬兰 but no dw, and wxd:D expects neither.
    for (const QString& tf : split(kGoods)) {
        const QString t = tf.section(u':', 0, 0), form = tf.section(u':', 1);
        goodsMatches << t + QStringLiteral(".spmc") << t + QStringLiteral(".xhgg") << t + QStringLiteral(".ys");
        goodsChanges << t + QStringLiteral(".spmc=诺基亚新") << t + QStringLiteral(".xhgg=N73i") << t + QStringLiteral(".ys=红色");
        if (form == u"A" || form == u"B")
            goodsChanges << t + QStringLiteral(".dw=台");
        if (form == u"A" || form == u"C")
            goodsChanges << t + QStringLiteral(".cd=芬兰");
    }
    QTest::newRow("goods") << "goods" << goodsMatches << goodsChanges;

    // The ledger tables khysyf and ghsyfyt also take the contact, phone and account passed with
    // the rename.
    QTest::newRow("customer") << "customer" << split(kCustomer)
                              << named(kCustomer, QStringLiteral("王五公司"))
                                     + QStringList{"khysyf.lxr=王经理", "khysyf.dh=0571-1234", "khysyf.yhzh=6222"};
    QTest::newRow("supplier") << "supplier" << split(kSupplier)
                              << named(kSupplier, QStringLiteral("华强通讯"))
                                     + QStringList{"ghsyfyt.lxr=李经理", "ghsyfyt.dh=0755-8888", "ghsyfyt.yhzh=6228"};
}

// One matching row ("A") and one unrelated row ("B") in every table the case names,
// and the master's own row under the old name.
void buildFixture(const QString& master, const QStringList& matches)
{
    // Columns are grouped by table so that each table gets exactly one matching row and one
    // unrelated row, however many of its columns are listed.
    QMap<QString, QStringList> byTable;
    for (const QString& tc : matches)
        byTable[tc.section(u'.', 0, 0)] << tc.section(u'.', 1);
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        QHash<QString, QString> a, b;
        for (const QString& c : it.value()) {
            a.insert(c, oldValue(master, c));
            b.insert(c, otherValue(master, c));
        }
        // Row A is inserted before row B, so it gets the lower rowid and comes first in a
        // snapshot, which the check for row A relies on.
        insertRow(it.key(), QStringLiteral("A"), a);
        insertRow(it.key(), QStringLiteral("B"), b);
    }
    const auto [mt, mc] = masterColumn(master);
    // oldValue ignores the column for every master but goods, so spmc simply yields the master's
    // name here, e.g. 王五 for khxx.khmc.
    QHash<QString, QString> m{{mc, oldValue(master, QStringLiteral("spmc"))}};
    if (master == u"goods")
        m = {{QStringLiteral("pp"), QStringLiteral("诺基亚")}, {QStringLiteral("xh"), QStringLiteral("N73")}, {QStringLiteral("ys"), QStringLiteral("黑色")}};
    insertRow(mt, QStringLiteral("M"), m);
}

} // namespace

// init gives each test row a fresh TestWorld and cleanup drops it, so no fixture or trigger
// carries over between rows.
class TestRenameCascade : public QObject {
    Q_OBJECT
private slots:
    void init() { world_ = std::make_unique<TestWorld>(); }
    void cleanup() { world_.reset(); }

    void rewritesEveryCopyAndNothingElse_data() { caseRows(); }
    void rewritesEveryCopyAndNothingElse();
    void failureInTheMiddleChangesNothing_data();
    void failureInTheMiddleChangesNothing();
    void unchangedKeyRewritesNothing();
    void staffNumberAndPostWithoutNameChange();
    void ledgerRowLeftBehindIsMerged_data();
    void ledgerRowLeftBehindIsMerged();
    void stockRowLeftBehindIsMerged();
    void caseOnlyChangeKeepsTheLedgerRow();
    void emptyNameIsRefused();
    void watchedRenameStepsThroughSlices_data();
    void watchedRenameStepsThroughSlices();

private:
    std::unique_ptr<TestWorld> world_;
};

void TestRenameCascade::rewritesEveryCopyAndNothingElse()
{
    QFETCH(QString, master);
    QFETCH(QStringList, matches);
    QFETCH(QStringList, changes);
    buildFixture(master, matches);
    const Snapshot before = snapshot();

    doRename(master);

    const Snapshot after = snapshot();
    QHash<QString, QString> expected;   // "table.column" -> value in row A
    for (const QString& c : changes)
        expected.insert(c.section(u'=', 0, 0), c.section(u'=', 1));
    QSet<QString> seen;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString& table = it.key();
        const QList<QVariantMap> afterRows = after.value(table);
        // Row counts must match table by table, so the rename may neither add nor delete rows.
        QCOMPARE(afterRows.size(), it.value().size());
        for (int r = 0; r < it.value().size(); ++r) {
            const QVariantMap& b = it.value()[r];
            const QVariantMap& a = afterRows[r];
            // Row A is the first row of each fixture table (the master table holds only row M).
            const bool rowA = r == 0;
            for (auto c = b.cbegin(); c != b.cend(); ++c) {
                const QString key = table + u'.' + c.key();
                // Only row A's listed columns may change, and each must hold its new value; every
                // other cell, rid_ included, must equal its old value. No list names a master
                // table, so row M must come through untouched.
                if (rowA && expected.contains(key)) {
                    QVERIFY2(a.value(c.key()).toString() == expected.value(key), qPrintable(key + " = " + a.value(c.key()).toString()));
                    seen.insert(key);
                } else {
                    QVERIFY2(a.value(c.key()) == c.value(), qPrintable(QStringLiteral("%1 row %2 changed to %3").arg(key).arg(r).arg(a.value(c.key()).toString())));
                }
            }
        }
    }
    // Every expected change must have been seen, so a listed table.column that is absent from the
    // schema fails here instead of passing silently.
    QCOMPARE(seen.size(), expected.size());
}

// failingTable names a table the cascade updates; outerTransaction rows run the rename inside
// DM->Transaction after writing the master row, while the other rows call it alone.
void TestRenameCascade::failureInTheMiddleChangesNothing_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("failingTable");
    QTest::addColumn<bool>("outerTransaction");
    QTest::newRow("warehouse, in the save") << "warehouse" << "xsd" << true;
    QTest::newRow("staff, in the save") << "staff" << "spzhd" << true;
    QTest::newRow("staff, pay rows last") << "staff" << "ygz_tc_info" << true;
    QTest::newRow("goods, in the save") << "goods" << "spzhd" << true;
    QTest::newRow("customer, in the save") << "customer" << "spzhd" << true;
    QTest::newRow("supplier, in the save") << "supplier" << "spzhd" << true;
    QTest::newRow("warehouse, called alone") << "warehouse" << "xsd" << false;
    QTest::newRow("supplier, called alone") << "supplier" << "thd" << false;
}

void TestRenameCascade::failureInTheMiddleChangesNothing()
{
    QFETCH(QString, master);
    QFETCH(QString, failingTable);
    QFETCH(bool, outerTransaction);
    // Goods have no plain list, so their matches are built from kGoods without the form letters;
    // staff adds the two pay tables, as in caseRows.
    const QMap<QString, const char*> lists{{"warehouse", kWarehouse}, {"staff", kStaff}, {"customer", kCustomer}, {"supplier", kSupplier}};
    QStringList matches;
    if (master == u"goods") {
        for (const QString& tf : split(kGoods))
            for (const char* c : {".spmc", ".xhgg", ".ys"})
                matches << tf.section(u':', 0, 0) + QLatin1String(c);
    } else {
        matches = split(lists.value(master));
        if (master == u"staff")
            matches << QStringLiteral("ygz_info.xm") << QStringLiteral("ygz_jc_info.xm");
    }
    buildFixture(master, matches);
    // The trigger aborts any update of the failing table with the message boom, which the caught
    // DbError must carry; sqlite_master lists it as a trigger, so snapshot does not read it.
    TestWorld::exec(QStringLiteral("create trigger boom before update on %1 begin select raise(abort, 'boom'); end").arg(failingTable));
    const Snapshot before = snapshot();

    const auto [mt, mc] = masterColumn(master);
    bool thrown = false;
    try {
        if (outerTransaction)
            DM->Transaction([&] {
                // The master's own row is renamed in the same outer transaction, so the final
                // comparison also shows that this write was undone.
                Sql::exec(QStringLiteral("update %1 set %2 = ?").arg(mt, mc), {QStringLiteral("新名")});
                doRename(master);
            });
        else
            doRename(master);
    } catch (const DbError& e) {
        thrown = true;
        QVERIFY(e.message().contains(u"boom"));
    }
    QVERIFY(thrown);
    // No transaction may stay open on the connection after the failure, whether or not an outer
    // one was running.
    QVERIFY(!DM->ADOC1.InTransaction());
    QVERIFY(snapshot() == before);
}

void TestRenameCascade::unchangedKeyRewritesNothing()
{
    buildFixture(QStringLiteral("warehouse"), split(kWarehouse));
    const Snapshot before = snapshot();
    // Renaming to the same name must leave every table, rowids included, exactly as it was.
    renameWarehouse(QStringLiteral("一号仓"), QStringLiteral("一号仓"));
    QVERIFY(snapshot() == before);
}

void TestRenameCascade::staffNumberAndPostWithoutNameChange()
{
    buildFixture(QStringLiteral("staff"), split(kStaff) << QStringLiteral("ygz_info.xm") << QStringLiteral("ygz_jc_info.xm"));
    // Only the number and post change, while the name stays.
    renameStaff(QStringLiteral("张三"), QStringLiteral("张三"), QStringLiteral("010"), QStringLiteral("店长"));
    QCOMPARE(TestWorld::count("ygz_info", "xm = '张三' and gh = '010' and zw = '店长'"), 1);
    QCOMPARE(TestWorld::count("ygz_jc_info", "xm = '张三' and gh = '010' and zw = '店长'"), 1);
    // The unrelated pay row keeps the gh value its fixture tag gave it.
    QCOMPARE(TestWorld::count("ygz_info", "xm = '张三乙' and gh = 'B_gh'"), 1);
    // The document copy under the unchanged name is left as it was.
    QCOMPARE(TestWorld::count("xsd", "jsr = '张三'"), 1);
}

void TestRenameCascade::ledgerRowLeftBehindIsMerged_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("amounts");
    // Six amount columns per ledger, in the order of the six values inserted below.
    QTest::newRow("customer") << "customer" << "khysyf" << "kh" << QStringList{"ysje", "ys", "wsje", "yfje", "yf", "wfje"};
    QTest::newRow("supplier") << "supplier" << "ghsyfyt" << "ghs" << QStringList{"yfje", "yf", "wfje", "ytje", "yt", "wtje"};
}

void TestRenameCascade::ledgerRowLeftBehindIsMerged()
{
    QFETCH(QString, master);
    QFETCH(QString, ledger);
    QFETCH(QString, key);
    QFETCH(QStringList, amounts);
    const QString oldName = oldValue(master, key);
    const QString newName = master == u"customer" ? QStringLiteral("王五公司") : QStringLiteral("华强通讯");
    const QString cols = amounts.join(u',');
    // The partner's own row, and a row left behind by a deleted partner of the new name.
    TestWorld::exec(QStringLiteral("insert into %1 (%2, lxr, %3) values (?, '旧联系人', 100.1, 30.2, 69.9, 8, 3, 5)").arg(ledger, key, cols), {oldName});
    // This row already holds the new name, as a row left by a deleted partner would.
    TestWorld::exec(QStringLiteral("insert into %1 (%2, lxr, %3) values (?, '已删', 0.2, 0.1, 0.1, 1, 1, 0)").arg(ledger, key, cols), {newName});
    // A third partner's row, which the merge must not touch.
    TestWorld::exec(QStringLiteral("insert into %1 (%2, %3) values ('别人', 7, 7, 0, 0, 0, 0)").arg(ledger, key, cols));

    // The rename runs inside DM->Transaction, as it does during a save.
    DM->Transaction([&] { doRename(master); });

    // The old row and the new row become one, so with the third partner two rows remain and none
    // keeps the old name.
    QCOMPARE(TestWorld::count(ledger), 2);
    QCOMPARE(TestWorld::count(ledger, key + " = ?", {oldName}), 0);
    QSqlQuery q = Sql::exec(QStringLiteral("select lxr, %1 from %2 where %3 = ?").arg(cols, ledger, key), {newName});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), master == u"customer" ? QStringLiteral("王经理") : QStringLiteral("李经理"));
    // Each amount is the sum of the two merged rows, e.g. 100.1 + 0.2 = 100.3 and 69.9 + 0.1 =
    // 70.0, while the contact becomes the one passed with the rename rather than either stored
    // one.
    const double sums[] = {100.3, 30.3, 70.0, 9, 4, 5};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(q.value(i + 1).toDouble(), sums[i]);
    QCOMPARE(TestWorld::scalar(QStringLiteral("select %1 from %2 where %3 = '别人'").arg(amounts[0], ledger, key)).toDouble(), 7.0);
}

void TestRenameCascade::stockRowLeftBehindIsMerged()
{
    // An emptied stock row of the new warehouse name, one of the same goods from
    // another supplier that must stay apart, and the goods' rows of the old name.
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, ck, ghs, rksl) values ('诺基亚', 'N73', '黑色', '总仓', '华强', 0)");
    // The old warehouse holds rows for two suppliers, and only the 华强 one shares its key with the
    // emptied 总仓 row.
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, ck, ghs, rksl) values ('诺基亚', 'N73', '黑色', '一号仓', '华强', 5)");
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, ck, ghs, rksl) values ('诺基亚', 'N73', '黑色', '一号仓', '中兴', 2)");
    // The 华强 row merges into the emptied one, 0 + 5 = 5, and the 中兴 row simply moves, leaving two
    // rows.
    renameWarehouse(QStringLiteral("一号仓"), QStringLiteral("总仓"));
    QCOMPARE(TestWorld::count("sprkinfo"), 2);
    QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ck = '总仓' and ghs = '华强'").toInt(), 5);
    QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ck = '总仓' and ghs = '中兴'").toInt(), 2);

    // Goods renamed onto a triple whose stock row was left behind: merged, with the new unit and origin.
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, ck, ghs, rksl, dw, cd) values ('诺基亚新', 'N73i', '红色', '总仓', '华强', 1, '个', '')");
    // The leftover row of the new triple holds 1 and the renamed 华强 row holds 5, so the merge
    // gives 6 and takes the unit and origin passed here in place of 个 and the empty origin.
    renameGoods({QStringLiteral("诺基亚"), QStringLiteral("N73"), QStringLiteral("黑色")},
                {QStringLiteral("诺基亚新"), QStringLiteral("N73i"), QStringLiteral("红色")}, QStringLiteral("台"), QStringLiteral("芬兰"));
    QCOMPARE(TestWorld::count("sprkinfo"), 2);
    QCOMPARE(TestWorld::count("sprkinfo", "spmc = '诺基亚新' and ghs = '华强' and rksl = 6 and dw = '台' and cd = '芬兰'"), 1);
    QCOMPARE(TestWorld::count("sprkinfo", "spmc = '诺基亚新' and ghs = '中兴' and rksl = 2"), 1);
}

void TestRenameCascade::caseOnlyChangeKeepsTheLedgerRow()
{
    // Key texts compare without regard to case: "abc" and "ABC" are the same row, never merged into itself.
    TestWorld::exec("insert into khysyf (kh, ysje, wsje) values ('abc', 50, 50)");
    // The only row changes its key in place: one row remains, with the new spelling and the amount
    // 50 unchanged.
    renameCustomer(QStringLiteral("abc"), QStringLiteral("ABC"), {});
    QCOMPARE(TestWorld::count("khysyf"), 1);
    QCOMPARE(TestWorld::scalar("select kh from khysyf").toString(), QStringLiteral("ABC"));
    QCOMPARE(TestWorld::scalar("select ysje from khysyf").toDouble(), 50.0);
}

void TestRenameCascade::emptyNameIsRefused()
{
    // An empty old name would match every document whose column is empty.
    TestWorld::exec("insert into xsd (xsid, jsr) values ('XS1', '')");
    // Each call must throw: an empty old name, a new name of only spaces, and goods with an empty
    // old triple.
    QVERIFY_THROWS_EXCEPTION(DbError, renameStaff(QString(), QStringLiteral("张三"), QString(), QString()));
    QVERIFY_THROWS_EXCEPTION(DbError, renameWarehouse(QStringLiteral("一号仓"), QStringLiteral("  ")));
    QVERIFY_THROWS_EXCEPTION(DbError, renameGoods({}, {QStringLiteral("诺基亚"), {}, {}}, QString(), QString()));
    // The document with an empty staff column is still there unchanged, so no call matched it.
    QCOMPARE(TestWorld::count("xsd", "jsr = ''"), 1);
}

void TestRenameCascade::watchedRenameStepsThroughSlices_data()
{
    QTest::addColumn<int>("stopAt");   // the step whose listener throws; -1: none
    QTest::newRow("watched to the end") << -1;
    QTest::newRow("stopped between two slices") << 2;
}

void TestRenameCascade::watchedRenameStepsThroughSlices()
{
    QFETCH(int, stopAt);
    buildFixture(QStringLiteral("warehouse"), split(kWarehouse));
    // The journal's row of the old name in its third slice of 50,000 rowids, the
    // unrelated one in its second; the serial's row of the old name in its second.
    TestWorld::exec("update spzhd set rowid = 120001 where ck = '一号仓'");
    // The unrelated row is placed at 60000, in the journal's second slice, apart from the matching
    // row.
    TestWorld::exec("update spzhd set rowid = 60000 where ck <> '一号仓'");
    TestWorld::exec("update spch set rowid = 60001 where ck = '一号仓'");
    const Snapshot before = snapshot();

    QList<QPair<int, int>> steps;
    bool thrown = false;
    {
        // The listener is called with the steps done and the total, first before any step and then
        // after each step; throwing from it aborts the rename.
        StepListener listener([&](int done, int total) {
            steps << qMakePair(done, total);
            if (done == stopAt)
                throw DbError(QStringLiteral("已取消"));
        });
        try {
            renameWarehouse(QStringLiteral("一号仓"), QStringLiteral("总仓"));
        } catch (const DbError&) {
            thrown = true;
        }
    }
    QVERIFY(!DM->ADOC1.InTransaction());
    // Each target counts one step, and each slice beyond a table's first adds one: two for spzhd's
    // three slices and one for spch's two.
    const int total = int(Targets(Master::Warehouse).size()) + 2 + 1;   // spzhd in 3 slices, spch in 2
    if (stopAt >= 0) {
        QVERIFY(thrown);
        // With stopAt 2 the listener ran for steps 0, 1 and 2 before throwing, so it made exactly
        // three calls, and everything written by the earlier steps must be gone.
        QCOMPARE(steps.size(), stopAt + 1);
        QVERIFY(snapshot() == before);
        return;
    }
    QVERIFY(!thrown);
    // Steps are reported from 0 up to total, one call more than there are steps, and each call
    // carries the same total.
    QCOMPARE(steps.size(), total + 1);
    for (int i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i], qMakePair(i, total));
    // Every row of the old name renamed, whichever slice it was in; the other one left.
    QCOMPARE(TestWorld::count("spzhd", "ck = '总仓' and rowid = 120001"), 1);
    QCOMPARE(TestWorld::count("spzhd", "ck = '一号仓乙' and rowid = 60000"), 1);
    QCOMPARE(TestWorld::count("spch", "ck = '总仓' and rowid = 60001"), 1);
    // No listed warehouse column may still hold the old name.
    for (const QString& tc : split(kWarehouse))
        QCOMPARE(TestWorld::count(tc.section(u'.', 0, 0), tc.section(u'.', 1) + QStringLiteral(" = '一号仓'")), 0);

    // Unwatched, the same rename runs without steps.
    steps.clear();
    // The listener went out of scope when its block ended, so this rename back records no steps
    // but still rewrites the row at the high rowid.
    renameWarehouse(QStringLiteral("总仓"), QStringLiteral("一号仓"));
    QVERIFY(steps.isEmpty());
    QCOMPARE(TestWorld::count("spzhd", "ck = '一号仓' and rowid = 120001"), 1);
}

QTEST_GUILESS_MAIN(TestRenameCascade)
#include "tst_renamecascade.moc"
