/*
 * Tests TransferSave, which moves goods between warehouses. AddLine stores draft lines kept for a
 * source warehouse under the document number, and Check returns the first problem together with
 * the widget to focus. Save moves stock supplier row by supplier row, moves phone serials, writes
 * the header, and returns the saved and next numbers. A refused Save throws DbError and must leave
 * the database as snapshot() saw it. The tests also show that Save skips its checks only when
 * nothing was written and the draft is unchanged since Check passed.
 */
#include "EntryOrder.h"
#include "StockShop.h"
#include "TransferSave.h"
#include "yldata.h"
#include "share.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace StockShop;

namespace {
// Builds an unsaved header dated kDay with the next free DB number; source and target can be
// overridden to test the header checks.
TransferDocument transfer(const QString& source = QStringLiteral("总店"), const QString& target = QStringLiteral("分店"))
{
    TransferDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("DB", "dbd", "dbid", kDay);
    d.date = kDay;
    d.source = source;
    d.target = target;
    d.handler = QStringLiteral("李四");
    d.note = QStringLiteral("补分店货");
    return d;
}
}

class TestTransferSave : public QObject {
    Q_OBJECT
private slots:
    // Phones of two suppliers move with their serials from each one's row;
    // chargers draw 华为代理's older row empty first, then 天音通信's, and arrive
    // under the same suppliers. Nothing else changes.
    void movesPhonesAndAccessoriesAcrossSupplierRows()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        // A transfer only moves stock between warehouses, so the kcxx totals and costs and the
        // spzhd row count are taken here and must not change.
        const QString totals = TestWorld::scalar("select group_concat(kcsl || '/' || cbj) from kcxx").toString();
        const qint64 journal = TestWorld::count("spzhd");
        const TransferDocument d = transfer();
        // Phone serials are joined with \r\n, one per phone.
        TransferSave::AddLine(d.number, line(kPhone, 2, "S01\r\nS03"), d.source);
        // Seven chargers are drawn from the two supplier rows of 5 and 4: the first row gives 5
        // and the other gives 2.
        TransferSave::AddLine(d.number, line(kCharger, 7), d.source);
        QVERIFY(!TransferSave::Check(d));
        const TransferResult r = TransferSave::Save(d);

