// The sales return's save and delete without windows: each line takes back
// exactly the sales record it came from (two identical phones of one sale are two
// records), the payment cases of the customer's payable, the refusals that keep a
// phone from coming back twice, and a delete after the phone was sold again.
#include "ComputerName.h"
#include "DocumentDelete.h"
#include "SalesReturnSave.h"
#include "SalesReturnSelection.h"
#include "SalesShop.h"
#include "Sql.h"
#include "StockTables.h"
#include "TestSupport.h"
#include "yldata.h"
#include "share.h"
#include <QtTest>

using namespace SalesShop;

namespace {
const QDate kReturnDay(2026, 1, 22);
const QString kFirst = QStringLiteral("TS202601220001");
const QString kSecond = QStringLiteral("TS202601220002");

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
QStringList row(const QString& sql, const QVariantList& params = {}) { return rows(sql, params).value(0); }

SalesReturnDocument returnOf(const QString& number, const QString& mode = QStringLiteral("现付"),
                             const QString& partial = QStringLiteral("0"), const QString& customer = QStringLiteral("张三"))
{
    SalesReturnDocument d;
    d.operatorName = CurrentOperator;
    d.number = number;
    d.paymentNumber = QStringLiteral("FK202601220001");
    d.date = kReturnDay;
    d.customer = customer;
    d.warehouse = QStringLiteral("总店");
    d.handler = QStringLiteral("李四");
    d.mode = mode;
    d.partial = MoneyValue(partial);
    d.note = QStringLiteral("屏幕坏点");
    return d;
}

struct Pick {
    qint64 record;
    QString price;
    qint64 sl;
    QString serials;
};

// Through the selection as the dialogs leave it: candidates from the records,
// copied into the unsaved lines of number.
void pick(const QString& number, const QList<Pick>& picks)
{
    for (const Pick& p : picks) {
        const auto r = SalesReturnSelection::Record(p.record);
        QVERIFY(r);
        DocumentLine l = line(r->goods, p.price, p.sl, p.serials);
        SalesReturnSelection::AddCandidate(*r, l, number);
    }
    SalesReturnSelection::CopySelectedLines(number, QStringLiteral("张三"));
}

// An unsaved line naming a record, as one left behind or entered on another
// computer would stand, without the dialogs' checks.
void enterLine(const QString& number, qint64 record, const DocumentLine& l, const QString& computer = {})
{
    const auto r = SalesReturnSelection::Record(record);
    QVERIFY(r);
    DocumentLine withSupplier = l;
    withSupplier.supplier = r->ghs;
    const qint64 id = SalesReturnSave::AddUnsavedLine(number, withSupplier, computer);
    SalesReturnSave::KeepOrigin(id, record, r->xsid, r->jsr, r->chck, r->kh);
}

void deleteReturn(const QString& number) { DocumentDelete(SalesReturnSave::Frame()).Delete(number); }

// What a refusal must leave as it was.
QList<QList<QStringList>> books()
{
    return {rows("select ID, sl, zje, ch from xsjl order by ID"), rows("select ch, ck, ghs from spch order by ch"),
            rows("select xsid, ch from xsspinfo order by ch"), rows("select spmc, ck, ghs, rksl from sprkinfo order by spmc, ck, ghs"),
            rows("select kcsl from kcxx order by ID"), rows("select * from ygz_tc_info order by rowid"),
            rows("select ID, bj, djh from spzhd order by ID"), rows("select * from xsthd order by tsid"),
            rows("select * from khyfk order by djid"), rows("select * from khyfkinfo order by fkid"),
            rows("select * from khysyf order by kh"), rows("select TS_Max, FK_Max from baseset")};
}
}

