// The serial-number history: one phone's whole life listed in order, the typed
// text matched literally, each kind of document reprinted in its own printed
// form, and the window's messages.
#include "DocumentNumbers.h"
#include "RepairCharges.h"
#include "RepairIntake.h"
#include "Report.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"
#include "SerialHistory.h"
#include "Sql.h"
#include "SubsystemStart.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "StockTables.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "TransferSave.h"
#include "Tfrmviewch_history.h"
#include "yldata.h"
#include "share.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {
// kPhone and kOther differ only in the last digit. Typing either whole serial tells them apart,
// while a shared part such as "00000001" is contained in both.
const QString kPhone = QStringLiteral("860001000000011");   // bought, moved, sold, taken back, sold again, repaired
const QString kOther = QStringLiteral("860001000000012");   // bought with it, never left 总店
const GoodsKey kMate{QStringLiteral("Mate60"), QStringLiteral("ALN"), QStringLiteral("黑色")};

// Builds one kMate line whose total zje is price times quantity. For example, line("4000", 2, …)
// gives 8000, which the stock-in reprint shows as Meo_yfje "8000.00". Several serials go into ch
// as given, joined by "\r\n".
DocumentLine line(const QString& price, qint64 qty, const QString& serials, const QString& supplier = {})
{
    DocumentLine l;
    l.goods = kMate;
    l.dw = QStringLiteral("台");
    l.cd = QStringLiteral("深圳");
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    l.supplier = supplier;
    return l;
}

// Every sale here is of one phone at 5000 from 分店 with 王五 as handler. The line's supplier is what
// the history's supplier column shows on the sale rows.
void sell(const QDate& day, const QString& customer, const QString& serial)
{
    ShopBuilder::Sale({line("5000", 1, serial, QStringLiteral("华为供应"))},
                      {.date = day, .partner = customer, .warehouse = "分店", .handler = "王五"});
}

// The document and its payment are both numbered from the same date. The quantity is the count of
// serials after SplitSerials, so kPhone + "\r\n" + kOther makes a single line of 2 carrying both
// phones.
void buy(const QDate& day, const QString& warehouse, const QString& serials)
{
    StockInDocument in;
    in.operatorName = CurrentOperator;
    in.date = day;
    in.number = NextDocumentNumber("RK", "rkd", "rkid", in.date);
    in.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", in.date);
    in.supplier = QStringLiteral("华为供应");
    in.warehouse = warehouse;
    in.handler = QStringLiteral("李四");
    StockInSave::AddUnsavedLine(in.number, line("4000", StockTables::SplitSerials(serials).size(), serials));
    StockInSave::Save(in);
}

// The note "补分店货" and the handler 张三 set here reappear as Meo_Bz and Meo_jsr when the transfer is
// reprinted.
void move(const QDate& day, const QString& from, const QString& to, const QString& serial)
{
    TransferDocument move;
    move.operatorName = CurrentOperator;
    move.date = day;
    move.number = NextDocumentNumber("DB", "dbd", "dbid", move.date);
    move.source = from;
    move.target = to;
    move.handler = QStringLiteral("张三");
    move.note = QStringLiteral("补分店货");
    TransferSave::AddLine(move.number, line("0", 1, serial), move.source);
    TransferSave::Save(move);
}

void takeBack(const QDate& day, const QString& customer, const QString& serial)
{
    SalesReturnDocument back;
    back.operatorName = CurrentOperator;
    back.date = day;
    back.number = NextDocumentNumber("TS", "xsthd", "tsid", back.date);
    back.paymentNumber = NextDocumentNumber("FK", "khyfkinfo", "fkid", back.date);
    back.customer = customer;
    back.warehouse = QStringLiteral("分店");
    back.handler = QStringLiteral("张三");
    // The return is tied to the sale it reverses by that sale's ID, number, handler and warehouse,
    // read from xsjl by serial. In these tests it is called only while one sale of the serial
    // exists, so the row read is that sale.
    const QVariantList record = Sql::row(QStringLiteral("select ID, xsid, jsr, chck from xsjl where ch = ?"), {serial});
    const qint64 id = SalesReturnSave::AddUnsavedLine(back.number, line("5000", 1, serial, QStringLiteral("华为供应")));
    SalesReturnSave::KeepOrigin(id, record[0].toLongLong(), record[1].toString(), record[2].toString(),
                                record[3].toString(), back.customer);
    SalesReturnSave::Save(back);
}

