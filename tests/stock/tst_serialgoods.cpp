// Goods that carry serials are counted phone by phone in every document: a line
// without serials is refused for them whatever warehouse and supplier their stock
// row belongs to, and a stocktaking never changes their quantity. Goods whose
// stock has no serials take none until that stock is gone, and no deletion puts
// stock of the other kind back.
#include "DocumentDelete.h"
#include "PosCheckout.h"
#include "PosLines.h"
#include "PurchaseReturnSave.h"
#include "SalesReturnSelection.h"
#include "SalesSave.h"
#include "StockInSelection.h"
#include "StockShop.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TransferSave.h"
#include "Tfrmrksp_select_add.h"
#include "Tfrmxsth_select_add.h"
#include "yldata.h"
#include "share.h"
#include <QPlainTextEdit>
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

// 小米14 came in without serials; the shop took them up with serials later.
const GoodsKey kMi{QStringLiteral("小米14"), QStringLiteral("12+256"), QStringLiteral("黑色")};
const QString kSupplierA = QStringLiteral("供A");
const QString kSupplierB = QStringLiteral("供B");
const QString kCustomer = QStringLiteral("张三");

DocumentLine mi(qint64 quantity, const QString& serials = {}, const QString& supplier = {})
{
    return ShopBuilder::Line(kMi, QStringLiteral("2000"), quantity, serials, supplier);
}

void openMiShop()
{
    ShopBuilder::Goods(kMi);
    ShopBuilder::Suppliers({kSupplierA, kSupplierB});
    ShopBuilder::Customers({kCustomer});
    ShopBuilder::Warehouses({kMain, kBranch});
    ShopBuilder::Staff({QStringLiteral("李四")});
}

// The documents of 小米14 without serials, all in 总店 from 供A, before the five
// with serials N1…N5 came in: stock 5, the return 4, two sales 2, a return of the
// second sale 3, a stocktaking that found none 0.
struct Before {
    QString stockIn, purchaseReturn, sale, returnedSale, salesReturn, stocktake;
};

Before serialsAfterNone()
{
    Before b;
    const ShopBuilder::Doc fromA{.partner = kSupplierA};
    const ShopBuilder::Doc toCustomer{.partner = kCustomer};
    b.stockIn = ShopBuilder::StockIn({mi(5)}, fromA).number;
    b.purchaseReturn = ShopBuilder::PurchaseReturn({mi(1)}, fromA).number;
    b.sale = ShopBuilder::Sale({mi(1, {}, kSupplierA)}, toCustomer).number;
    b.returnedSale = ShopBuilder::Sale({mi(1, {}, kSupplierA)}, toCustomer).number;
    b.salesReturn =
        ShopBuilder::SalesReturn({{ShopBuilder::SalesRecords(b.returnedSale).first(), QStringLiteral("2000"), 1}},
                                 toCustomer)
            .number;
    b.stocktake = ShopBuilder::Stocktake(kMain, {{kMi, 0}});
    ShopBuilder::StockIn({mi(5, QStringLiteral("N1\r\nN2\r\nN3\r\nN4\r\nN5"))}, fromA);
    return b;
}

// The counter's sale of the phone N1, its line changed to two phones by hand:
// the counter keeps a line to its serial's one phone, and its checkout refuses
// a phone without a serial as every sale does.
PosSale counterSale()
{
    PosSale s;
    s.operatorName = CurrentOperator;
    s.number = NextDocumentNumber("XS", "xsd", "xsid", kDay);
    s.receiptNumber = NextDocumentNumber("SK", "khyskinfo", "skid", kDay);
    s.customer = kCustomer;
    s.warehouse = kMain;
    s.handler = QStringLiteral("李四");
    s.clockText = QStringLiteral("2026-01-20 10:00:00");
    const PosStockRow n1 = PosLines::FindSerial(QStringLiteral("N1"), kMain).value(0);
    if (PosLines::Add(s.number, n1, true, s.handler, CurrentOperator))
        throw DbError(QStringLiteral("N1 not at the counter"));
    Sql::run(QStringLiteral("update temp_xsinfo set sl = 2 where xsid = ?"), {s.number}, Sql::Scratch);
    return s;
}

