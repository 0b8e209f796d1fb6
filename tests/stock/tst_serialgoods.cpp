// Goods that carry serials are counted phone by phone in every document: a line
// without serials is refused for them whatever warehouse and supplier their stock
// row belongs to, and a stocktaking never changes their quantity.
#include "PurchaseReturnSave.h"
#include "SalesSave.h"
#include "StockShop.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TransferSave.h"
#include "yldata.h"
#include "share.h"
#include <QtTest>
#include <functional>

using namespace StockShop;

namespace {
const QString kMain = QStringLiteral("总店");
const QString kBranch = QStringLiteral("分店");
const QString kHuawei = QStringLiteral("华为代理");

DocumentLine fromSupplier(DocumentLine l, const QString& supplier)
{
    l.supplier = supplier;
    return l;
}

void transfer(const QString& serials, qint64 quantity)
{
    TransferDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("DB", "dbd", "dbid", kDay);
    d.date = kDay;
    d.source = kMain;
    d.target = kBranch;
    d.handler = QStringLiteral("李四");
    TransferSave::AddLine(d.number, line(kPhone, quantity, serials), d.source);
    TransferSave::Save(d);
}

PurchaseReturnDocument purchaseReturn(const QString& supplier)
{
    PurchaseReturnDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("TH", "thd", "thid", kDay);
    d.refundNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", kDay);
    d.date = kDay;
    d.supplier = supplier;
    d.warehouse = kMain;
    d.handler = QStringLiteral("李四");
    return d;
}

void returnToSupplier(const QString& supplier, const QString& serials, qint64 quantity)
{
    const PurchaseReturnDocument d = purchaseReturn(supplier);
    PurchaseReturnSave::AddUnsavedLine(d.number, line(kPhone, quantity, serials, "3000"));
    PurchaseReturnSave::Save(d);
}

// 总店's phones are all gone: moved to 分店, or back to their suppliers.
void phonesGone(const QString& how)
{
    if (how == QLatin1String("moved")) {
        transfer(QStringLiteral("S01\r\nS02\r\nS03"), 3);
    } else {
        returnToSupplier(kHuawei, QStringLiteral("S01\r\nS02"), 2);
        returnToSupplier(QStringLiteral("天音通信"), QStringLiteral("S03"), 1);
    }
}

StocktakeDocument stocktake(const GoodsKey& goods, qint64 counted)
{
    StocktakeDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("PD", "pdd", "pddh", kDay);
    d.date = kDay;
    d.warehouse = kMain;
    d.counter = QStringLiteral("李四");
    StocktakeLine picked = line(goods, 0);
    picked.booked = StockTables::WarehouseQuantity(goods, kMain);
    StocktakeCount::Count(d.number, kMain, picked, counted);
    return d;
}

QString countRefusal(const GoodsKey& goods)
{
    return QStringLiteral("商品“") + goods.spmc +
           QStringLiteral("”是有手机串号的商品，盘盈盘亏须按串号办理入库或退货，不能在盘点单中调整！");
}

// A document of 总店 ready to save: its completion checks and its save.
struct Attempt {
    std::function<std::optional<DocumentProblem>()> check;
    std::function<void()> save;
};

template <class Entry, class Document>
Attempt attemptOf(const Document& d)
{
    return {[d] { return Entry::Check(d); }, [d] { Entry::Save(d); }};
}

Attempt attempt(const QString& document)
{
    if (document == QLatin1String("stocktaking, one phone more"))
        return attemptOf<StocktakeSave>(stocktake(kPhone, 2));
    if (document == QLatin1String("stocktaking, the phone missing"))
        return attemptOf<StocktakeSave>(stocktake(kPhone, 0));
    if (document == QLatin1String("transfer")) {
        TransferDocument d;
        d.operatorName = CurrentOperator;
        d.number = NextDocumentNumber("DB", "dbd", "dbid", kDay);
        d.date = kDay;
        d.source = kMain;
        d.target = kBranch;
        d.handler = QStringLiteral("李四");
        TransferSave::AddLine(d.number, line(kPhone, 1), d.source);
        return attemptOf<TransferSave>(d);
    }
    if (document == QLatin1String("sale")) {
        SalesDocument d;
        d.operatorName = CurrentOperator;
        d.number = NextDocumentNumber("XS", "xsd", "xsid", kDay);
        d.receiptNumber = NextDocumentNumber("SK", "khyskinfo", "skid", kDay);
        d.date = kDay;
        d.customer = QStringLiteral("张三");
        d.warehouse = kMain;
        d.handler = QStringLiteral("李四");
        SalesSave::AddUnsavedLine(d.number, fromSupplier(line(kPhone, 1, {}, "3999"), kHuawei));
        return attemptOf<SalesSave>(d);
    }
    if (document == QLatin1String("purchase return")) {
        const PurchaseReturnDocument d = purchaseReturn(kHuawei);
        PurchaseReturnSave::AddUnsavedLine(d.number, line(kPhone, 1, {}, "3000"));
        return attemptOf<PurchaseReturnSave>(d);
    }
    StockInDocument d;
    d.operatorName = CurrentOperator;
    d.number = NextDocumentNumber("RK", "rkd", "rkid", kDay);
    d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay);
    d.date = kDay;
    d.supplier = kHuawei;
    d.warehouse = kMain;
    d.handler = QStringLiteral("李四");
    if (document == QLatin1String("stock-in")) {
        StockInSave::AddUnsavedLine(d.number, line(kPhone, 1, {}, "3000"));
    } else {   // the first chargers with serials, and more of them on another line without
        StockInSave::AddUnsavedLine(d.number, line(kCharger, 1, QStringLiteral("C01"), "40"));
        StockInSave::AddUnsavedLine(d.number, line(kCharger, 2, {}, "40"));
    }
    return attemptOf<StockInSave>(d);
}

