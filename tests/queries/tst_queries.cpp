// The queries' rows on a shop worked out by hand: the goods purchase and sales
// queries with their searches and reprints, the documents handled by staff, and
// the sales rankings with their margins.
#include "ChineseCapitals.h"
#include "GoodsQuery.h"
#include "Money.h"
#include "QueryShop.h"
#include "SalesRanking.h"
#include "SearchCriteria.h"
#include "Sql.h"
#include "StaffDocuments.h"
#include "SubsystemStart.h"
#include <QSqlRecord>
#include <QtTest>

namespace {
// The rows of a statement as "a|b|c" texts of the given columns; money as "0.00".
QStringList rows(const QueryStatement& s, const QStringList& columns)
{
    // Cells are taken by column name from each record and joined with "|". This gives one text per
    // row that the tests can sort and compare.
    QStringList out;
    QSqlQuery q = Sql::exec(s.sql, s.params);
    while (q.next()) {
        QStringList cells;
        for (const QString& c : columns) {
            const QVariant v = q.record().value(c);
            // Only double values go through Money, so amounts such as 8000 read "8000.00", while
            // integer quantities keep their plain text. A column that comes back as an integer
            // prints without decimals.
            cells << (v.typeId() == QMetaType::Double ? Money::fromVariant(v).text2() : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}

QString memo(const DocumentReprint::Memos& memos, const QString& name)
{
    for (const auto& [m, text] : memos)
        if (m.compare(name, Qt::CaseInsensitive) == 0)
            return text;
    return QStringLiteral("<none>");
}

// Commission rows: 张三 sold Mate60 5 times to 刘备 and took 2 back; the sale of
// 2400 with a profit of 400 and the return of 1200 with −200 of 孙权; 张飞 returned
// everything he bought.
void rankingRows()
{
    // On return rows sl, lr and the commission amounts are negative while zje stays positive.
    // Mate60 is expected at 3000.00 = 5000 − 2000, so returns count against the amount. XS3 falls
    // in December and its return TS3 in January. XS4's goods name contains a literal %.
    const char* sql =
        "insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) values "
        "('2026-01','2026-01-05','总店','张三','Mate60','ALN','黑色',5,1000,5000,'刘备',50,50,100,200,1000,'XS1'),"
        "('2026-01','2026-01-08','总店','张三','Mate60','ALN','黑色',-2,1000,2000,'刘备',-20,-20,-40,-80,-400,'TS1'),"
        "('2026-01','2026-01-10','分店','李四','小米14','12G','白色',2,1200,2400,'孙权',10,24,40,74,400,'XS2'),"
        "('2026-01','2026-01-12','分店','李四','小米14','12G','白色',-1,1200,1200,'孙权',-5,-12,-20,-37,-200,'TS2'),"
        "('2025-12','2025-12-01','分店','王五','数据线','C','白色',1,30,30,'张飞',0,0,0,0,10,'XS3'),"
        "('2026-01','2026-01-02','分店','王五','数据线','C','白色',-1,30,30,'张飞',0,0,0,0,-10,'TS3'),"
        "('2026-01','2026-01-19','总店','王五','数据线%','C','白色',1,30,30,'张飞',0,0,0,0,10,'XS4')";
    // fromUtf8 keeps the Chinese text of the char literal intact.
    TestWorld::exec(QString::fromUtf8(sql));
}
}

class TestQueries : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once, before every other slot.
    void initTestCase() { InstallReprintKinds(); }
    void goodsQueries_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("criteria");   // column=value;… ("kdrq=from..to" for dates)
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("detail"); // djh|spmc|sl|zje
        // Sides are held as int because the data column is int. goodsQueries turns them back into
        // a GoodsQuery::Side.
        const int P = GoodsQuery::Purchases, S = GoodsQuery::Sales;
        // The return TH202601080001 appears with negative quantity and amount beside the
        // stock-ins.
        QTest::newRow("purchases, everything") << P << "" << false
            << QStringList{"RK202512200001|小米14|1|3000.00", "RK202601050001|Mate60|2|8000.00",
                           "RK202601050001|数据线|10|100.00", "TH202601080001|Mate60|-1|-4000.00"};
        // ch is always matched by containment, so part of a serial finds both the stock-in line
        // and the return line that carry it.
        QTest::newRow("part of a serial finds the lines that carry it") << P << "ch=000000012" << false
            << QStringList{"RK202601050001|Mate60|2|8000.00", "TH202601080001|Mate60|-1|-4000.00"};
        QTest::newRow("returns only") << P << "djlx=采购退货" << false << QStringList{"TH202601080001|Mate60|-1|-4000.00"};
        QTest::newRow("supplier in part") << P << "ghs=华为" << false
            << QStringList{"RK202601050001|Mate60|2|8000.00", "RK202601050001|数据线|10|100.00",
                           "TH202601080001|Mate60|-1|-4000.00"};
        // The same partial supplier name as the row above, but with exact matching it finds
        // nothing.
        QTest::newRow("supplier in part, exact") << P << "ghs=华为" << true << QStringList{};
        // Documents dated on both 2026-01-05 and 2026-01-08 are kept, so both ends of the range
        // are inclusive.
        QTest::newRow("dates with the staff, both ends included") << P << "jsr=张三;kdrq=2026-01-05..2026-01-08" << false
            << QStringList{"RK202601050001|Mate60|2|8000.00", "RK202601050001|数据线|10|100.00",
                           "TH202601080001|Mate60|-1|-4000.00"};
        // Taken as a LIKE wildcard, "%" would match every goods name. Nothing is expected.
        QTest::newRow("a typed % is a percent sign") << P << "spmc=%" << false << QStringList{};
        // If the quote ended a string in the SQL, the rest (or ''=') would make every row match.
        // Nothing is expected.
        QTest::newRow("a quote is plain text") << P << "spmc=Mate60' or ''='" << false << QStringList{};
        QTest::newRow("sales and returns") << S << "" << false
            << QStringList{"XS202601100001|Mate60|1|5000.00", "XS202601100001|数据线|2|50.00",
                           "XS202601150001|小米14|1|3500.00", "TS202601120001|数据线|-1|-25.00"};
        QTest::newRow("sales returns only") << S << "djlx=销售退货" << false << QStringList{"TS202601120001|数据线|-1|-25.00"};
        QTest::newRow("a customer's, exact") << S << "kh=关羽" << true << QStringList{"XS202601150001|小米14|1|3500.00"};
    }
    void goodsQueries()
    {
        QFETCH(int, side);
        QFETCH(QString, criteria);
        QFETCH(bool, exact);
        QFETCH(QStringList, detail);
        TestWorld w;
        QueryShop::open(w);
        SearchCriteria c;
        // Each "column=value" part becomes one criterion. section(u'=', 1) keeps everything after
        // the first '=', so the quote row's value, which contains '=', arrives whole.
        for (const QString& part : criteria.split(u';', Qt::SkipEmptyParts)) {
            const QString column = part.section(u'=', 0, 0), value = part.section(u'=', 1);
            if (column == QLatin1String("kdrq"))
                c.dates(column, true, QDate::fromString(value.section("..", 0, 0), Qt::ISODate),
                        QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
            else
                c.text(column, value, column == QLatin1String("ch") ? SearchCriteria::AlwaysContains : SearchCriteria::ByMode);
        }
        const GoodsQuery q{GoodsQuery::Side(side)};
        // Both lists are sorted before comparing, so this slot checks only which rows come back.
        // The row order is checked in salesDetailByDateAndNumber.
        QStringList got = rows(q.Detail(c.BuildSearchCondition(exact)), {"djh", "spmc", "sl", "zje"});
        got.sort();
        detail.sort();
        QCOMPARE(got, detail);
        VERIFY_BOOKS();
    }

    // The sales detail lists day by day and, within a day, by document number,
    // whatever order the documents were saved in; a document's lines keep theirs.
    void salesDetailByDateAndNumber()
    {
        TestWorld w;
        QueryShop::open(w);
        // Saved last, dated before the sale of the 15th.
        ShopBuilder::Sale({QueryShop::supplied(QueryShop::line("数据线", "", "白色", "25", 1), "华为供应")},
                          {.date = QDate(2026, 1, 12), .partner = "关羽", .handler = "张三"});
        // The order is by date, then number. On the 12th, TS202601120001 sorts before the newly
        // saved XS202601120001, and XS202601100001's two lines stay in their own order.
        QCOMPARE(rows(GoodsQuery(GoodsQuery::Sales).Detail(), {"djh", "spmc"}),
                 (QStringList{"XS202601100001|Mate60", "XS202601100001|数据线", "TS202601120001|数据线",
                              "XS202601120001|数据线", "XS202601150001|小米14"}));
        VERIFY_BOOKS();
    }

    void summariesNetReturns()
    {
        TestWorld w;
        QueryShop::open(w);
        // Purchases net returns per goods item: Mate60 is 2 − 1 = 1 for 8000 − 4000 = 4000.
        QStringList p = rows(GoodsQuery(GoodsQuery::Purchases).Summary(), {"spmc", "sl", "zje"});
        p.sort();
        QCOMPARE(p, (QStringList{"Mate60|1|4000.00", "小米14|1|3000.00", "数据线|10|100.00"}));
        // On the sales side 数据线 nets to 2 − 1 = 1 for 50 − 25 = 25.
        QStringList s = rows(GoodsQuery(GoodsQuery::Sales).Summary(), {"spmc", "sl", "zje", "lr"});
        s.sort();
        QCOMPARE(s, (QStringList{"Mate60|1|5000.00|1000.00", "小米14|1|3500.00|500.00", "数据线|1|25.00|15.00"}));
        // A period summary counts only the documents dated in it.
        SearchCriteria c;
        // The period from 11 to 20 January leaves out XS202601100001. 数据线 keeps only its return,
        // −1 for −25.00 with −15.00 profit.
        c.dates("kdrq", true, QDate(2026, 1, 11), QDate(2026, 1, 20));
        s = rows(GoodsQuery(GoodsQuery::Sales).Summary(c.BuildSearchCondition(false)), {"spmc", "sl", "zje", "lr"});
        s.sort();
        QCOMPARE(s, (QStringList{"小米14|1|3500.00|500.00", "数据线|-1|-25.00|-15.00"}));
        VERIFY_BOOKS();
    }

    void reprints_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QStringList>("memos");   // name=text
        QTest::addColumn<QStringList>("lines");   // spmc|sl|zje as the journal holds them
        const int P = GoodsQuery::Purchases, S = GoodsQuery::Sales;
        // Meo_Hj is written in capitals from 8100, the sum of the line totals 8000 + 100.
        QTest::newRow("stock-in") << P << "RK202601050001" << "cgrk"
            << QStringList{"Meo_Name=砚澜通讯器材店", "Meo_Rkdh=RK202601050001", "Meo_Ghs=华为供应", "Meo_Shck=总店",
                           "Meo_fkfs=现付", "Meo_Hj=" + AmountToChineseCapitals(MoneyValue("8100")),
                           "Meo_yfje=8100.00", "Meo_yf=8100.00", "Meo_wfje=0.00", "Meo_jsr=张三", "Meo_czy=系统管理员"}
            << QStringList{"Mate60|2|8000.00", "数据线|10|100.00"};
        // The lines keep their negative amounts, while Meo_Hj, Meo_ytje and Meo_yt are positive
        // 4000.
        QTest::newRow("purchase return: negative lines, total without sign") << P << "TH202601080001" << "cgth"
            << QStringList{"Meo_Thdh=TH202601080001", "Meo_Thck=总店", "Meo_tkfs=现付", "Meo_Hj=肆仟元整",
                           "Meo_ytje=4000.00", "Meo_yt=4000.00", "Meo_wtje=0.00", "Meo_Bz=屏幕坏点", "Meo_czy=店长"}
            << QStringList{"Mate60|-1|-4000.00"};
        // Meo_wsje is 5050 − 3000 = 2050. Meosellxy is expected to be missing in the default
        // settings.
        QTest::newRow("sale") << S << "XS202601100001" << "xsck"
            << QStringList{"Meo_Xsdh=XS202601100001", "Meo_Khmc=刘备", "Meo_Chck=总店", "Meo_fkfs=挂帐",
                           "Meo_Hj=伍仟零伍拾元整", "Meo_ysje=5050.00", "Meo_ys=3000.00", "Meo_wsje=2050.00",
                           "Meosellxy=<none>"}
            << QStringList{"Mate60|1|5000.00", "数据线|2|50.00"};
        QTest::newRow("sales return") << S << "TS202601120001" << "xsth"
            << QStringList{"Meo_Tsdh=TS202601120001", "Meo_Kh=刘备", "Meo_Shck=总店", "Meo_Hj=贰拾伍元整",
                           "Meo_yfje=25.00", "Meo_jsr=李四"}
            << QStringList{"数据线|-1|-25.00"};
    }
    void reprints()
    {
        QFETCH(int, side);
        QFETCH(QString, number);
        QFETCH(QString, templateName);
        QFETCH(QStringList, memos);
        QFETCH(QStringList, lines);
        TestWorld w;
        QueryShop::open(w);
        // The template is chosen from the document number alone, without a document kind.
        const GoodsQuery::Reprint r = GoodsQuery(GoodsQuery::Side(side)).ReprintOf(number);
        QVERIFY(r.hasLines);
        QCOMPARE(r.templateName, templateName);
        for (const QString& m : memos)
            QCOMPARE(m.section(u'=', 0, 0) + u'=' + memo(r.memos, m.section(u'=', 0, 0)), m);
        QCOMPARE(rows(r.lines, {"spmc", "sl", "zje"}), lines);
        VERIFY_BOOKS();
    }

    void saleReprintCarriesTheAgreementWhenAsked()
    {
        TestWorld w;
        QueryShop::open(w);
        // Turns on IsPrintSell with the text that sale reprints should carry.
        TestWorld::exec("update baseset set IsPrintSell=1, Sellxyinfo='七天无理由退换'");
        QCOMPARE(memo(GoodsQuery(GoodsQuery::Sales).ReprintOf("XS202601100001").memos, "Meosellxy"),
                 QStringLiteral("七天无理由退换"));
        // The sales return does not carry the text even when it is switched on.
        QCOMPARE(memo(GoodsQuery(GoodsQuery::Sales).ReprintOf("TS202601120001").memos, "Meosellxy"),
                 QStringLiteral("<none>"));
        // The staff documents reprint of the same sale carries the text too.
        QCOMPARE(memo(StaffDocuments(StaffDocuments::Sales).ReprintOf("XS202601100001", "销售出库").memos, "Meosellxy"),
                 QStringLiteral("七天无理由退换"));
        VERIFY_BOOKS();
    }

    void staffDocumentsNetReturnsAndLeaveDraftsOut()
    {
        TestWorld w;
        QueryShop::open(w);
        // Adds a sale with no lines, which shows up in the list as XS202601160001.
        QueryShop::saleWithoutLines();
        const StaffDocuments sales(StaffDocuments::Sales);
        // Rebuild returns the number of documents it wrote: 3 purchases here, then 4 sales.
        QCOMPARE(StaffDocuments(StaffDocuments::Purchases).Rebuild(), 3);
        QCOMPARE(sales.Rebuild(), 4);   // the sales window replaces the purchase rows
        const QStringList cols{"djh", "djlx", "jsr", "ck", "kh", "ysje", "ys", "wsje", "lr"};
        QCOMPARE(rows(StaffDocuments::List(), cols),
                 (QStringList{"XS202601100001|销售出库|张三|总店|刘备|5050.00|3000.00|2050.00|1030.00",
                              "XS202601150001|销售出库|李四|分店|关羽|3500.00|3500.00|0.00|500.00",
                              "XS202601160001|销售出库|张三|总店|关羽|200.00|200.00|0.00|0.00",
                              "TS202601120001|销售退货|李四|总店|刘备|-25.00|-25.00|0.00|-15.00"}));
        // 5050 + 3500 + 200 − 25 = 8725, with the return counting negative.
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select sum(ysje) from tempygb")), MoneyValue("8725"));

        // Another computer's unsaved lines under a saved number are not the document's.
        const QueryStatement l = sales.Lines("XS202601100001", "销售出库");
        // Only the saved document's two lines are returned, with the price per piece of each.
        QCOMPARE(rows(l, {"djid", "spmc", "dj", "sl", "zje"}),
                 (QStringList{"XS202601100001|Mate60|5000.00|1|5000.00", "XS202601100001|数据线|25.00|2|50.00"}));
        const StaffDocuments purchases(StaffDocuments::Purchases);
        QCOMPARE(rows(purchases.Lines("RK202601050001", "采购入库"), {"spmc", "jhj", "sl"}),
                 (QStringList{"Mate60|4000.00|2", "数据线|10.00|10"}));
        // For the purchase return jhj and dj are both 4000.00, and the quantity is positive 1.
        QCOMPARE(rows(purchases.Lines("TH202601080001", "采购退货"), {"spmc", "jhj", "dj", "sl"}),
                 (QStringList{"Mate60|4000.00|4000.00|1"}));

        // A sale reprinted from this list leaves its kind empty; the goods query prints it.
        QCOMPARE(memo(sales.ReprintOf("XS202601100001", "销售出库").memos, "Meo_xslx"), QString());
        // The same sale reprinted from the goods query prints 零售.
        QCOMPARE(memo(GoodsQuery(GoodsQuery::Sales).ReprintOf("XS202601100001").memos, "Meo_xslx"),
                 QStringLiteral("零售"));

        // The reprint of the return prints what was paid back, positive, and the
        // capitals of its lines' total.
        const StaffDocuments::Reprint r = sales.ReprintOf("TS202601120001", "销售退货");
        // The return uses the xsth template, as in the goods query's reprint.
        QCOMPARE(r.templateName, QStringLiteral("xsth"));
        QCOMPARE(memo(r.memos, "Meo_yfje"), QStringLiteral("25.00"));
        QCOMPARE(memo(r.memos, "Meo_Hj"), QStringLiteral("贰拾伍元整"));
        // The staff list's stock-in reprint shows the same capitals of 8100 as the goods query's.
        QCOMPARE(memo(purchases.ReprintOf("RK202601050001", "采购入库").memos, "Meo_Hj"),
                 AmountToChineseCapitals(MoneyValue("8100")));
        QueryShop::takeSaleWithoutLinesAway();
        VERIFY_BOOKS();
    }

    void staffSearchAppliesEveryCriterion_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("nothing entered") << "" << false << "" << false
            << QStringList{"XS202601100001", "XS202601150001", "XS202601160001", "TS202601120001"};
        // Within 9 to 14 January, 张三's sales are reduced to XS202601100001; XS202601160001 falls
        // outside the range.
        QTest::newRow("staff with the dates") << "张三" << true << "" << false << QStringList{"XS202601100001"};
        QTest::newRow("dates and type") << "" << true << "销售退货" << true << QStringList{"TS202601120001"};
        // With exact matching, the part "张" is not a whole name and finds nothing.
        QTest::newRow("staff in part, exact") << "张" << false << "" << true << QStringList{};
    }
    void staffSearchAppliesEveryCriterion()
    {
        QFETCH(QString, staff);
        QFETCH(bool, dates);
        QFETCH(QString, type);
        QFETCH(bool, exact);
        QFETCH(QStringList, numbers);
        TestWorld w;
        QueryShop::open(w);
        QueryShop::saleWithoutLines();
        // The list must hold the sales documents before it is searched.
        StaffDocuments(StaffDocuments::Sales).Rebuild();
        SearchCriteria c;
        // Empty texts are added as well but narrow nothing: the row "nothing entered" gets all
        // four documents.
        c.text("ck", "");
        c.text("kh", "");
        c.text("jsr", staff);
        c.dates("kdrq", dates, QDate(2026, 1, 9), QDate(2026, 1, 14));
        c.text("djlx", type);
        c.text("djh", "");
        QCOMPARE(rows(StaffDocuments::List(c.BuildSearchCondition(exact)), {"djh"}), numbers);
        QueryShop::takeSaleWithoutLinesAway();
        VERIFY_BOOKS();
    }

