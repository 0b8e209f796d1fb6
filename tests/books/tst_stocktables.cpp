#include "Sql.h"
#include "StockTables.h"
#include "TestSupport.h"
#include <QtTest>

class TestStockTables : public QObject {
    Q_OBJECT
private slots:
    // The serials of a document are looked up against stock in batches; the
    // answer is the first of the document's serials in stock, as it spells it.
    void firstSerialInStock()
    {
        TestWorld w;
        const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
        StockTables::AddSerial(phone, {}, QStringLiteral("IMEI-075"), "2026-01-20", "总店", "华为代理");
        StockTables::AddSerial(phone, {}, QStringLiteral("IMEI-110"), "2026-01-20", "总店", "华为代理");
        QStringList serials;
        for (int i = 0; i < 120; ++i)
            serials << QStringLiteral("imei-%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(StockTables::FirstSerialInStock(serials), QStringLiteral("imei-075"));
        QCOMPARE(StockTables::FirstSerialInStock(serials.mid(76)), QStringLiteral("imei-110"));
        QCOMPARE(StockTables::FirstSerialInStock(serials.mid(0, 75)), QString());
        QCOMPARE(StockTables::FirstSerialInStock({}), QString());
    }
};

QTEST_GUILESS_MAIN(TestStockTables)
#include "tst_stocktables.moc"
