/*
 * Tests the stock statistics list, the cost-price check and its dialog, and the serial
 * distribution search against rows written directly into kcxx, sprkinfo and spch. Each test builds
 * a fresh TestWorld, fills it with stock() or serials(), opens a query into DM->AQRTemp and reads
 * it back through column(), which sorts the values so row order never matters. The dialog tests
 * drive Tfrmkctj: a zero-delay timer fills the cost dialog, and the confirmation is answered from
 * world.messages.answers.
 */
#include "MessageService.h"
#include "SerialDistribution.h"
#include "StockStatistics.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmkctj.h"
#include "Tfrmkctj_cbj.h"
#include "yldata.h"
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

// Registers the filter types so QFETCH can carry them through the data tables.
Q_DECLARE_METATYPE(StockFilter)
Q_DECLARE_METATYPE(SerialSearch)

namespace {
// 华为Mate60 from two suppliers in two warehouses, a sold-out row, a row of
// goods no longer in the goods table, and goods whose name holds a % sign.
void stock()
{
    // kcxx holds one cost price per goods. The 1800.25 for Mate60 applies to all three of its
    // stock rows.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, cbj, kcsl) values "
                    "('华为Mate60','ALN','黑色','台','深圳',1800.25,6), ('充电器50%快充','C1','白色','个','东莞',12.5,10), "
                    "('充电器','C2','白色','个','东莞',9,4)");
    // Of these seven rows, the 二店 row has rksl 0 and 旧手机 has no kcxx row. The five left are the
    // ones statisticsList expects, one of them in 分店.
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values "
                    "('华为Mate60','ALN','黑色','深圳','台',2,'总店','华为代理'),"
                    "('华为Mate60','ALN','黑色','深圳','台',3,'总店','天音通信'),"
                    "('华为Mate60','ALN','黑色','深圳','台',1,'分店','华为代理'),"
                    "('华为Mate60','ALN','黑色','深圳','台',0,'二店','华为代理'),"
                    "('充电器50%快充','C1','白色','东莞','个',10,'总店','配件商'),"
                    "('充电器','C2','白色','东莞','个',4,'总店','配件商'),"
                    "('旧手机','X','红','','台',5,'总店','华为代理')");
}

void serials()
{
    // The serial dates run from 2025-12-19 to 2026-01-20. One serial holds both % and _ so literal
    // matching can be checked.
    TestWorld::exec("insert into spch (spmc, xhgg, ys, cd, rq, ch, ck, ghs) values "
                    "('华为Mate60','ALN','黑色','深圳','2026-01-01','8612345678','总店','华为代理'),"
                    "('华为Mate60','ALN','黑色','深圳','2025-12-20','8612345699','分店','华为代理'),"
                    "('华为Mate60','ALN','黑色','深圳','2025-12-19','86%_0001','总店','天音通信'),"
                    "('小米14','M1','白色','北京','2026-01-20','ABC777','二店','小米之家')");
}

// Reads one field from every row of AQRTemp and sorts the values, so expected lists are written in
// sorted order.
QStringList column(const QString& field)
{
    QStringList out;
    for (int r = 0; r < DM->AQRTemp->RecordCount(); ++r)
        out << DM->AQRTemp->Value(r, field).toString();
    out.sort();
    return out;
}
}

class TestStockQueries : public QObject {
    Q_OBJECT
private slots:
    // Rows in stock only, one per goods, warehouse and supplier, with the cost of each.
    void statisticsList()
    {
        TestWorld world;
        stock();
        StockStatistics::Open(DM->AQRTemp);
        QCOMPARE(DM->AQRTemp->RecordCount(), 5);
        QCOMPARE(column("ck"), QStringList({"分店", "总店", "总店", "总店", "总店"}));
        QVERIFY(LocateRow(DM->AQRTemp, "ghs", "天音通信"));
        // kccb is quantity times cost price: 3 × 1800.25 = 5400.75 on the 天音通信 row.
        QCOMPARE(Money::fromVariant(DM->AQRTemp->FieldByName("kccb")), MoneyValue("5400.75"));
        QCOMPARE(Money::fromVariant(DM->AQRTemp->FieldByName("cbj")), MoneyValue("1800.25"));
    }

    void statisticsFilter_data()
    {
        QTest::addColumn<StockFilter>("filter");
        QTest::addColumn<int>("rows");
        QTest::newRow("part of a name") << StockFilter{"Mate", {}, {}, {}, {}, {}} << 3;
        // 总店 with "华为" leaves only the Mate60 row from 华为代理, because the 旧手机 row is not listed at
        // all.
        QTest::newRow("warehouse and supplier") << StockFilter{{}, {}, {}, {}, "总店", "华为"} << 1;
        QTest::newRow("a typed % is a percent sign") << StockFilter{"50%", {}, {}, {}, {}, {}} << 1;
        // The names are 充电器 and 充电器50%快充, so "充_器" matches only if _ were a wildcard; the expected
        // 0 rows show it is not.
        QTest::newRow("a typed _ is an underscore") << StockFilter{"充_器", {}, {}, {}, {}, {}} << 0;
        QTest::newRow("a quote is a quote") << StockFilter{"华为'", {}, {}, {}, {}, {}} << 0;
        QTest::newRow("all empty is the whole list") << StockFilter{} << 5;
    }
    void statisticsFilter()
    {
        QFETCH(StockFilter, filter);
        QFETCH(int, rows);
        TestWorld world;
        stock();
        StockStatistics::Open(DM->AQRTemp, filter);
        QCOMPARE(DM->AQRTemp->RecordCount(), rows);
    }

