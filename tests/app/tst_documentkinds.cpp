// Every document window proposes its numbers where its save keeps them: a number
// the day already has in the save's header table, or a money record the day
// already has in the save's record table, is never proposed again. A window that
// counted its numbers in another table would propose a taken one, and its save
// would then have to raise the number the user was shown.
#include "Clock.h"
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "SalesReturnSave.h"
#include "SalesSave.h"
#include "StockInSave.h"
#include "StocktakeSave.h"
#include "TestSupport.h"
#include "Tfrmcgrk.h"
#include "Tfrmcgth.h"
#include "Tfrmghsfl.h"
#include "Tfrmghsjb.h"
#include "Tfrmkcdb.h"
#include "Tfrmkcpdd.h"
#include "Tfrmkhfl.h"
#include "Tfrmkhjb.h"
#include "Tfrmxsck.h"
#include "Tfrmxsth.h"
#include "TransferSave.h"
#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
struct KindWindow {
    const DocumentSave& (*frame)();
    std::function<TDocumentWindow*()> open;
};

template <class W>
std::function<TDocumentWindow*()> opener()
{
    return [] { return new W; };
}

template <RebateDocumentKind K>
const DocumentSave& rebateFrame()
{
    return RebateDocumentSave::Frame(K);
}

const QList<KindWindow>& kinds()
{
    static const QList<KindWindow> k{
        {StockInSave::Frame, opener<Tfrmcgrk>()},
        {PurchaseReturnSave::Frame, opener<Tfrmcgth>()},
        {SalesSave::Frame, opener<Tfrmxsck>()},
        {SalesReturnSave::Frame, opener<Tfrmxsth>()},
        {TransferSave::Frame, opener<Tfrmkcdb>()},
        {StocktakeSave::Frame, opener<Tfrmkcpdd>()},
        {rebateFrame<RebateDocumentKind::SupplierProtection>, opener<Tfrmghsjb>()},
        {rebateFrame<RebateDocumentKind::CustomerProtection>, opener<Tfrmkhjb>()},
        {rebateFrame<RebateDocumentKind::SupplierRebate>, opener<Tfrmghsfl>()},
        {rebateFrame<RebateDocumentKind::CustomerRebate>, opener<Tfrmkhfl>()},
    };
    return k;
}
}

class TestDocumentKinds : public QObject {
    Q_OBJECT
private slots:
    void windowsProposePastTheNumbersTheirSaveKeeps_data()
    {
        QTest::addColumn<int>("index");
        const QStringList names{"采购入库", "采购退货", "销售出库", "销售退货", "库存调拨",
                                "库存盘点", "供货商价保", "客户价保", "供货商返利", "客户返利"};
        for (int i = 0; i < kinds().size(); ++i)
            QTest::newRow(qPrintable(names.at(i))) << i;
    }
    void windowsProposePastTheNumbersTheirSaveKeeps()
    {
        QFETCH(int, index);
        TestWorld world;
        world.login();
        const DocumentKind& k = kinds().at(index).frame().kind();
        const QDate today = Clock::today();

        // The day's first numbers are taken in the save's own tables.
        const QString taken = k.proposedNumber(today);
        TestWorld::exec(QString("insert into %1 (%2) values (?)").arg(k.header, k.key), {taken});
        QString takenRecord;
        if (k.records) {
            takenRecord = k.proposedRecordNumber(today);
            TestWorld::exec(QString("insert into %1 (%2) values (?)").arg(k.records->table(), k.records->key()),
                            {takenRecord});
        }

        std::unique_ptr<TDocumentWindow> w(kinds().at(index).open());
        QCOMPARE(w->number(), k.proposedNumber(today));
        QVERIFY(w->number() != taken);
        QVERIFY(w->number().startsWith(k.prefix));
        if (k.records) {
            QCOMPARE(w->moneyNumber(), k.proposedRecordNumber(today));
            QVERIFY(w->moneyNumber() != takenRecord);
            QVERIFY(w->moneyNumber().startsWith(k.records->prefix()));
        } else {
            QVERIFY(w->moneyNumber().isEmpty());
        }
    }
};

QTEST_MAIN(TestDocumentKinds)
#include "tst_documentkinds.moc"