class TestSalesReturnSave : public QObject {
    Q_OBJECT
private slots:
    // One of two identical phones of one sale comes back, then the other at a
    // lower price and on account; then the first return is deleted. Each step
    // touches exactly the record its line came from.
    void identicalPhonesReturnedOneByOneAndDeleted()
    {
        TestWorld world(QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
        world.login(QStringLiteral("收银员"));
        seed();
        const QList<qint64> r = sell();
        const QString pc = ReadComputerName();

        pick(kFirst, {{r[0], "1200", 1, "A01"}});
        QVERIFY(!SalesReturnSave::Check(returnOf(kFirst)));
        const SalesReturnResult first = SalesReturnSave::Save(returnOf(kFirst));
        QCOMPARE(first.number, kFirst);
        QCOMPARE(first.nextNumber, kSecond);
        QCOMPARE(rows("select ID, sl, zje, ch from xsjl order by ID"),
                 QList<QStringList>({{QString::number(r[0]), "0", "0", ""},
                                     {QString::number(r[1]), "1", "1200", "A02"},
                                     {QString::number(r[2]), "3", "60", ""}}));
        // Back under the supplier it was sold from, dated the day it came back into stock.
        QCOMPARE(row("select spmc, ch, ck, ghs, rq from spch where ch = 'A01'"),
                 QStringList({kPhone.spmc, "A01", "总店", "供A", "2026-01-25"}));
        QCOMPARE(rows("select ch from xsspinfo order by ch"), QList<QStringList>({{"A02"}}));
        QCOMPARE(row("select rksl from sprkinfo where spmc = ? and ghs = '供A'", {kPhone.spmc}), QStringList({"4"}));
        QCOMPARE(row("select kcsl from kcxx where pp = ?", {kPhone.spmc}), QStringList({"7"}));
        // The salesperson of the sale loses the commission, in the month of the return.
        QCOMPARE(row("select yf, rq, chck, jsr, spmc, sl, dj, zje, kh, gdtcje, sjtcje, lrtcje, ztcje, lr from ygz_tc_info "
                     "where dh = ?", {kFirst}),
                 QStringList({"2026-01", "2026-01-22", "总店", "王五", kPhone.spmc, "-1", "1200", "1200", "张三", "-20",
                              "-12", "-20", "-52", "-200"}));
        QCOMPARE(row("select djlx, kdrq, dj, sl, zje, lr, jsr, czy, ck, ghs, kh, ch from spzhd where bj = 'ts'"),
                 QStringList({"销售退货", "2026-01-22", "1200", "-1", "-1200", "-200", "李四", "收银员", "总店", "供A",
                              "张三", "A01"}));
        QCOMPARE(row("select tsid, tsid_bak, tsrq, xsid, gmjsr, chck, thjsr, czy, shck, kh, xsjlid, ghs from xsthinfo"),
                 QStringList({kFirst, kFirst + pc, "2026-01-22", kNumber, "王五", "总店", "李四", "收银员", "总店", "张三",
                              QString::number(r[0]), "供A"}));
        QCOMPARE(row("select tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy, bz from xsthd"),
                 QStringList({kFirst, "2026-01-22", "张三", "总店", "现付", "1200", "1200", "0", "李四", "收银员",
                              "屏幕坏点"}));
        QCOMPARE(row("select fkid, fkrq, kh, fkje, djid from khyfkinfo"),
                 QStringList({"FK202601220001", "2026-01-22", "张三", "1200", kFirst}));
        QCOMPARE(row("select yfje, yf, wfje from khysyf where kh = '张三'"), QStringList({"1200", "1200", "0"}));
        VERIFY_BOOKS();

        // The other phone, returned for less: its record keeps the difference.
        pick(kSecond, {{r[1], "1100", 1, "A02"}});
        SalesReturnSave::Save(returnOf(kSecond, QStringLiteral("挂帐")));
        QCOMPARE(rows("select sl, zje, ch from xsjl order by ID"),
                 QList<QStringList>({{"0", "0", ""}, {"0", "100", ""}, {"3", "60", ""}}));
        QVERIFY(TestWorld::count("xsspinfo") == 0);
        QCOMPARE(row("select gdtcje, sjtcje, lrtcje, ztcje, lr from ygz_tc_info where dh = ?", {kSecond}),
                 QStringList({"-20", "-11", "-10", "-41", "-100"}));
        QCOMPARE(row("select yfje, yf, wfje from khysyf where kh = '张三'"), QStringList({"2300", "1200", "1100"}));
        VERIFY_BOOKS();

        // Deleting the first return gives its record back what it took, and only that.
        deleteReturn(kFirst);
        QCOMPARE(rows("select sl, zje, ch from xsjl order by ID"),
                 QList<QStringList>({{"1", "1200", "A01"}, {"0", "100", ""}, {"3", "60", ""}}));
        QVERIFY(!StockTables::SerialInStock("A01"));
        QCOMPARE(rows("select xsid, ch, xsrq, kh, chck, jsr, dj from xsspinfo"),
                 QList<QStringList>({{kNumber, "A01", "2026-01-20", "张三", "总店", "王五", "1200"}}));
        QCOMPARE(TestWorld::count("ygz_tc_info", "dh = ?", {kFirst}), qint64(0));
        QCOMPARE(TestWorld::count("ygz_tc_info", "dh = ?", {kSecond}), qint64(1));
        QCOMPARE(TestWorld::count("xsthinfo", "tsid = ?", {kFirst}) + TestWorld::count("khyfk", "djid = ?", {kFirst}) +
                     TestWorld::count("khyfkinfo", "djid = ?", {kFirst}) + TestWorld::count("spzhd", "djh = ?", {kFirst}),
                 qint64(0));
        QCOMPARE(row("select yfje, yf, wfje from khysyf where kh = '张三'"), QStringList({"1100", "0", "1100"}));
        QCOMPARE(row("select kcsl from kcxx where pp = ?", {kPhone.spmc}), QStringList({"7"}));
        VERIFY_BOOKS();
    }

    // A part of a line changed in the edit dialog, as a candidate or as an
    // unsaved line of the document, still gives back its share of the charge:
    // of three cases charged 1.00 at 0.3333, two taken and one, the two made
    // one, then one more: the parts add up to the charge and the record ends at 0.
    void editedPartsStillAddUpToTheCharge_data()
    {
        QTest::addColumn<bool>("copied");   // edited as an unsaved line, or as a candidate
        QTest::newRow("a candidate") << false;
        QTest::newRow("an unsaved line") << true;
    }
    void editedPartsStillAddUpToTheCharge()
    {
        QFETCH(bool, copied);
        TestWorld world(QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
        world.login();
        seed();
        DocumentLine cases = line(kCase, "0.3333", 3, {}, "供A");
        cases.zje = MoneyValue("1");
        const auto r = SalesReturnSelection::Record(ShopBuilder::SalesRecords(sell({cases})).value(0));
        QVERIFY(r);
        const Money price = SalesReturnSelection::ChargedPrice(*r);
        QCOMPARE(price.text(), QStringLiteral("0.3333"));
        const qint64 first = SalesReturnSelection::AddCandidate(*r, line(kCase, "0.3333", 2), kFirst);
        SalesReturnSelection::AddCandidate(*r, line(kCase, "0.3333", 1), kFirst);
        if (copied) {
            SalesReturnSelection::CopySelectedLines(kFirst, QStringLiteral("张三"));
            const qint64 id = Sql::scalar("select min(ID) from xsthinfo where tsrq = ''").toLongLong();
            SalesReturnSelection::UpdateDocumentLine(kFirst, id, price, 1, {});
        } else {
            SalesReturnSelection::UpdateCandidate(kFirst, first, price, 1, {});
        }
        SalesReturnSelection::AddCandidate(*r, line(kCase, "0.3333", 1), kFirst);
        SalesReturnSelection::CopySelectedLines(kFirst, QStringLiteral("张三"));
        QCOMPARE(rows("select sl, zje from xsthinfo order by ID"),
                 QList<QStringList>({{"1", "0.34"}, {"1", "0.33"}, {"1", "0.33"}}));
        SalesReturnSave::Save(returnOf(kFirst));
        QCOMPARE(rows("select sl, zje from xsjl"), QList<QStringList>({{"0", "0"}}));
        VERIFY_BOOKS();
    }

    // After a piece given back by older books with a fraction of a fen, the
    // last part made now, also as edited in the dialog, is whole fen: what
    // remains of the charge after the older part as it was paid, in fen, the
    // record keeping less than a fen. The customer gets back what he paid.
    void olderReturnFinishedInWholeFen_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("charged");   // for three cases
        QTest::addColumn<QString>("older");     // given back for one by older books
        QTest::addColumn<bool>("copied");       // the part edited as an unsaved line, or as a candidate
        QTest::addColumn<QString>("amount");    // of the last two
        QTest::addColumn<QString>("kept");
        QTest::newRow("3.705, 1.235 back") << "1.235" << "3.705" << "1.235" << false << "2.47" << "0";
        QTest::newRow("0.9999, 0.3333 back") << "0.3333" << "0.9999" << "0.3333" << false << "0.67" << "-0.0034";
        QTest::newRow("9622.395, 3207.465 back") << "3207.465" << "9622.395" << "3207.465" << true << "6414.93" << "0";
        QTest::newRow("whole-fen 3.71, 1.235 back") << "1.235" << "3.71" << "1.235" << true << "2.47" << "0.005";
    }
    void olderReturnFinishedInWholeFen()
    {
        QFETCH(QString, price);
        QFETCH(QString, charged);
        QFETCH(QString, older);
        QFETCH(bool, copied);
        QFETCH(QString, amount);
        QFETCH(QString, kept);
        TestWorld world(QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
        world.login();
        seed();
        DocumentLine cases = line(kCase, price, 3, {}, "供A");
        cases.zje = MoneyValue(charged);
        const qint64 record = ShopBuilder::SalesRecords(sell({cases})).value(0);
        const QString olderNumber = giveBackAsOlderBooks(record, price, 1, older);
        const auto r = SalesReturnSelection::Record(record);
        QVERIFY(r);
        QCOMPARE(SalesReturnSelection::ChargedPrice(*r), MoneyValue(price));
        const QString number = NextDocumentNumber(QStringLiteral("TS"), QStringLiteral("xsthd"), QStringLiteral("tsid"),
                                                  kReturnDay);
        const qint64 id = SalesReturnSelection::AddCandidate(*r, line(kCase, price, 1), number);
        if (copied) {
            SalesReturnSelection::CopySelectedLines(number, QStringLiteral("张三"));
            const qint64 lineId = Sql::scalar("select ID from xsthinfo where tsrq = ''").toLongLong();
            SalesReturnSelection::UpdateDocumentLine(number, lineId, MoneyValue(price), 2, {});
        } else {
            SalesReturnSelection::UpdateCandidate(number, id, MoneyValue(price), 2, {});
            SalesReturnSelection::CopySelectedLines(number, QStringLiteral("张三"));
        }
        QCOMPARE(Money::fromVariant(Sql::scalar("select zje from xsthinfo where tsrq = ''")).text(), amount);
        QCOMPARE(MoneyValue(older).fen() + MoneyValue(amount), MoneyValue(charged).fen());
        SalesReturnSave::Save(returnOf(number));
        QCOMPARE(rows("select sl, zje from xsjl"), QList<QStringList>({{"0", kept}}));
        QCOMPARE(Money::fromVariant(Sql::scalar("select sum(zje) from xsthinfo where tsid in (?, ?)", {olderNumber, number})) +
                     MoneyValue(kept),
                 MoneyValue(charged));
        VERIFY_BOOKS();
    }

    // The list of a customer's records shows for each what its pieces left
    // give back when they all go back at the price proposed. That is not the
    // record's amount after older books gave pieces back with a fraction of a
    // fen (it holds 2.475 of 3.71, which shows 2.48, where the rest gives back
    // 2.47), nor after a part given back for less than its share. The return
    // of the rest gives back just what was listed, and the record, given back
    // in full, then lists 0 where it keeps a fen or two of older books.
    void listShowsWhatTheReturnGivesBack_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("charged");
        QTest::addColumn<int>("sold");
        QTest::addColumn<int>("older");       // pieces given back one at a time by older books, at price
        QTest::addColumn<QString>("earlier"); // the price of one piece given back now, or empty
        QTest::addColumn<QString>("listed");  // for the pieces left
        QTest::addColumn<QString>("holds");   // the record's amount
        QTest::newRow("3 at 1.235 for 3.71, one older") << "1.235" << "3.71" << 3 << 1 << "" << "2.47" << "2.475";
        QTest::newRow("2 at 1.245 for 2.49, one older") << "1.245" << "2.49" << 2 << 1 << "" << "1.24" << "1.245";
        QTest::newRow("older 3 at 2.472 for 7.416, one older") << "2.472" << "7.416" << 3 << 1 << "" << "4.95"
                                                               << "4.944";
        QTest::newRow("4 at 2.485 for 9.94, three older") << "2.485" << "9.94" << 4 << 3 << "" << "2.47" << "2.485";
        QTest::newRow("3 for 50, one back") << "20" << "50" << 3 << 0 << "16.6667" << "33.33" << "33.33";
        QTest::newRow("3 for 54, one back for 10") << "20" << "54" << 3 << 0 << "10" << "36" << "44";
    }
    void listShowsWhatTheReturnGivesBack()
    {
        QFETCH(QString, price);
        QFETCH(QString, charged);
        QFETCH(int, sold);
        QFETCH(int, older);
        QFETCH(QString, earlier);
        QFETCH(QString, listed);
        QFETCH(QString, holds);
        TestWorld world(QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
        world.login();
        seed();
        DocumentLine cases = line(kCase, price, sold, {}, "供A");
        cases.zje = MoneyValue(charged);
        const qint64 record = ShopBuilder::SalesRecords(sell({cases})).value(0);
        for (int i = 0; i < older; ++i)
            giveBackAsOlderBooks(record, price, 1, price);
        if (!earlier.isEmpty())
            giveBack({{record, earlier, 1}});
        auto left = [&] {
            const QHash<qint64, Money> all = SalesReturnSelection::LeftToGiveBack(QStringLiteral(" 张三 "));
            return all.contains(record) ? all[record].text() : QStringLiteral("not listed");
        };
        const auto r = SalesReturnSelection::Record(record);
        QVERIFY(r);
        QCOMPARE(r->zje, MoneyValue(holds));
        QCOMPARE(left(), listed);
        const QString rest = giveBack({{record, SalesReturnSelection::ChargedPrice(*r).text(), r->sl}});
        QCOMPARE(Money::fromVariant(Sql::scalar("select zje from xsthinfo where tsid = ?", {rest})).text(), listed);
        QCOMPARE(left(), QStringLiteral("0"));
        VERIFY_BOOKS();
    }

    // A return into another warehouse makes the stock row there; deleting the
    // return takes the row back to 0 and leaves it, as every delete but a
    // stock-in's does.
    void deleteLeavesTheStockRowAtZero()
    {
        TestWorld world(QDateTime(QDate(2026, 1, 25), QTime(9, 0)));
        world.login();
        seed();
        const QList<qint64> r = sell();
        pick(kFirst, {{r[0], "1200", 1, "A01"}});
        SalesReturnDocument d = returnOf(kFirst);
        d.warehouse = QStringLiteral("分店");
        SalesReturnSave::Save(d);
        const QString branch = QStringLiteral("select rksl from sprkinfo where spmc = ? and ck = '分店' and ghs = '供A'");
        QCOMPARE(rows(branch, {kPhone.spmc}), QList<QStringList>({{"1"}}));
        VERIFY_BOOKS();

        deleteReturn(kFirst);
        QCOMPARE(rows(branch, {kPhone.spmc}), QList<QStringList>({{"0"}}));
        QVERIFY(!StockTables::SerialInStock("A01"));
        VERIFY_BOOKS();
    }

    // The payable, the payment and the ledger by the payment case, for a phone
    // and two cases (goods without serials: their record keeps its empty serials).
    void paymentCases_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");
        QTest::addColumn<QStringList>("payable");   // fkfs, yfje, yf, wfje
        QTest::newRow("paid back in full") << "现付" << "0" << QStringList{"现付", "1240", "1240", "0"};
        QTest::newRow("paid back in part") << "挂帐" << "300" << QStringList{"挂帐", "1240", "300", "940"};
        QTest::newRow("owed") << "挂帐" << "0" << QStringList{"挂帐", "1240", "0", "1240"};
        QTest::newRow("part equal to the total") << "现付" << "1240" << QStringList{"现付", "1240", "1240", "0"};
    }
    void paymentCases()
    {
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(QStringList, payable);
        TestWorld world;
        seed();
        const QList<qint64> r = sell();
        pick(kFirst, {{r[0], "1200", 1, "A01"}, {r[2], "20", 2, {}}});
        SalesReturnSave::Save(returnOf(kFirst, mode, partial));
        QCOMPARE(row("select fkfs, yfje, yf, wfje from xsthd"), payable);
        QCOMPARE(row("select fkfs, yfje, yf, wfje from khyfk where djlx = '退货单' and djid = ?", {kFirst}), payable);
        const QList<QStringList> paid = rows("select fkje from khyfkinfo where djid = ?", {kFirst});
        QCOMPARE(paid, payable[2] == "0" ? QList<QStringList>() : QList<QStringList>({{payable[2]}}));
        QCOMPARE(row("select yfje, yf, wfje from khysyf where kh = '张三'"), payable.mid(1));
        // The payment number is used up also when nothing was paid.
        QCOMPARE(row("select TS_Max, FK_Max from baseset"), QStringList({"202601220001", "202601220001"}));
        QCOMPARE(row("select sl, zje, ch from xsjl where ID = ?", {r[2]}), QStringList({"1", "20", ""}));
        VERIFY_BOOKS();
    }

    // What would bring a phone back twice, or from a sale that was not this
    // customer's, is refused at completion and again by the save, and nothing changes.
    void refusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("another customer with lines left behind")
            << "customer" << "商品“华为Mate60”不是客户“李六”购买的（销售单号：XS202601200001），不能退货！请检查。";
        QTest::newRow("more than was sold, in two lines")
            << "quantity" << "商品“手机壳”（销售单号：XS202601200001）的退售数量不能大于销售数量！";
        QTest::newRow("returned meanwhile from another computer")
            << "twice" << "商品“华为Mate60”（销售单号：XS202601200001）的退售数量不能大于销售数量！";
        QTest::newRow("serial not of that sale")
            << "stranger" << "串号：A03不在销售单【XS202601200001】的可退货串号中！请检查。";
        QTest::newRow("serial back in stock") << "in stock" << "串号：A01已在库存中，不能再退货！请检查。";
        QTest::newRow("phone without its serial") << "no serial" << "选取退售的手机串号数量与退售数量不相等！";
    }
    void refusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        TestWorld world;
        seed();
        TestWorld::exec("insert into khxx (khmc) values ('李六')");
        const QList<qint64> r = sell();
        QString customer = QStringLiteral("张三");
        if (situation == "customer") {
            enterLine(kFirst, r[0], line(kPhone, "1200", 1, "A01"));
            customer = QStringLiteral("李六");
        } else if (situation == "quantity") {
            enterLine(kFirst, r[2], line(kCase, "20", 2));
            enterLine(kFirst, r[2], line(kCase, "20", 2));
        } else if (situation == "twice") {
            enterLine(kFirst, r[0], line(kPhone, "1200", 1, "A01"), QStringLiteral("柜台二"));
            SalesReturnDocument other = returnOf(kFirst);
            other.computerName = QStringLiteral("柜台二");
            SalesReturnSave::Save(other);
            enterLine(kSecond, r[0], line(kPhone, "1200", 1, "A01"));
        } else if (situation == "stranger") {
            enterLine(kFirst, r[0], line(kPhone, "1200", 1, "A03"));
        } else if (situation == "in stock") {
            // Bought in again from a supplier after the sale.
            stockIn(QStringLiteral("供B"), QStringLiteral("分店"), {line(kPhone, "900", 1, "A01")});
            enterLine(kFirst, r[0], line(kPhone, "1200", 1, "A01"));
        } else {
            enterLine(kFirst, r[0], line(kPhone, "1200", 1));
        }
        const QString number = situation == "twice" ? kSecond : kFirst;
        const SalesReturnDocument doc = returnOf(number, QStringLiteral("现付"), QStringLiteral("0"), customer);
        const auto before = books();
        const auto p = SalesReturnSave::Check(doc);
        QVERIFY(p);
        QCOMPARE(p->text, message);
        try {
            SalesReturnSave::Save(doc);
            QFAIL("the save went through");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(books(), before);
        QVERIFY(!SalesReturnSave::Lines(number).isEmpty());
        VERIFY_BOOKS();
    }