void repair(const QDate& day, const QString& serial)
{
    // The optional result is dereferenced unchecked, so this must run after the serial has been
    // sold. Customer, goods, price, date, warehouse and seller are copied from that sale, which is
    // why the 维修受理 row names 关羽.
    const SoldPhone sold = *RepairIntake::FindSoldSerial(serial);
    RepairIntakeOrder o;
    o.intakeDate = day;
    o.number = RepairIntake::ProposedNumber(o.intakeDate);
    o.intakeStaff = QStringLiteral("李四");
    o.customer = sold.kh;
    o.phone = QStringLiteral("13900000000");
    o.goods = sold.goods;
    o.salePrice = sold.dj;
    o.serial = sold.ch;
    o.purchaseDate = sold.xsrq;
    o.warehouse = sold.chck;
    o.seller = sold.jsr;
    o.faults = QStringLiteral("屏幕碎裂，");
    RepairIntake::Save(o);
}

// Logs in first, then writes the two warehouses, the supplier, two customers, three staff and the
// kMate goods row that every document here refers to.
void masters(TestWorld& w)
{
    w.login();
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ghsxx (ghsmc) values ('华为供应')");
    TestWorld::exec("insert into khxx (khmc) values ('刘备'), ('关羽')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','张三'), ('002','李四'), ('003','王五')");
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, bxsj) values (?, ?, ?, '台', '深圳', 12)",
                    {kMate.spmc, kMate.xhgg, kMate.ys});
}

// 2026-01-05 RK…0001 two phones from 华为供应 into 总店 (李四); 01-06 DB…0001 moves
// kPhone to 分店 (张三); 01-10 XS…0001 sells it to 刘备; 01-12 TS…0001 刘备 brings it
// back; 01-15 XS…0002 sells it to 关羽; 01-18 WX…0001 关羽 brings it in for repair,
// with one charge. Another computer is entering a transfer of the phone under a
// later number, and a sale under a number already saved here.
void lifeOfAPhone(TestWorld& w)
{
    masters(w);
    // The shop name and the sale agreement text set here are what the reprints show as Meo_Name
    // and Meosellxy.
    TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店', IsPrintSell = 1, Sellxyinfo = '七日内包换'");

    buy(QDate(2026, 1, 5), QStringLiteral("总店"), kPhone + "\r\n" + kOther);
    move(QDate(2026, 1, 6), QStringLiteral("总店"), QStringLiteral("分店"), kPhone);
    // This is a transfer line under a later number, kept by another computer and never saved. The
    // expected life lists only DB202601060001, so this line must not appear.
    TransferSave::AddLine(QStringLiteral("DB202601200001"), line("0", 1, kPhone), QStringLiteral("分店"),
                          QStringLiteral("OTHERPC"));

    sell(QDate(2026, 1, 10), QStringLiteral("刘备"), kPhone);
    // Another computer's sale being entered under the number just saved here.
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, dj, sl, zje, ch) values "
                    "('XS202601100001', 'XS202601100001PC2', '草稿机', 999, 1, 999, ?)", {kPhone});

    takeBack(QDate(2026, 1, 12), QStringLiteral("刘备"), kPhone);
    sell(QDate(2026, 1, 15), QStringLiteral("关羽"), kPhone);
    repair(QDate(2026, 1, 18), kPhone);
    // The charge is dated the 19th but filed under the repair's number. The expected life still
    // has one 维修受理 row, dated the 18th, so a charge adds no row of its own.
    RepairCharge c;
    c.operatorName = CurrentOperator;
    c.number = QStringLiteral("WX202601180001");
    c.date = QDate(2026, 1, 19);
    c.fee = MoneyValue("380");
    c.repairer = QStringLiteral("王五");
    c.item = QStringLiteral("换屏");
    RepairCharges::Add(c);
}

// Runs the bound statement from Search and keeps columns 1 to 5 and 11 of each row. Compared
// against the expected tables, these read as kind, number, date, supplier, customer and handler.
QList<QStringList> historyOf(const QString& typed)
{
    const BoundSql s = SerialHistory::Search(typed);
    QList<QStringList> out;
    for (const QVariantList& r : Sql::rows(s.sql, s.params))
        out << QStringList{r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(), r[5].toString(),
                           r[11].toString()};
    return out;
}