    void costPriceCheck_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("price");
        const QString notMoney = QStringLiteral("输入的不是货币型数据！请检查。");
        // The empty case is an ideographic space plus an ASCII space. Both kinds are trimmed, so
        // the text counts as empty rather than as not money; " 1750.5 " below is trimmed the same
        // way.
        QTest::newRow("empty") << "　 " << QStringLiteral("请填写新成本价！") << "";
        QTest::newRow("letters") << "12a" << notMoney << "";
        QTest::newRow("negative") << "-3" << notMoney << "";
        QTest::newRow("beyond the books") << "100000000000" << notMoney << "";
        QTest::newRow("zero") << "0" << "" << "0";
        QTest::newRow("decimals") << " 1750.5 " << "" << "1750.5";
    }
    void costPriceCheck()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, price);
        Money m;
        const auto problem = CostPriceCorrection::Check(typed, &m);
        QCOMPARE(problem ? problem->text : QString(), refusal);
        if (!problem)
            QCOMPARE(m, MoneyValue(price));
    }

    // OK reached with the new price still in its edit: the typed price is what
    // is stored, for every stock row of the goods, and the list shows it.
    void costPriceDialog()
    {
        TestWorld world;
        world.login();
        stock();
        Tfrmkctj w;
        w.FormShow();
        QVERIFY(LocateRow(DM->AQRTemp, "ghs", "天音通信"));
        QTimer::singleShot(0, [] {
            // The label shows the current cost price before the new one is typed and confirmed.
            QCOMPARE(frmkctj_cbj->Lblcbj->text(), QStringLiteral("1800.25"));
            frmkctj_cbj->EdtCbj->setText("1750.5");
            frmkctj_cbj->BtnSureClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnEditCbjClick();
        QCOMPARE(world.messages.texts(),
                 QStringList({"确实要该商品将成本价由原来的【1800.25】元调整为现在的【1750.5】吗？", "成本价调整成功！"}));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select cbj from kcxx where pp='华为Mate60'")), MoneyValue("1750.5"));
        QVERIFY(LocateRow(DM->AQRTemp, "ghs", "天音通信"));
        // After the change, 3 × 1750.5 = 5251.5 on the same row.
        QCOMPARE(Money::fromVariant(DM->AQRTemp->FieldByName("kccb")), MoneyValue("5251.5"));
    }

    void costPriceNeedsItsRight()
    {
        TestWorld world;
        world.login("无权限的人");
        stock();
        Tfrmkctj w;
        w.FormShow();
        w.BtnEditCbjClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("对不起，您没有这个权限！"));
        // The refusal comes before the dialog is created, so its global pointer stays null.
        QCOMPARE(frmkctj_cbj, nullptr);
    }

    void serialSearch_data()
    {
        QTest::addColumn<SerialSearch>("search");
        QTest::addColumn<QStringList>("found");
        SerialSearch s;
        QTest::newRow("nothing filled: every serial") << s << QStringList{"86%_0001", "8612345678", "8612345699", "ABC777"};
        s.ch = "12345";
        QTest::newRow("fuzzy part of a serial") << s << QStringList{"8612345678", "8612345699"};
        // s keeps ch "12345" from the row above. Exact matching with only part of a serial finds
        // nothing.
        s.exact = true;
        QTest::newRow("exact needs the whole serial") << s << QStringList{};
        s.ch = "abc777";
        QTest::newRow("exact ignores letter case") << s << QStringList{"ABC777"};
        s = {};
        // s is reset first, so only the serial filter applies. "%_" finds the one serial that
        // holds those characters.
        s.ch = "%_";
        QTest::newRow("% and _ typed are themselves") << s << QStringList{"86%_0001"};
        s = {};
        s.dateRange = true;
        s.from = QDate(2025, 12, 20);
        s.to = QDate(2026, 1, 1);
        // 86%_0001 (12-19) and ABC777 (01-20) fall just outside the range, while both end days are
        // kept.
        QTest::newRow("date range takes both end days") << s << QStringList{"8612345678", "8612345699"};
        // A part of a warehouse name narrows the date range to the 分店 serial.
        s.ck = "分";
        QTest::newRow("date range with a warehouse") << s << QStringList{"8612345699"};
    }
    void serialSearch()
    {
        QFETCH(SerialSearch, search);
        QFETCH(QStringList, found);
        TestWorld world;
        serials();
        SerialDistribution::Open(DM->AQRTemp, search);
        QCOMPARE(column("ch"), found);
    }
};

QTEST_MAIN(TestStockQueries)
#include "tst_stockqueries.moc"