    // The returned phone was sold again: deleting the return would put it back
    // among the first sale's phones while it is gone with the second.
    void deleteRefusedAfterResale()
    {
        TestWorld world;
        seed();
        const QList<qint64> r = sell();
        pick(kFirst, {{r[0], "1200", 1, "A01"}, {r[2], "20", 1, {}}});
        SalesReturnSave::Save(returnOf(kFirst, QStringLiteral("挂帐"), QStringLiteral("500")));
        SalesDocument again = document();
        again.number = QStringLiteral("XS202601200002");
        again.receiptNumber = QStringLiteral("SK202601200002");
        SalesSave::AddUnsavedLine(again.number, line(kPhone, "1250", 1, "A01", "供A"));
        SalesSave::Save(again);

        const auto before = books();
        try {
            deleteReturn(kFirst);
            QFAIL("the delete went through");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("串号：A01不在仓库【总店】供货商【供A】的库存中！请检查。"));
        }
        QCOMPARE(books(), before);
        VERIFY_BOOKS();
    }

    // The books' check sees a sale and its return out of step.
    void booksCheckSeesSalesRecordsOutOfStep_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("report");
        QTest::newRow("record kept the returned quantity")
            << "update xsjl set sl = 1, zje = 1200 where ch = ''  and spmc = '华为Mate60'"
            << "sales records: sale XS202601200001 goods 华为Mate60/ALN-AL00/黑色 sold 2 for 2400, records hold 2 for 2400, "
               "returns took 1 for 1200";
        QTest::newRow("sold serial left behind")
            << "insert into xsspinfo (xsid, spmc, xhgg, ys, ch) select xsid, spmc, xhgg, ys, 'A01' from xsjl limit 1"
            << "sold serials: A01 of sale xs202601200001 is in none of its sales records";
        QTest::newRow("serial count off") << "update xsjl set ch = 'A02' || char(13) || char(10) || 'A09' where ch = 'A02'"
                                          << "holds 2 serials for a quantity of 1";
    }
    void booksCheckSeesSalesRecordsOutOfStep()
    {
        QFETCH(QString, damage);
        QFETCH(QString, report);
        TestWorld world;
        seed();
        const QList<qint64> r = sell();
        pick(kFirst, {{r[0], "1200", 1, "A01"}});
        SalesReturnSave::Save(returnOf(kFirst));
        QVERIFY(CheckBooks().isEmpty());
        TestWorld::exec(damage);
        const QString found = CheckBooks().join(u'\n');
        QVERIFY2(found.contains(report), qPrintable(found));
    }

    // What may still come back of a record counts only what the document and its
    // candidates took from that record: the same phone bought in another sale
    // stays returnable.
    void returnableCountsTheSameRecordOnly()
    {
        TestWorld world;
        seed();
        const QList<qint64> r = sell();
        SalesDocument later = document();
        later.number = QStringLiteral("XS202601200002");
        later.receiptNumber = QStringLiteral("SK202601200002");
        SalesSave::AddUnsavedLine(later.number, line(kPhone, "1200", 1, "A03", "供A"));
        SalesSave::Save(later);
        const auto first = SalesReturnSelection::Record(r[0]);
        const auto other = SalesReturnSelection::Record(r[2] + 1);
        QVERIFY(first && other);
        QCOMPARE(other->xsid, later.number);

        pick(kFirst, {{r[0], "1200", 1, "A01"}});
        QCOMPARE(SalesReturnSelection::Returnable(*first, kFirst), qint64(0));
        QCOMPARE(SalesReturnSelection::SerialsOnOffer(*first, kFirst), QStringList());
        QCOMPARE(SalesReturnSelection::Returnable(*other, kFirst), qint64(1));
        QCOMPARE(SalesReturnSelection::SerialsOnOffer(*other, kFirst), QStringList({"A03"}));
        pick(kFirst, {{other->id, "1200", 1, "A03"}});
        SalesReturnSave::Save(returnOf(kFirst));
        QCOMPARE(TestWorld::count("xsjl", "sl = 0"), qint64(2));
        VERIFY_BOOKS();
    }
};

QTEST_GUILESS_MAIN(TestSalesReturnSave)
#include "tst_salesreturnsave.moc"
