// One rule for the same serial (SerialKey) on every path a phone takes: the
// stock-in's dialog check and save refuse a serial in stock under another
// spelling, the transfer and the counter find it, and a sale, a transfer and a
// sales return store it as stock spells it.
#include "PosLines.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "TestSupport.h"
#include "TransferSave.h"
#include "share.h"
#include <QtTest>

namespace {
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const QString kSupplier = QStringLiteral("华为代理");
const QString kCustomer = QStringLiteral("张三");

// A shop with one phone in 总店, its serial spelled as stocked.
void shop(TestWorld& world, const QString& stocked)
{
    world.login();
    ShopBuilder::Goods(kPhone);
    ShopBuilder::Suppliers({kSupplier});
    ShopBuilder::Customers({kCustomer});
    ShopBuilder::Warehouses({QStringLiteral("总店"), QStringLiteral("分店")});
    ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "3000", 1, stocked)}, {.partner = kSupplier});
}

// A document of the test's day as its window hands it over.
template <class Document>
Document document(const QString& number, const QString& warehouse)
{
    Document d;
    d.operatorName = CurrentOperator;
    d.number = number;
    d.date = ShopBuilder::kDay;
    d.warehouse = warehouse;
    d.handler = QStringLiteral("李四");
    return d;
}

QString column(const QString& sql, const QVariantList& params = {})
{
    return TestWorld::scalar(sql, params).toString();
}

// The same serial, as stock spells it and as typed later.
void spellings()
{
    QTest::addColumn<QString>("stocked");
    QTest::addColumn<QString>("typed");
    QTest::newRow("Latin with an accent") << "É1" << "é1";
    QTest::newRow("Greek") << "ΑΒ1" << "αβ1";
    QTest::newRow("Cyrillic") << "ЖК1" << "жк1";
    QTest::newRow("kept in full width, typed narrow") << "ＡＢＣ１" << "abc1";
    QTest::newRow("full width, other case") << "ＡＢＣ１" << "ａｂｃ１";
    QTest::newRow("ASCII, other case") << "ABC2" << "abc2";
}
}

class TestSameSerial : public QObject {
    Q_OBJECT
private slots:
    void stockInRefusesIt_data() { spellings(); }
    // The dialog's check, the completion check and the save refuse it, and the
    // save writes nothing.
    void stockInRefusesIt()
    {
        QFETCH(QString, stocked);
        QFETCH(QString, typed);
        TestWorld world;
        shop(world, stocked);
        const QString entered = StockTables::EnteredSerial(typed);
        const auto problem = StockInSelection::CheckLine(typed, 1);
        QVERIFY(problem);
        QCOMPARE(problem->text, QStringLiteral("串号：") + entered + QStringLiteral("与数据库中已有串号重复！请检查。"));

        auto d = document<StockInDocument>(QStringLiteral("RK202601200002"), QStringLiteral("分店"));
        d.paymentNumber = QStringLiteral("FK202601200002");
        d.supplier = kSupplier;
        StockInSave::AddUnsavedLine(d.number, ShopBuilder::Line(kPhone, "3000", 1, typed));
        const QString refusal = QStringLiteral("串号：") + typed + QStringLiteral("与数据库中已有串号重复！请检查。");
        QCOMPARE(StockInSave::Check(d).value_or(DocumentProblem{}).text, refusal);
        try {
            StockInSave::Save(d);
            QFAIL("saved");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(column("select group_concat(ch || ck) from spch"), stocked + QStringLiteral("总店"));
        QCOMPARE(TestWorld::count("rkd"), qint64(1));
        VERIFY_BOOKS();
    }

    void counterFindsIt_data() { spellings(); }
    void counterFindsIt()
    {
        QFETCH(QString, stocked);
        QFETCH(QString, typed);
        TestWorld world;
        shop(world, stocked);
        const QList<PosStockRow> found = PosLines::FindSerial(typed, QStringLiteral("总店"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0].ch, stocked);
        QCOMPARE(PosLines::StockOfSerial(typed), qint64(1));
        QVERIFY(PosLines::FindSerial(typed, QStringLiteral("分店")).isEmpty());
    }

    void transferMovesIt_data() { spellings(); }
    // Passes the checks, moves, and the transfer's line names it as stock does.
    void transferMovesIt()
    {
        QFETCH(QString, stocked);
        QFETCH(QString, typed);
        TestWorld world;
        shop(world, stocked);
        TransferDocument d;
        d.operatorName = CurrentOperator;
        d.number = QStringLiteral("DB202601200001");
        d.date = ShopBuilder::kDay;
        d.source = QStringLiteral("总店");
        d.target = QStringLiteral("分店");
        d.handler = QStringLiteral("李四");
        TransferSave::AddLine(d.number, ShopBuilder::Line(kPhone, "0", 1, typed), d.source);
        const auto problem = TransferSave::Check(d);
        QVERIFY2(!problem, qPrintable(problem.value_or(DocumentProblem{}).text));
        TransferSave::Save(d);
        QCOMPARE(column("select group_concat(ch || ck) from spch"), stocked + QStringLiteral("分店"));
        QCOMPARE(column("select ch from dbinfo where dbid = ?", {d.number}), stocked);
        VERIFY_BOOKS();
    }

    void saleAndReturnKeepIt_data() { spellings(); }
    // Sold as typed, stored as stock spelled it on the sale's line, journal row,
    // sales record and sold serial; taken back as typed, it comes back into stock
    // as it was sold.
    void saleAndReturnKeepIt()
    {
        QFETCH(QString, stocked);
        QFETCH(QString, typed);
        TestWorld world;
        shop(world, stocked);
        auto d = document<SalesDocument>(QStringLiteral("XS202601200001"), QStringLiteral("总店"));
        d.receiptNumber = QStringLiteral("SK202601200001");
        d.customer = kCustomer;
        SalesSave::AddUnsavedLine(d.number, ShopBuilder::Line(kPhone, "3500", 1, typed, kSupplier));
        const auto problem = SalesSave::Check(d);
        QVERIFY2(!problem, qPrintable(problem.value_or(DocumentProblem{}).text));
        const QString sale = SalesSave::Save(d).number;
        QCOMPARE(TestWorld::count("spch"), qint64(0));
        QCOMPARE(column("select ch from xsinfo where xsid = ?", {sale}), stocked);
        QCOMPARE(column("select ch from spzhd where djh = ?", {sale}), stocked);
        QCOMPARE(column("select ch from xsjl where xsid = ?", {sale}), stocked);
        QCOMPARE(column("select ch from xsspinfo where xsid = ?", {sale}), stocked);
        VERIFY_BOOKS();

        const qint64 record = ShopBuilder::SalesRecords(sale).value(0);
        const QString back =
            ShopBuilder::SalesReturn({{record, "3500", 1, typed}}, {.partner = kCustomer}).number;
        QCOMPARE(column("select group_concat(ch || ck) from spch"), stocked + QStringLiteral("总店"));
        QCOMPARE(column("select ch from xsthinfo where tsid = ?", {back}), stocked);
        QCOMPARE(TestWorld::count("xsspinfo"), qint64(0));
        VERIFY_BOOKS();
    }
};

QTEST_GUILESS_MAIN(TestSameSerial)
#include "tst_sameserial.moc"