// What the row's path does to 小米14, ready to run: a document entered (its
// checks and its save), or a saved one to delete (no checks).
Attempt mixing(const QString& path)
{
    using namespace ShopBuilder;
    if (path.startsWith(QLatin1String("stock-in with serials"))) {
        const bool elsewhere = path.endsWith(QLatin1String("elsewhere"));
        StockIn({mi(2)}, {.partner = kSupplierA, .warehouse = elsewhere ? kBranch : kMain});
        return attemptOf<StockInSave>(
            StockInDraft({mi(1, QStringLiteral("B1"))}, {.partner = elsewhere ? kSupplierB : kSupplierA}));
    }
    const Before b = serialsAfterNone();
    const auto removal = [](const DocumentSave& frame, const QString& number) {
        return Attempt{{}, [&frame, number] { DocumentDelete(frame).Delete(number); }};
    };
    if (path == QLatin1String("stock-in"))
        return attemptOf<StockInSave>(StockInDraft({mi(1)}, {.partner = kSupplierA}));
    if (path == QLatin1String("purchase return"))
        return attemptOf<PurchaseReturnSave>(PurchaseReturnDraft({mi(1)}, {.partner = kSupplierA}));
    if (path == QLatin1String("sale"))
        return attemptOf<SalesSave>(SaleDraft({mi(1, {}, kSupplierA)}, {.partner = kCustomer}));
    if (path == QLatin1String("sales return"))
        return attemptOf<SalesReturnSave>(
            SalesReturnDraft({{SalesRecords(b.sale).first(), QStringLiteral("2000"), 1}}, {.partner = kCustomer}));
    if (path == QLatin1String("counter sale")) {
        const PosSale s = counterSale();
        return {[s] { return PosCheckout::Check(s); }, [s] { PosCheckout::Save(s, MoneyValue("4000")); }};
    }
    if (path == QLatin1String("transfer"))
        return attemptOf<TransferSave>(TransferDraft(kMain, kBranch, {mi(1)}));
    if (path == QLatin1String("stocktaking"))
        return attemptOf<StocktakeSave>(StocktakeDraft(kMain, {{kMi, 6}}));
    if (path == QLatin1String("deleting the stock-in"))
        return removal(StockInSave::Frame(), b.stockIn);
    if (path == QLatin1String("deleting the purchase return"))
        return removal(PurchaseReturnSave::Frame(), b.purchaseReturn);
    if (path == QLatin1String("deleting the sale"))
        return removal(SalesSave::Frame(), b.sale);
    if (path == QLatin1String("deleting the sales return"))
        return removal(SalesReturnSave::Frame(), b.salesReturn);
    return removal(StocktakeSave::Frame(), b.stocktake);
}