        // Save returns the number it used and the one the window should show next.
        QCOMPARE(r.number, QStringLiteral("DB202601200001"));
        QCOMPARE(r.nextNumber, QStringLiteral("DB202601200002"));
        QCOMPARE(stockRows(), QStringList({"分店/华为代理/充电器=5", "分店/华为代理/华为Mate60=1",
                                           "分店/天音通信/充电器=2", "分店/天音通信/华为Mate60=1",
                                           "总店/华为代理/充电器=0", "总店/华为代理/华为Mate60=1",
                                           "总店/天音通信/充电器=2", "总店/天音通信/华为Mate60=0"}));
        // The target's rows come into being in the order of the lines and their suppliers.
        const QString arrived = Sql::InEntryOrder("select ghs || '/' || spmc from sprkinfo where ck = '分店'");
        QStringList arrivedRows;
        for (const QVariantList& row : Sql::rows(arrived))
            arrivedRows << row[0].toString();
        QCOMPARE(arrivedRows, QStringList({"华为代理/华为Mate60", "天音通信/华为Mate60", "华为代理/充电器", "天音通信/充电器"}));
        // S01 and S03 moved to 分店 with their phones, while S02 stayed.
        QCOMPARE(TestWorld::scalar("select group_concat(ch || ck, ',') from (select * from spch order by ch)").toString(),
                 QStringLiteral("S01分店,S02总店,S03分店"));
        QCOMPARE(TestWorld::count("dbd", "dbid=? and dcck='总店' and drck='分店' and dbrq='2026-01-20' and jsr='李四' "
                                        "and bz='补分店货' and czy='系统管理员'", {r.number}),
                 qint64(1));
        // Both lines are still keyed to the draft key, now stamped with the document's date and
        // source.
        QCOMPARE(TestWorld::count("dbinfo", "dbid=? and dbid_bak=? and dbrq='2026-01-20' and dcck='总店'",
                                  {r.number, r.number + "TESTPC"}),
                 qint64(2));
        // baseset.DB_Max records the digits of the saved number.
        QCOMPARE(TestWorld::scalar("select DB_Max from baseset").toLongLong(), 202601200001LL);
        QCOMPARE(TestWorld::scalar("select group_concat(kcsl || '/' || cbj) from kcxx").toString(), totals);
        QCOMPARE(TestWorld::count("spzhd"), journal);
        VERIFY_BOOKS();
    }

    void refusals_data()
    {
        // Each row's lines are all kept for keptFor. saveMessage is empty when Save refuses with
        // the same text as Check.
        QTest::addColumn<QList<DocumentLine>>("lines");
        QTest::addColumn<QString>("keptFor");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("saveMessage");   // the save's own refusal, where it differs
        // The message names the quantity asked for: 10 asked against the 9 held.
        const QString short10 = QStringLiteral("商品：充电器在仓库【总店】的库存不足10！请检查。");
        const QString serials = QStringLiteral("选取调拨的手机串号数量与调拨手机数量不相等！");
        QTest::newRow("serial not in the source")
            << QList<DocumentLine>{line(kPhone, 1, "S09")} << "总店" << "串号：S09不在仓库【总店】的库存中！请检查。" << "";
        // The save moves a line's phones in one statement: S01 has moved when S09 is
        // found missing, and goes back with the rest.
        QTest::newRow("one serial of two not in the source")
            << QList<DocumentLine>{line(kPhone, 2, "S01\r\nS09")} << "总店" << "串号：S09不在仓库【总店】的库存中！请检查。"
            << "";
        // S01 is a phone serial, so it is not found under the charger goods.
        QTest::newRow("a phone's serial on other goods")
            << QList<DocumentLine>{line(kCharger, 1, "S01")} << "总店" << "串号：S01不在仓库【总店】的库存中！请检查。" << "";
        QTest::newRow("source short") << QList<DocumentLine>{line(kCharger, 10)} << "总店" << short10 << "";
        // Check adds both lines to 10 against 9. Save moves the 6 first, then fails on the 4 with
        // only 3 left, and the 6 are taken back with the rest.
        QTest::newRow("source short over two lines")
            << QList<DocumentLine>{line(kCharger, 6), line(kCharger, 4)} << "总店" << short10
            << "商品：充电器在仓库【总店】的库存不足4！请检查。";
        QTest::newRow("lines picked from another warehouse")
            << QList<DocumentLine>{line(kCharger, 1)} << "分店"
            << "调拨明细商品是从仓库“分店”中选取的，不能从仓库“总店”调出！" << "";
        // Phones need exactly as many serials as their quantity.
        QTest::newRow("phones without their serials") << QList<DocumentLine>{line(kPhone, 1)} << "总店" << serials << "";
        QTest::newRow("fewer serials than phones") << QList<DocumentLine>{line(kPhone, 2, "S01")} << "总店" << serials << "";
        // Check treats S01 and s01 as one serial; Save moves S01 with the first line and then does
        // not find s01 in the source.
        QTest::newRow("one serial on two lines")
            << QList<DocumentLine>{line(kPhone, 1, "S01"), line(kPhone, 1, "s01")} << "总店"
            << "选择的调拨商品中有重复串号：s01，请检查！" << "串号：s01不在仓库【总店】的库存中！请检查。";
    }
    // Refused by the checks, and by the save itself before anything moves.
    void refusals()
    {
        QFETCH(QList<DocumentLine>, lines);
        QFETCH(QString, keptFor);
        QFETCH(QString, message);
        QFETCH(QString, saveMessage);
        TestWorld world;
        world.login();
        StockShop::open();
        const QString before = snapshot();
        const TransferDocument d = transfer();
        // Lines are kept for keptFor, which may differ from the document's source 总店.
        for (const DocumentLine& l : lines)
            TransferSave::AddLine(d.number, l, keptFor);
        const auto problem = TransferSave::Check(d);
        QVERIFY(problem);
        QCOMPARE(problem->text, message);
        try {
            TransferSave::Save(d);
            QFAIL("saved");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), saveMessage.isEmpty() ? message : saveMessage);
        }
        QCOMPARE(snapshot(), before);
        // No line got a date, so none was saved.
        QCOMPARE(TestWorld::count("dbinfo", "dbrq <> ''"), qint64(0));
        VERIFY_BOOKS();
    }

    // The save repeats no check of a draft the checks passed while nothing was
    // written since; a write in between, on this connection or another, or a
    // draft changed since makes it check again, and a refusal writes nothing.
    void changedAfterTheChecks_data()
    {
        // When otherConnection is set, the writes go through a second SQLite connection to the
        // same file instead of this one.
        QTest::addColumn<bool>("otherConnection");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("message");
        const QString otherSource = QStringLiteral("调拨明细商品是从仓库“分店”中选取的，不能从仓库“总店”调出！");
        // The other connection moves S01 to 分店 and shifts its stock row, so the check that passed
        // earlier no longer holds.
        QTest::newRow("a phone another computer moved meanwhile")
            << true
            << QStringList{"update spch set ck = '分店' where ch = 'S01'",
                           "update sprkinfo set rksl = rksl - 1 where ck = '总店' and ghs = '华为代理' and spmc = '华为Mate60'",
                           "insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) "
                           "values ('华为Mate60', 'ALN-AL00', '黑色', '深圳', '台', 1, '分店', '华为代理')"}
            << "李四" << "串号：S01不在仓库【总店】的库存中！请检查。";
        QTest::newRow("lines kept for another source by another computer")
            << true << QStringList{"update dbinfo set dcck = '分店'"} << "李四" << otherSource;
        QTest::newRow("lines kept for another source on this connection")
            << false << QStringList{"update dbinfo set dcck = '分店'"} << "李四" << otherSource;
        // No writes here, but the handler is emptied after Check passed, so the draft differs from
        // what was checked.
        QTest::newRow("handler cleared") << false << QStringList{} << "" << "请选择经手人！";
    }
    void changedAfterTheChecks()
    {
        QFETCH(bool, otherConnection);
        QFETCH(QStringList, writes);
        QFETCH(QString, handler);
        QFETCH(QString, message);
        TestWorld world;
        world.login();
        StockShop::open();
        TransferDocument d = transfer();
        TransferSave::AddLine(d.number, line(kPhone, 1, "S01"), d.source);
        TransferSave::AddLine(d.number, line(kCharger, 2), d.source);
        // Check passes here; what follows must make Save check again.
        QVERIFY(!TransferSave::Check(d));
        if (otherConnection) {
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(DM->ADOC1.FileName());
                QVERIFY(other.open());
                QSqlQuery q(other);
                for (const QString& sql : writes)
                    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else {
            for (const QString& sql : writes)
                TestWorld::exec(sql);
        }
        // Set after Check, so only Save sees the emptied handler.
        d.handler = handler;
        const QString before = snapshot();
        try {
            TransferSave::Save(d);
            QFAIL("saved");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(snapshot(), before);
        QCOMPARE(TestWorld::count("dbinfo", "dbrq <> ''"), qint64(0));
        VERIFY_BOOKS();
    }

    void headerChecks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // A source of a single space counts as no source, and a target with a trailing space still
        // counts as the same warehouse as 总店.
        QTest::newRow("no source") << " " << "分店" << "李四" << "请选择要调出的仓库！" << "Cmbdcck";
        QTest::newRow("no target") << "总店" << "" << "李四" << "请选择要调入的仓库！" << "Cmbdrck";
        QTest::newRow("same warehouse") << "总店" << "总店 " << "李四" << "调出仓库与调入仓库不能相同！" << "Cmbdrck";
        // focus names the combo box that should get focus for this problem.
        QTest::newRow("no handler") << "总店" << "分店" << "" << "请选择经手人！" << "Cmbjsr";
    }
    void headerChecks()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, handler);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestWorld world;
        // The test does not log in, since only AddLine and Check run.
        StockShop::open();
        TransferDocument d = transfer(source, target);
        d.handler = handler;
        TransferSave::AddLine(d.number, line(kCharger, 1), QStringLiteral("总店"));
        const auto problem = TransferSave::Check(d);
        QVERIFY(problem);
        QCOMPARE(problem->text, message);
        QCOMPARE(problem->focus, focus);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestTransferSave)
#include "tst_transfersave.moc"