    void rankings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("ranked");   // group|sl|zje|lr[|mll]
        const int G = SalesRanking::Goods, C = SalesRanking::Customers, P = SalesRanking::Salespersons;
        // Across all time 数据线 nets to 0 (XS3 +1, TS3 −1). 数据线% is its own goods item. Rows are
        // compared in order.
        QTest::newRow("goods: sold 5, returned 2") << G << 10
            << QStringList{"Mate60|3|3000.00|600.00", "小米14|1|1200.00|200.00", "数据线%|1|30.00|10.00",
                           "数据线|0|0.00|0.00"};
        // Top(2) keeps the first two rows of the full ranking.
        QTest::newRow("goods, top 2") << G << 2 << QStringList{"Mate60|3|3000.00|600.00", "小米14|1|1200.00|200.00"};
        // 孙权: (400 − 200) / (2400 − 1200) = 16.67 %, not 200 / 3600; 张飞 returned
        // all but one cable: 10 / 30.
        QTest::newRow("customers, margins net of returns") << C << 10
            << QStringList{"刘备|3|3000.00|600.00|20.00", "孙权|1|1200.00|200.00|16.67", "张飞|1|30.00|10.00|33.33"};
        // Each salesperson's rows here belong to one customer, so the figures match the customer
        // ranking.
        QTest::newRow("salespersons") << P << 10
            << QStringList{"张三|3|3000.00|600.00|20.00", "李四|1|1200.00|200.00|16.67", "王五|1|30.00|10.00|33.33"};
    }
    void rankings()
    {
        QFETCH(int, kind);
        QFETCH(int, top);
        QFETCH(QStringList, ranked);
        TestWorld w;
        rankingRows();
        const SalesRanking r{SalesRanking::Kind(kind)};
        // The group column is spmc, kh or jsr according to the kind.
        QStringList cols{kind == SalesRanking::Goods ? "spmc" : kind == SalesRanking::Customers ? "kh" : "jsr", "sl",
                         "zje", "lr"};
        QStringList got;
        QSqlQuery q = Sql::exec(r.Top(top).sql, r.Top(top).params);
        while (q.next()) {
            QStringList cells{q.value(cols[0]).toString(), q.value("sl").toString(),
                              Money::fromVariant(q.value("zje")).text2(), Money::fromVariant(q.value("lr")).text2()};
            // Only rankings with a margin add the mll cell, which is why the goods rows have four
            // cells.
            if (r.hasMargin())
                cells << QString::number(q.value("mll").toDouble(), 'f', 2);
            got << cells.join(u'|');
        }
        QCOMPARE(got, ranked);
    }

    // A ranking of all time reads only an index that holds every figure it sums:
    // with a column missing from it, SQLite reads the table row of every
    // commission row (seconds on five years of sales).
    void rankingsOfAllTimeReadNoTableRow_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("goods") << int(SalesRanking::Goods);
        QTest::newRow("customers") << int(SalesRanking::Customers);
        QTest::newRow("salespersons") << int(SalesRanking::Salespersons);
    }
    void rankingsOfAllTimeReadNoTableRow()
    {
        QFETCH(int, kind);
        TestWorld w;
        const QueryStatement s = SalesRanking(SalesRanking::Kind(kind)).Top(10);
        // The same SQL and parameters, prefixed so SQLite returns its plan; each plan step is in
        // the detail column.
        QSqlQuery q = Sql::exec(QStringLiteral("explain query plan ") + s.sql, s.params);
        QStringList plan;
        while (q.next())
            plan << q.value("detail").toString();
        // Exactly one step must scan ygz_tc_info through a covering index, and the plan is printed
        // on failure.
        QVERIFY2(plan.filter(QStringLiteral("SCAN ygz_tc_info USING COVERING INDEX")).size() == 1, qPrintable(plan.join(" / ")));
    }

    // Five years of sales lines show their first screen without being sorted
    // first: the journal's index gives them in date and number order.
    void salesDetailReadsInIndexOrder()
    {
        TestWorld w;
        const QueryStatement s = GoodsQuery(GoodsQuery::Sales).Detail();
        QSqlQuery q = Sql::exec(QStringLiteral("explain query plan ") + s.sql, s.params);
        QStringList plan;
        while (q.next())
            plan << q.value("detail").toString();
        // The plan must use ix_spzhd_kdrq_djh.
        QVERIFY2(plan.filter(QStringLiteral("ix_spzhd_kdrq_djh")).size() == 1, qPrintable(plan.join(" / ")));
        // A TEMP B-TREE step would mean SQLite sorts the rows itself before returning the first
        // one.
        QVERIFY2(plan.filter(QStringLiteral("TEMP B-TREE")).isEmpty(), qPrintable(plan.join(" / ")));
    }

    void rankingOfAPeriod()
    {
        TestWorld w;
        rankingRows();
        auto ranked = [](SalesRanking::Kind k, const QString& warehouse, const QString& name) {
            // The period is 2025-12-01 to 2026-01-10. The name and warehouse narrow it further,
            // and a NULL mll prints as "-".
            const QueryStatement s = SalesRanking(k).TopOfPeriod(QDate(2025, 12, 1), QDate(2026, 1, 10), warehouse, name);
            QStringList out;
            QSqlQuery q = Sql::exec(s.sql, s.params);
            while (q.next())
                out << q.value(0).toString() + u'|' + q.value("sl").toString() + u'|' +
                           (q.value("mll").isNull() ? QStringLiteral("-") : QString::number(q.value("mll").toDouble(), 'f', 2));
            return out;
        };
        // In the period 张飞 bought a cable and returned it: no amount, no margin.
        QCOMPARE(ranked(SalesRanking::Customers, "", ""), (QStringList{"刘备|3|20.00", "孙权|2|16.67", "张飞|0|-"}));
        // 分店 drops 刘备, whose rows are all in 总店.
        QCOMPARE(ranked(SalesRanking::Customers, "分店", ""), (QStringList{"孙权|2|16.67", "张飞|0|-"}));
        // "孙" matches by part of the name.
        QCOMPARE(ranked(SalesRanking::Customers, "分店", "孙"), (QStringList{"孙权|2|16.67"}));
        // In January a goods name search for "%" finds only 数据线%, so the % is literal and 数据线's
        // TS3 is not listed.
        const QueryStatement s = SalesRanking(SalesRanking::Goods).TopOfPeriod(QDate(2026, 1, 1), QDate(2026, 1, 31), "", "%");
        QSqlQuery q = Sql::exec(s.sql, s.params);
        QVERIFY(q.next());
        QCOMPARE(q.value("spmc").toString(), QStringLiteral("数据线%"));
        QVERIFY(!q.next());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestQueries)
#include "tst_queries.moc"
