// The sale's save and its rules, without windows: what every table holds after a
// sale paid in full, in part and on account, the commission worked out, stock that
// changed under the lines, and two identical phones on one document.
#include "ComputerName.h"
#include "CategoryStore.h"
#include "PurchaseReturnSave.h"
#include "SalesCommission.h"
#include "SalesSave.h"
#include "SalesSelection.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include "share.h"
#include <QtTest>

using namespace SalesShop;

namespace {
// One row of a statement as texts, for comparing whole rows at once.
QStringList row(const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (const QVariant& v : Sql::row(sql, params))
        out << v.toString();
    return out;
}
QList<QStringList> rows(const QString& sql, const QVariantList& params = {})
{
    QList<QStringList> out;
    for (const QVariantList& r : Sql::rows(sql, params)) {
        QStringList texts;
        for (const QVariant& v : r)
            texts << v.toString();
        out << texts;
    }
    return out;
}

// Two phones of 供B at 1200 and three cases of 供A at 20: 2460 in all.
void enterLines(const QString& number = kNumber)
{
    SalesSave::AddUnsavedLine(number, line(kPhone, "1200", 2, "B01\r\nB02", "供B"));
    SalesSave::AddUnsavedLine(number, line(kCase, "20", 3, {}, "供A"));
}
}