// Everything a refused document must leave as it was.
QString books()
{
    QString s = snapshot();
    for (const char* t : {"rkd", "thd", "xsd", "pddinfo where pdrq <> ''", "dbinfo where dbrq <> ''"})
        s += u';' + QString::number(TestWorld::scalar(QStringLiteral("select count(*) from ") + QLatin1String(t)).toLongLong());
    return s;
}
}

class TestSerialGoods : public QObject {
    Q_OBJECT
private slots:
    // 总店's stock rows of the phone stand at 0 once its phones are gone; counting
    // a phone there would book one that has no serial.
    void noPhoneCountedWhereTheyAreGone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("phones moved to another warehouse") << "moved";
        QTest::newRow("phones returned to their suppliers") << "returned";
    }
    void noPhoneCountedWhereTheyAreGone()
    {
        QFETCH(QString, how);
        TestWorld world;
        world.login();
        StockShop::open();
        phonesGone(how);
        QCOMPARE(StockTables::WarehouseQuantity(kPhone, kMain), qint64(0));
        const QString before = books();

        const StocktakeDocument d = stocktake(kPhone, 1);
        const auto problem = StocktakeSave::Check(d);
        QVERIFY(problem);
        QCOMPARE(problem->text, countRefusal(kPhone));
        QVERIFY_THROWS_EXCEPTION(DbError, StocktakeSave::Save(d));
        QCOMPARE(books(), before);
        VERIFY_BOOKS();
    }

    // Books kept before every document asked for serials: 总店 still counts one
    // phone of 华为代理 whose serial was never entered, while the phones with
    // serials are all in 分店. No document moves it, sells it, counts it or adds
    // to it without serials; the books stay exactly as they were.
    void noLineWithoutSerials_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("message");
        const QString count = countRefusal(kPhone);
        QTest::newRow("stocktaking, one phone more") << "stocktaking, one phone more" << count;
        QTest::newRow("stocktaking, the phone missing") << "stocktaking, the phone missing" << count;
        QTest::newRow("transfer") << "transfer" << "选取调拨的手机串号数量与调拨手机数量不相等！";
        QTest::newRow("sale") << "sale" << "选取销售的手机串号数量与销售手机数量不相等！";
        QTest::newRow("purchase return") << "purchase return" << "选取退货的手机串号数量与退货手机数量不相等！";
        QTest::newRow("stock-in") << "stock-in" << "手机串号数量与进货数量不相等！";
        QTest::newRow("stock-in of goods whose serials come with another line")
            << "stock-in, chargers with and without serials" << "手机串号数量与进货数量不相等！";
    }
    void noLineWithoutSerials()
    {
        QFETCH(QString, document);
        QFETCH(QString, message);
        TestWorld world;
        world.login();
        StockShop::open();
        TestWorld::exec("insert into khxx (khmc) values ('张三')");
        phonesGone(QStringLiteral("moved"));
        TestWorld::exec("update sprkinfo set rksl = 1 where spmc = ? and ck = ? and ghs = ?", {kPhone.spmc, kMain, kHuawei});
        TestWorld::exec("update kcxx set kcsl = kcsl + 1 where pp = ?", {kPhone.spmc});
        const QStringList broken = CheckBooks();
        QCOMPARE(broken.size(), 1);   // the phone without its serial, and nothing else
        const QString before = books();

        const Attempt a = attempt(document);
        const auto problem = a.check();
        QVERIFY(problem);
        QCOMPARE(problem->text, message);
        try {
            a.save();
            QFAIL("saved");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(books(), before);
        QCOMPARE(CheckBooks(), broken);
    }
};

QTEST_MAIN(TestSerialGoods)
#include "tst_serialgoods.moc"