// Every row of every table of the books.
QString everything()
{
    QStringList tables;
    for (const QVariantList& r :
         Sql::rows(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite%'")))
        tables << r[0].toString();
    tables.sort();
    QStringList out;
    for (const QString& t : tables) {
        QStringList rows;
        for (const QVariantList& r : Sql::rows(QStringLiteral("select * from ") + t)) {
            QStringList values;
            for (const QVariant& v : r)
                values << v.toString();
            rows << values.join(u'|');
        }
        rows.sort();
        out << t + u':' + rows.join(u';');
    }
    return out.join(u'\n');
}

// The refusals of the goods' stock of the other kind.
const QString kOtherKind = QStringLiteral("同一商品的库存不能既有带串号的又有不带串号的！请检查。");
const QString noneInStock = QStringLiteral("商品：小米14已有不带手机串号的库存，") + kOtherKind;
const QString serialGoods = QStringLiteral("商品：小米14已是有手机串号的商品，") + kOtherKind;

// The attempt's checks (where it has them) and its save refuse it with the message.
void verifyRefused(const Attempt& a, const QString& message)
{
    if (a.check) {
        const auto problem = a.check();
        QVERIFY(problem);
        QCOMPARE(problem->text, message);
    }
    try {
        a.save();
        QFAIL("done");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), message);
    }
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

        verifyRefused(attempt(document), message);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(books(), before);
        QCOMPARE(CheckBooks(), broken);
    }

    // A goods item's stock is all with serials or all without, on every path
    // that moves it: 小米14 without serials in stock takes none, and once its
    // stock without serials is gone and it came in with serials, no document and
    // no deletion moves it without them. The refused path writes nothing.
    void noStockWithAndWithoutSerials_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock-in with serials where the same stock row holds none")
            << "stock-in with serials" << noneInStock;
        QTest::newRow("stock-in with serials where another warehouse and supplier hold none")
            << "stock-in with serials elsewhere" << noneInStock;
        QTest::newRow("stock-in without serials") << "stock-in" << "手机串号数量与进货数量不相等！";
        QTest::newRow("purchase return without serials")
            << "purchase return" << "选取退货的手机串号数量与退货手机数量不相等！";
        QTest::newRow("sale without serials") << "sale" << "选取销售的手机串号数量与销售手机数量不相等！";
        QTest::newRow("return of a sale made without serials")
            << "sales return" << "选取退售的手机串号数量与退售数量不相等！";
        QTest::newRow("counter sale of more phones than serials")
            << "counter sale" << "选取销售的手机串号数量与销售手机数量不相等！";
        QTest::newRow("transfer without serials") << "transfer" << "选取调拨的手机串号数量与调拨手机数量不相等！";
        QTest::newRow("stocktaking surplus") << "stocktaking" << countRefusal(kMi);
        QTest::newRow("deleting the stock-in without serials") << "deleting the stock-in" << serialGoods;
        QTest::newRow("deleting the purchase return without serials")
            << "deleting the purchase return" << serialGoods;
        QTest::newRow("deleting the sale without serials") << "deleting the sale" << serialGoods;
        QTest::newRow("deleting the sales return without serials") << "deleting the sales return" << serialGoods;
        QTest::newRow("deleting the stocktaking loss") << "deleting the stocktaking" << serialGoods;
    }
    void noStockWithAndWithoutSerials()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TestWorld world;
        world.login();
        openMiShop();
        const Attempt a = mixing(path);
        VERIFY_BOOKS();
        const QString before = everything();

        verifyRefused(a, message);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(everything(), before);
        VERIFY_BOOKS();
    }

    // The line dialogs refuse the same at the line, so the clerk learns it
    // before the document is complete: the stock-in's in both directions, and
    // the return of a sale made before the goods carried serials.
    void lineDialogsRefuseTheOtherKind_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("serials");
        QTest::addColumn<QString>("message");
        QTest::newRow("stock-in line with a serial") << "stock-in" << "B1" << noneInStock;
        QTest::newRow("stock-in line without serials") << "stock-in" << "" << serialGoods;
        QTest::newRow("return line without serials") << "sales return" << "" << serialGoods;
    }
    void lineDialogsRefuseTheOtherKind()
    {
        QFETCH(QString, line);
        QFETCH(QString, serials);
        QFETCH(QString, message);
        TestWorld world;
        world.login();
        openMiShop();
        if (!serials.isEmpty()) {
            ShopBuilder::StockIn({mi(2)}, {.partner = kSupplierA});
        } else if (line == QLatin1String("stock-in")) {
            serialsAfterNone();
        } else {
            const auto record = SalesReturnSelection::Record(ShopBuilder::SalesRecords(serialsAfterNone().sale).first());
            QVERIFY(record);
            Tfrmxsth_select_add d;
            d.LoadRecord(*record, 1, {});
            d.BtnokClick();
            QCOMPARE(world.messages.lastText(), message);
            QCOMPARE(SalesReturnSelection::Scratch().count(), qint64(0));
            VERIFY_BOOKS();
            return;
        }
        Tfrmrksp_select_add d(Tfrmrksp_select_add::Mode::Pick);
        d.LoadGoods(kMi, QStringLiteral("台"), QStringLiteral("深圳"), MoneyValue("2000"));
        d.MeoCh->setPlainText(serials);
        d.BtnOKClick();
        QCOMPARE(world.messages.lastText(), message);
        QCOMPARE(StockInSelection::CandidateCount(), qint64(0));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSerialGoods)
#include "tst_serialgoods.moc"