class TestSalesSave : public QObject {
    Q_OBJECT
private slots:
    void paymentCases_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QString>("fkfs");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("outstanding");
        QTest::newRow("paid in full") << "现付" << "0" << "现付" << "2460" << "0";
        QTest::newRow("paid in part") << "挂帐" << "500" << "挂帐" << "500" << "1960";
        QTest::newRow("on account") << "挂帐" << "0" << "挂帐" << "0" << "2460";
        // The partial dialog saw 2400 and set 现付; a line added afterwards raised the
        // total: the amount is settled against the final total.
        QTest::newRow("partial equal to an earlier total") << "现付" << "2400" << "挂帐" << "2400" << "60";
    }
    void paymentCases()
    {
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(QString, fkfs);
        QFETCH(QString, received);
        QFETCH(QString, outstanding);
        TestWorld world;
        world.login("收银员");
        seed();
        enterLines();
        QVERIFY(!SalesSave::Check(document(mode, partial)));
        const SalesResult r = SalesSave::Save(document(mode, partial));
        QCOMPARE(r.number, kNumber);
        QCOMPARE(r.nextNumber, QStringLiteral("XS202601200002"));
        const QString pc = ReadComputerName();

        QCOMPARE(row("select xsid, kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys, wsje from xsd"),
                 QStringList({kNumber, "张三", "总店", "2026-01-20", fkfs, "零售", "王五", "开发票", "收银员", "2460",
                              received, outstanding}));
        QCOMPARE(rows("select xsid, xsid_bak, xsrq, jsr, czy, chck, kh, ghs from xsinfo order by ID"),
                 QList<QStringList>({{kNumber, kNumber + pc, "2026-01-20", "王五", "收银员", "总店", "张三", "供B"},
                                     {kNumber, kNumber + pc, "2026-01-20", "王五", "收银员", "总店", "张三", "供A"}}));
        QCOMPARE(rows("select xsid, spmc, ch, xsrq, kh, chck, jsr, dj from xsspinfo order by ch"),
                 QList<QStringList>({{kNumber, kPhone.spmc, "B01", "2026-01-20", "张三", "总店", "王五", "1200"},
                                     {kNumber, kPhone.spmc, "B02", "2026-01-20", "张三", "总店", "王五", "1200"}}));
        QCOMPARE(rows("select ch from spch order by ch"),
                 QList<QStringList>({{"A01"}, {"A02"}, {"A03"}, {"A04"}, {"A05"}, {"B03"}}));
        QCOMPARE(rows("select spmc, ghs, rksl from sprkinfo order by spmc, ghs"),
                 QList<QStringList>({{kPhone.spmc, "供A", "5"}, {kPhone.spmc, "供B", "1"}, {kCase.spmc, "供A", "7"}}));
        QCOMPARE(rows("select pp, kcsl, cbj from kcxx order by ID"),
                 QList<QStringList>({{kPhone.spmc, "6", "1000"}, {kCase.spmc, "7", "8"}}));
        QCOMPARE(rows("select yf, rq, chck, jsr, spmc, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh "
                      "from ygz_tc_info order by rowid"),
                 QList<QStringList>({{"2026-01", "2026-01-20", "总店", "王五", kPhone.spmc, "2", "1200", "2400", "张三",
                                      "20", "24", "40", "84", "400", kNumber},
                                     {"2026-01", "2026-01-20", "总店", "王五", kCase.spmc, "3", "20", "60", "张三", "0",
                                      "1.8", "3.6", "5.4", "36", kNumber}}));
        QCOMPARE(rows("select bj, djlx, djh, kdrq, spmc, dj, sl, zje, lr, jsr, czy, ck, ghs, kh, ch from spzhd "
                      "where bj = 'xs' order by ID"),
                 QList<QStringList>({{"xs", "销售出库", kNumber, "2026-01-20", kPhone.spmc, "1200", "2", "2400", "400",
                                      "王五", "收银员", "总店", "供B", "张三", "B01\r\nB02"},
                                     {"xs", "销售出库", kNumber, "2026-01-20", kCase.spmc, "20", "3", "60", "36", "王五",
                                      "收银员", "总店", "供A", "张三", ""}}));
        QCOMPARE(rows("select xsid, xsrq, spmc, dw, cd, dj, sl, zje, jsr, czy, ch, chck, kh, ghs from xsjl order by ID"),
                 QList<QStringList>({{kNumber, "2026-01-20", kPhone.spmc, "台", "深圳", "1200", "2", "2400", "王五",
                                      "收银员", "B01\r\nB02", "总店", "张三", "供B"},
                                     {kNumber, "2026-01-20", kCase.spmc, "个", "深圳", "20", "3", "60", "王五", "收银员",
                                      "", "总店", "张三", "供A"}}));
        const QList<QStringList> receipts = rows("select skid, skrq, kh, skje, jsr, czy, bz, xsid from khyskinfo");
        if (received == "0")
            QVERIFY(receipts.isEmpty());
        else
            QCOMPARE(receipts, QList<QStringList>({{kReceipt, "2026-01-20", "张三", received, "王五", "收银员", "开发票",
                                                    kNumber}}));
        QCOMPARE(row("select kh, lxr, dh, yhzh, ysje, ys, wsje, yfje, yf, wfje from khysyf"),
                 QStringList({"张三", "张先生", "13800000000", "6222-9", "2460", received, outstanding, "0", "0", "0"}));
        // The receipt number is used up also when no receipt was written.
        QCOMPARE(row("select XS_Max, SK_Max from baseset"), QStringList({"202601200001", "202601200001"}));
        VERIFY_BOOKS();
    }

    // The commission of one line from the goods item's settings: fixed once per
    // line, percent of the amount, percent of the profit (a loss lowers it), the
    // total worked out as one expression and rounded once; each in whole fen.
    void commission_data()
    {
        QTest::addColumn<QString>("zje");
        QTest::addColumn<qint64>("sl");
        QTest::addColumn<QStringList>("settings");   // gdtc, sjtc, lrtc, cbj
        QTest::addColumn<QStringList>("expected");   // gdtcje, sjtcje, lrtcje, ztcje, lr
        QTest::newRow("retail, the worked example") << "2400" << qint64(2) << QStringList{"20", "1", "10", "1000"}
                                                    << QStringList{"20", "24", "40", "84", "400"};
        QTest::newRow("wholesale price") << "2160" << qint64(2) << QStringList{"20", "1", "10", "1000"}
                                         << QStringList{"20", "21.6", "16", "57.6", "160"};
        QTest::newRow("fixed amount once per line") << "3000" << qint64(3) << QStringList{"10", "0", "0", "900"}
                                                    << QStringList{"10", "0", "0", "10", "300"};
        QTest::newRow("rate on a loss") << "900" << qint64(1) << QStringList{"0", "0", "10", "1000"}
                                        << QStringList{"0", "0", "-10", "-10", "-100"};
        QTest::newRow("whole fen, halves up, the total rounded once")
            << "1" << qint64(1) << QStringList{"0", "0.5", "0.5", "0"}
            << QStringList{"0", "0.01", "0.01", "0.01", "1"};
        QTest::newRow("rates in fractions") << "1999.99" << qint64(1) << QStringList{"5", "1.25", "7.5", "1234.5678"}
                                            << QStringList{"5", "25", "57.41", "87.41", "765.4222"};
        QTest::newRow("goods no longer in the catalogue") << "500" << qint64(2) << QStringList{"0", "0", "0", "0"}
                                                          << QStringList{"0", "0", "0", "0", "500"};
    }
    void commission()
    {
        QFETCH(QString, zje);
        QFETCH(qint64, sl);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, expected);
        const SalesCommission::Settings s{MoneyValue(settings[0]), MoneyValue(settings[1]), MoneyValue(settings[2]),
                                          MoneyValue(settings[3])};
        const SalesCommission c = SalesCommission::Of(MoneyValue(zje), sl, s);
        QCOMPARE(QStringList({c.gdtcje.text(), c.sjtcje.text(), c.lrtcje.text(), c.ztcje.text(), c.lr.text()}),
                 expected);
    }

    // The settings count as they stand when the sale is saved: a category's rates
    // changed after the lines were picked are the ones paid.
    void commissionFromTheCategoryAtTheSale()
    {
        TestWorld world;
        seed();
        const int category = CategoryStore::add(CategoryStore::RootName, {0, "智能手机", "ZNSJ", 1, Money(), Money(), Money()});
        TestWorld::exec("update kcxx set lbid = ? where pp = ?", {category, kPhone.spmc});
        SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A01", "供A"));
        CategoryStore::setGoodsCommission(category, MoneyValue("2"), MoneyValue("5"), MoneyValue("30"));
        SalesSave::Save(document());
        QCOMPARE(row("select gdtcje, sjtcje, lrtcje, ztcje, lr from ygz_tc_info"),
                 QStringList({"30", "24", "10", "64", "200"}));
        VERIFY_BOOKS();
    }

    // A phone or stock taken out by another document between the pick and the
    // completion: refused at completion and by the save, nothing written.
    void stockChangedUnderTheLines_data()
    {
        QTest::addColumn<QString>("returned");   // what a purchase return took back meanwhile
        QTest::addColumn<QString>("message");
        QTest::newRow("serial returned to its supplier")
            << "phone" << "串号：A02不在仓库【总店】供货商【供A】的库存中！请检查。";
        QTest::newRow("stock row short") << "cases" << "商品：手机壳在仓库【总店】供货商【供A】的库存不足3！请检查。";
    }
    void stockChangedUnderTheLines()
    {
        QFETCH(QString, returned);
        QFETCH(QString, message);
        TestWorld world;
        seed();
        SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 2, "A01\r\nA02", "供A"));
        SalesSave::AddUnsavedLine(kNumber, line(kCase, "20", 3, {}, "供A"));

        PurchaseReturnDocument back;
        back.operatorName = CurrentOperator;
        back.number = NextDocumentNumber("TH", "thd", "thid", kDay);
        back.refundNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", kDay);
        back.date = kDay;
        back.supplier = "供A";
        back.warehouse = "总店";
        back.handler = "李四";
        PurchaseReturnSave::AddUnsavedLine(back.number, returned == "phone" ? line(kPhone, "1000", 1, "A02")
                                                                            : line(kCase, "8", 8));
        PurchaseReturnSave::Save(back);
        const qint64 journal = TestWorld::count("spzhd");

        const auto p = SalesSave::Check(document());
        QVERIFY(p);
        QCOMPARE(p->text, message);
        try {
            SalesSave::Save(document());
            QFAIL("the save went through");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(TestWorld::count("xsd"), qint64(0));
        QCOMPARE(TestWorld::count("xsinfo", "xsrq = ''"), qint64(2));
        QCOMPARE(TestWorld::count("xsspinfo") + TestWorld::count("xsjl") + TestWorld::count("ygz_tc_info") +
                     TestWorld::count("khyskinfo") + TestWorld::count("khysyf"),
                 qint64(0));
        QCOMPARE(TestWorld::count("spzhd"), journal);
        QVERIFY(StockTables::SerialInStock("A01"));
        QCOMPARE(TestWorld::scalar("select XS_Max from baseset").toLongLong(), qint64(0));
        VERIFY_BOOKS();
    }

    // A window that still shows a number stored meanwhile on this computer saves
    // only the lines it entered, under the next free number: the stored sale's
    // lines carry the same key but also the save's stamp, and stay its own.
    void staleProposalTakesOnlyItsOwnLines()
    {
        TestWorld world;
        seed();
        SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A01", "供A"));
        SalesSave::Save(document());
        SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A02", "供A"));
        QCOMPARE(SalesSave::Frame().Lines(kNumber).size(), 1);
        const SalesResult r = SalesSave::Save(document());
        QCOMPARE(r.number, QStringLiteral("XS202601200002"));
        QCOMPARE(r.lines, 1);
        QCOMPARE(rows("select xsid, ch from xsinfo order by ID"),
                 QList<QStringList>({{kNumber, "A01"}, {r.number, "A02"}}));
        VERIFY_BOOKS();
    }

    // Two identical phones on one document are two lines, each with its own row
    // in the lines and in the returnable rests, so a return or a delete can name one.
    void twoIdenticalPhonesKeepTheirOwnRows()
    {
        TestWorld world;
        seed();
        const qint64 first = SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A01", "供A"));
        const qint64 second = SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "A02", "供A"));
        SalesSave::Save(document());
        QCOMPARE(rows("select ID, ch from xsinfo where xsid = ? order by ID", {kNumber}),
                 QList<QStringList>({{QString::number(first), "A01"}, {QString::number(second), "A02"}}));
        const QList<QStringList> rests = rows("select ID, sl, ch from xsjl where xsid = ? order by ID", {kNumber});
        QCOMPARE(rests.size(), 2);
        QVERIFY(rests[0][0] != rests[1][0]);
        QCOMPARE(rests[0].mid(1), QStringList({"1", "A01"}));
        QCOMPARE(rests[1].mid(1), QStringList({"1", "A02"}));
        QCOMPARE(TestWorld::count("ygz_tc_info", "dh = ?", {kNumber}), qint64(2));
        QCOMPARE(TestWorld::count("spzhd", "djh = ? and bj = 'xs'", {kNumber}), qint64(2));
        VERIFY_BOOKS();
    }

    // What is left to sell of a stock row counts only the candidates and lines
    // taken from that row: 供A's candidate of 5 leaves 供B's 3 untouched.
    void stockLeftPerSupplier()
    {
        TestWorld world;
        seed();
        SalesSelection::AddCandidate(line(kPhone, "1200", 5, "A01\r\nA02\r\nA03\r\nA04\r\nA05", "供A"));
        QCOMPARE(SalesSelection::StockLeft(kPhone, "总店", "供A", kNumber), qint64(0));
        QCOMPARE(SalesSelection::StockLeft(kPhone, "总店", "供B", kNumber), qint64(3));
        SalesSave::AddUnsavedLine(kNumber, line(kPhone, "1200", 1, "B01", "供B"));
        QCOMPARE(SalesSelection::StockLeft(kPhone, "总店", "供B", kNumber), qint64(2));
        QCOMPARE(SalesSelection::StockLeft(kPhone, "分店", "供B", kNumber), qint64(-1));
        VERIFY_BOOKS();
    }
};

QTEST_GUILESS_MAIN(TestSalesSave)
#include "tst_salessave.moc"
