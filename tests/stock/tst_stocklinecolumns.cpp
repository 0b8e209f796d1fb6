#include "DatabaseSetup.h"
#include "RenameCascade.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>

// Transfer and stocktaking lines keep the warehouse they were picked or counted
// in, and a saved stocktaking line the supplier whose stock it was posted to.
class TestStockLineColumns : public QObject {
    Q_OBJECT
private slots:
    // Books made before these columns came get them at the next start, keep
    // their lines, and are not refused by a restore in the meantime.
    void olderBooksAreBroughtUpToDate()
    {
        TestWorld world;
        TestWorld::exec("insert into dbinfo (dbid, dbid_bak, spmc, sl) values ('DB202601200001', 'x', '旧行', 2)");
        TestWorld::exec("alter table dbinfo drop column dcck");
        TestWorld::exec("alter table pddinfo drop column pdck");
        TestWorld::exec("alter table pddinfo drop column ghs");
        QVERIFY(MissingLayout(DM->ADOC1.Name()).isEmpty());
        delete DM;
        CreateDataModule();
        QCOMPARE(TestWorld::count("pragma_table_info('dbinfo')", "name = 'dcck'"), qint64(1));
        QCOMPARE(TestWorld::count("pragma_table_info('pddinfo')", "name in ('pdck', 'ghs')"), qint64(2));
        QCOMPARE(TestWorld::count("dbinfo", "spmc = '旧行' and sl = 2 and dcck = ''"), qint64(1));
    }

    // A warehouse or supplier renamed is renamed in the lines that keep it.
    void renamesReachTheLines()
    {
        TestWorld world;
        TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
        TestWorld::exec("insert into ghsxx (ghsmc) values ('华为代理')");
        TestWorld::exec("insert into dbinfo (dbid, dcck) values ('DB1', '总店')");
        TestWorld::exec("insert into pddinfo (pddh, pdck, ghs) values ('PD1', '总店', '华为代理')");
        RenameCascade::renameWarehouse("总店", "旗舰店");
        RenameCascade::renameSupplier("华为代理", "华为深圳代理", {});
        QCOMPARE(TestWorld::count("dbinfo", "dcck = '旗舰店'"), qint64(1));
        QCOMPARE(TestWorld::count("pddinfo", "pdck = '旗舰店' and ghs = '华为深圳代理'"), qint64(1));
    }
};

QTEST_MAIN(TestStockLineColumns)
#include "tst_stocklinecolumns.moc"
