// One rule for the same serial (SerialKey) on every path a phone takes: the
// stock-in's dialog check and save refuse a serial in stock under another
// spelling, the transfer and the counter find it, a sale, a transfer and a
// sales return store it as stock spells it, and every search by a serial or
// part of one finds it.
#include "PosLines.h"
#include "RepairIntake.h"
#include "SearchCriteria.h"
#include "SerialDistribution.h"
#include "SerialHistory.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "TestSupport.h"
#include "Tfrmwxsl.h"
#include "Tfrmwxsl_search.h"
#include "Tfrmwxsl_sl_select.h"
#include "TransferSave.h"
#include "yldata.h"
#include "share.h"
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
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
    QTest::newRow("accent after its letter in stock") << "E\u03011" << "É1";
    QTest::newRow("pasted with a zero-width space") << "AB\u200B1" << "ab1";
    QTest::newRow("pasted with a byte order mark") << "AB\uFEFF2" << "AB2";
    QTest::newRow("typed with invisible characters") << "AB3" << "\u200BAB\u2060" "3";
}

// A phone whose serial stands in every table a search by serial reads: bought
// (the stock-in's line and journal row), sold (the sold serials), brought in
// for repair (the repair order), and bought again (in stock).
void everywhere(TestWorld& world, const QString& stored)
{
    shop(world, stored);
    ShopBuilder::Staff({QStringLiteral("李四")});
    ShopBuilder::Sale({ShopBuilder::Line(kPhone, "3500", 1, stored, kSupplier)}, {.partner = kCustomer});
    const SoldPhone sold = RepairIntake::FindSoldSerial(stored).value();
    RepairIntakeOrder o;
    o.intakeDate = ShopBuilder::kDay;
    o.number = RepairIntake::ProposedNumber(o.intakeDate);
    o.intakeStaff = QStringLiteral("李四");
    o.customer = sold.kh;
    o.goods = sold.goods;
    o.salePrice = sold.dj;
    o.serial = sold.ch;
    o.purchaseDate = sold.xsrq;
    o.warehouse = sold.chck;
    o.seller = sold.jsr;
    RepairIntake::Save(o);
    ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "3000", 1, stored)}, {.partner = kSupplier});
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

    // Every search by a serial or by part of one finds a phone however its serial
    // was spelled, in stock or in the search: 手机串号综合查询 (the phone's
    // documents), 手机串号分布 (in stock), the repair orders' search, the
    // purchase detail query's criteria and the repair intake's list of sold
    // phones. A search by the whole serial finds it in their exact modes too.
    void searchesFindIt_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("whole");   // typed is the whole serial
        QTest::addColumn<bool>("found");
        QTest::newRow("Latin with an accent") << "É1" << "é1" << true << true;
        QTest::newRow("Greek") << "ΑΒ1" << "αβ1" << true << true;
        QTest::newRow("kept in full width, typed narrow") << "ＡＢＣ１" << "abc1" << true << true;
        QTest::newRow("accent after its letter in stock") << "E\u03011" << "é1" << true << true;
        QTest::newRow("accent after its letter typed") << "É1" << "e\u03011" << true << true;
        QTest::newRow("pasted with a zero-width space") << "86\u200B0012" << "860012" << true << true;
        QTest::newRow("typed with a byte order mark") << "860012" << "86\uFEFF0012" << true << true;
        QTest::newRow("part of a serial") << "ÉΑＢ860012" << "éαb8600" << false << true;
        QTest::newRow("part with an invisible character") << "ÉΑＢ860012" << "αb8\u200B600" << false << true;
        QTest::newRow("% and _ are characters of a serial") << "ÉΑＢ860012" << "86%0_" << false << false;
        QTest::newRow("ß and SS are two") << "STRASSE1" << "straße" << false << false;
    }
    void searchesFindIt()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, whole);
        QFETCH(bool, found);
        TestWorld world;
        everywhere(world, stored);
        VERIFY_BOOKS();
        // How many rows each search lists: the phone's four documents (bought,
        // sold, repaired, bought again), the phone in stock, both stock-ins'
        // lines, the repair order and the sale.
        QStringList listed, expected;
        auto list = [&](const QString& search, qsizetype rows, qsizetype ifFound) {
            listed << search + QStringLiteral(": ") + QString::number(rows);
            expected << search + QStringLiteral(": ") + QString::number(found ? ifFound : 0);
        };

        const BoundSql history = SerialHistory::Search(typed);
        list(QStringLiteral("serial history"), Sql::rows(history.sql, history.params).size(), 4);

        for (const bool exact : {false, true}) {
            if (exact && !whole)
                continue;
            SerialSearch s;
            s.ch = typed;
            s.exact = exact;
            SerialDistribution::Open(DM->AQRTemp, s);
            list(exact ? QStringLiteral("in stock, exact") : QStringLiteral("in stock"),
                 DM->AQRTemp->RecordCount(), 1);
        }

        SearchCriteria c;
        c.text(QStringLiteral("ch"), typed, SearchCriteria::SerialPart);
        const SearchFilter f = c.BuildSearchCondition(false);
        list(QStringLiteral("purchase detail"),
             Sql::rows(f.appendTo(QStringLiteral("select ch from rkinfo")), f.params()).size(), 2);

        Tfrmwxsl orders;
        Tfrmwxsl_search search(&orders);
        search.TiaoJianCmb->setCurrentIndex(search.TiaoJianCmb->findText(QStringLiteral("串号")));
        search.SearchStrEdt->setText(typed);
        search.SearchBtnClick();
        list(QStringLiteral("repair orders"), DM->AQRTemp->RecordCount(), 1);
        if (whole) {
            search.Opt2->setChecked(true);
            search.SearchBtnClick();
            list(QStringLiteral("repair orders, exact"), DM->AQRTemp->RecordCount(), 1);
        }

        Tfrmwxsl_sl_select sold;
        sold.TiaoJianCmb->setCurrentIndex(sold.TiaoJianCmb->findText(QStringLiteral("串号")));
        sold.EdtSearchStr->setText(typed);
        sold.SearchBtnClick();
        list(QStringLiteral("sold phones"), DM->AQRTemp3->RecordCount(), 1);

        QCOMPARE(listed.join(QStringLiteral(", ")), expected.join(QStringLiteral(", ")));
        if (found)
            QCOMPARE(DM->AQRTemp3->FieldByName(QStringLiteral("ch")).toString(), stored);
        QCOMPARE(world.messages.texts(), QStringList{});
    }
};

QTEST_MAIN(TestSameSerial)
#include "tst_sameserial.moc"