// Writes a bare spzhd row with an empty djlx and only the goods name, the way older books held
// lines. bj carries the kind mark, such as rk, xs or ts.
void journal(const QString& bj, const QString& djh, const QString& kdrq, const QString& ch)
{
    TestWorld::exec("insert into spzhd (bj, djlx, djh, kdrq, spmc, ch) values (?, '', ?, ?, 'Mate60', ?)",
                    {bj, djh, kdrq, ch});
}
}

class TestSerialHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallReprintKinds(); }
    // Clears the preview handler before each test, so none inherits the recording lambda set in
    // windowSearchesAndReprints.
    void init() { Report::setPreviewHandler({}); }

    void onePhoneThroughItsWholeLife()
    {
        TestWorld w;
        lifeOfAPhone(w);
        const QList<QStringList> life = {
            {"采购入库", "RK202601050001", "2026-01-05", "华为供应", "", "李四"},
            {"库存调拨", "DB202601060001", "2026-01-06", "", "", "张三"},
            {"销售出库", "XS202601100001", "2026-01-10", "华为供应", "刘备", "王五"},
            {"销售退货", "TS202601120001", "2026-01-12", "华为供应", "刘备", "张三"},
            {"销售出库", "XS202601150001", "2026-01-15", "华为供应", "关羽", "王五"},
            {"维修受理", "WX202601180001", "2026-01-18", "", "关羽", "李四"},
        };
        QCOMPARE(historyOf(kPhone), life);
        // Blanks typed around it (a scanner's, a full-width one) are no part of the serial.
        QCOMPARE(historyOf(QStringLiteral("  ") + kPhone + QStringLiteral("　")), life);
        // The phone bought with it on the same line never left the warehouse.
        QCOMPARE(historyOf(kOther), QList<QStringList>{life.first()});
        // Part of a serial finds every line carrying a phone that contains it.
        QCOMPARE(historyOf(QStringLiteral("00000001")).size(), 6);
        // A serial one digit past kPhone finds nothing. Matching is containment of the typed text,
        // not closeness of numbers.
        QVERIFY(historyOf(QStringLiteral("860001000000013")).isEmpty());
        VERIFY_BOOKS();
    }

    // One day's documents list in the order they were saved, the transfer and
    // the repair among the journal's documents: bought into 分店, sold, brought
    // in for repair, taken back, then moved to 总店.
    void oneDayInSavingOrder()
    {
        TestWorld w;
        masters(w);
        const QDate day(2026, 1, 20);
        buy(day, QStringLiteral("分店"), kPhone);
        sell(day, QStringLiteral("刘备"), kPhone);
        repair(day, kPhone);
        takeBack(day, QStringLiteral("刘备"), kPhone);
        move(day, QStringLiteral("分店"), QStringLiteral("总店"), kPhone);
        QStringList kinds;
        for (const QStringList& r : historyOf(kPhone))
            kinds << r[0];
        // All five share one date, so only the saving order separates them. The repair lists
        // before the take-back because it was saved first.
        QCOMPARE(kinds, (QStringList{"采购入库", "销售出库", "维修受理", "销售退货", "库存调拨"}));
        VERIFY_BOOKS();
    }

    // Lines of books from before the program kept the order of the saves: within
    // a day the journal lists in the order of its lines, a transfer after the
    // day's stock-ins, a repair last.
    void oneDayOfOlderBooks()
    {
        TestWorld w;
        TestWorld::exec("insert into wxd (wxdh, sxrq, ch) values ('WX202601200001', '2026-01-20', 'S1')");
        journal("rk", "RK202601200001", "2026-01-20", "S1");
        journal("xs", "XS202601200001", "2026-01-20", "S1");
        journal("ts", "TS202601200001", "2026-01-20", "S1");
        journal("xs", "XS202601200002", "2026-01-20", "S1");
        // Inserted after the journal rows, the transfer still lists right after the day's
        // stock-in.
        TestWorld::exec("insert into dbinfo (dbid, ch, dbrq) values ('DB202601200001', 'S1', '2026-01-20')");
        // Inserted last but dated the 19th, this row lists first, since the date orders before the
        // saving order. The repair, inserted first, lists last of the 20th.
        journal("rk", "RK202601190001", "2026-01-19", "S1");
        QStringList numbers;
        for (const QStringList& r : historyOf(QStringLiteral("S1")))
            numbers << r[1];
        QCOMPARE(numbers, (QStringList{"RK202601190001", "RK202601200001", "DB202601200001", "XS202601200001",
                                       "TS202601200001", "XS202601200002", "WX202601200001"}));
    }

    void typedTextMatchedLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");   // the documents listed
        // RK3's first serial, ABX12, would match "B_1" if _ were a wildcard. Its absence shows the
        // underscore is taken literally.
        QTest::newRow("underscore is no wildcard") << "B_1" << QStringList{"RK1"};
        QTest::newRow("percent is no wildcard") << "B%1" << QStringList{"RK2"};
        QTest::newRow("backslash is plain") << "B\\1" << QStringList{"RK4"};
        // Lower-case "ab_12" still finds AB_12, so matching ignores letter case.
        QTest::newRow("lower case") << "ab_12" << QStringList{"RK1"};
        QTest::newRow("a quote") << "B'1" << QStringList{"RK5"};
        // "1" appears in every ch, including W1 on the repair and T1 on the transfer, so all seven
        // documents are listed.
        QTest::newRow("a letter of all") << "1" << QStringList{"RK1", "RK2", "RK3", "RK4", "RK5", "WX1", "DB1"};
    }
    void typedTextMatchedLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        TestWorld w;
        journal("rk", "RK1", "2026-01-01", "AB_12");
        journal("rk", "RK2", "2026-01-02", "AB%12");
        // RK3 carries two serials in one ch, joined by "\r\n".
        journal("rk", "RK3", "2026-01-03", "ABX12\r\nCD34");
        journal("rk", "RK4", "2026-01-04", "AB\\12");
        journal("rk", "RK5", "2026-01-05", "AB'12");
        TestWorld::exec("insert into wxd (wxdh, sxrq, ch) values ('WX1', '2026-01-06', 'W1')");
        TestWorld::exec("insert into dbinfo (dbid, ch, dbrq) values ('DB1', 'T1', '2026-01-07')");
        QStringList numbers;
        for (const QStringList& r : historyOf(typed))
            numbers << r[1];
        numbers.sort();
        found.sort();
        QCOMPARE(numbers, found);
    }

    void eachDocumentReprintedInItsOwnForm_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");                 // the template's heading
        QTest::addColumn<QList<QStringList>>("memos");      // memo, text
        QTest::addColumn<int>("lines");
        QTest::newRow("stock-in") << "rk" << "RK202601050001" << "采购入库单"
                                  << QList<QStringList>{{"Meo_Rkdh", "RK202601050001"}, {"Meo_Ghs", "华为供应"},
                                                        {"Meo_Shck", "总店"}, {"Meo_yfje", "8000.00"},
                                                        {"Meo_Hj", "捌仟元整"}, {"Meo_jsr", "李四"}}
                                  << 1;
        QTest::newRow("sale, with the agreement")
            << "xs" << "XS202601100001" << "销售出库单"
            << QList<QStringList>{{"Meo_xsdh", "XS202601100001"}, {"Meo_khmc", "刘备"}, {"Meo_chck", "分店"},
                                  {"Meo_xslx", "零售"}, {"Meo_Hj", "伍仟元整"}, {"Meosellxy", "七日内包换"}}
            << 1;
        QTest::newRow("sales return") << "ts" << "TS202601120001" << "销售退货单"
                                      << QList<QStringList>{{"Meo_Tsdh", "TS202601120001"}, {"Meo_Kh", "刘备"},
                                                            {"Meo_Shck", "分店"}, {"Meo_yfje", "5000.00"},
                                                            {"Meo_Hj", "伍仟元整"}}
                                      << 1;
        QTest::newRow("transfer") << "db" << "DB202601060001" << "库存调拨单"
                                  << QList<QStringList>{{"Meo_dbdh", "DB202601060001"}, {"Meo_dcck", "总店"},
                                                        {"Meo_drck", "分店"}, {"Meo_dbrq", "2026-01-06"},
                                                        {"Meo_Bz", "补分店货"}, {"Meo_jsr", "张三"}}
                                  << 1;
        QTest::newRow("repair order") << "wx" << "WX202601180001" << "维修受理收费单"
                                      << QList<QStringList>{{"Meo_wxdh", "WX202601180001"}, {"Meo_khmc", "关羽"},
                                                            {"Meo_ch", kPhone}, {"Meo_sxqk", "售后维修"},
                                                            {"Meo_Name", "砚澜通讯器材店"}}
                                      << 1;
        // No purchase return was saved in lifeOfAPhone. The header memos are therefore empty, the
        // total in words is zero and no lines load, yet the fill must still succeed and show the
        // shop name.
        QTest::newRow("purchase return, header gone")
            << "tk" << "TH202601090001" << "采购退货单"
            << QList<QStringList>{{"Meo_Thdh", ""}, {"Meo_Ghs", ""}, {"Meo_Name", "砚澜通讯器材店"}, {"Meo_Hj", "零元整"}}
            << 0;
    }
    void eachDocumentReprintedInItsOwnForm()
    {
        QFETCH(QString, mark);
        QFETCH(QString, number);
        QFETCH(QString, title);
        QFETCH(QList<QStringList>, memos);
        QFETCH(int, lines);
        TestWorld w;
        lifeOfAPhone(w);
        // The template is chosen by the kind mark alone; its heading must be the kind's own title.
        Report report(SerialHistory::TemplateOf(mark));
        QVERIFY(report.isValid());
        QCOMPARE(report.reportTemplate().title, title);
        QVERIFY(SerialHistory::FillReport(report, mark, number, DM->AQRTemp3));
        for (const QStringList& m : memos) {
            QVERIFY2(report.hasMemo(m[0]), qPrintable(m[0]));
            QCOMPARE(report.memoText(m[0]), m[1]);
        }
        QCOMPARE(DM->AQRTemp3->RecordCount(), lines);
        QCOMPARE(report.lines(), DM->AQRTemp3);
        VERIFY_BOOKS();
    }

    void windowSearchesAndReprints()
    {
        TestWorld w;
        lifeOfAPhone(w);
        QStringList previewed;
        // Records each previewed title instead of showing the report, so the reprints can be
        // checked without a window.
        Report::setPreviewHandler([&](Report& r) { previewed << r.reportTemplate().title; });
        Tfrmviewch_history win;
        win.show();

        // Nothing typed yet: the same request from 查询 and 查看单据.
        win.BtnSearch->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("请输入要查询的手机串号！"));
        win.TBtnViewDJ->click();
        // Each button raised the same request once, giving two messages in all.
        QCOMPARE(w.messages.shown.size(), 2);
        QCOMPARE(w.messages.lastText(), QStringLiteral("请输入要查询的手机串号！"));

        // Enter in the serial box searches.
        win.EdtCh->setText(kPhone);
        QTest::keyClick(win.EdtCh, Qt::Key_Return);
        // Pressing Enter alone ran the search, which filled AQRTemp4 with the six rows of the
        // phone's life.
        QCOMPARE(DM->AQRTemp4->RecordCount(), 6);
        // Counting from 0 in the life's order, rows 1, 3 and 5 are the transfer, the return and
        // the repair, which is the order of the previewed titles.
        for (int row : {1, 3, 5}) {
            DM->AQRTemp4->setRecNo(row);
            win.TBtnViewDJ->click();
        }
        QCOMPARE(previewed, (QStringList{"库存调拨单", "销售退货单", "维修受理收费单"}));
        // Still two messages, so reprinting raised none.
        QCOMPARE(w.messages.shown.size(), 2);

        // A serial nobody carried: nothing to view, nothing to export.
        win.EdtCh->setText(QStringLiteral("999999"));
        win.BtnSearch->click();
        QCOMPARE(DM->AQRTemp4->RecordCount(), 0);
        win.TBtnViewDJ->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("表格内没有要查看的单据数据！"));
        win.TBtnExport->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("表格内没有要导出的数据！"));

        win.close();
        // Closing the window must close all three work datasets it used.
        QVERIFY(!DM->AQRTemp3->Active() && !DM->AQRTemp4->Active() && !DM->AQRTemp5->Active());
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSerialHistory)
#include "tst_serialhistory.moc"
