// The transfer and stocktaking managers on the small stock shop: the lists and
// the saved lines of the current document (never lines another computer left
// unsaved under the same number), a line's serials, deleting a stocktaking with
// the reversal of exactly what it posted. The clock says 2026-01-20. What every
// manager does alike (messages, searching, printing) is tested with the manager
// shape in tests/ui.
#include "ManagerDriver.h"
#include "Report.h"
#include "StockShop.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TDBGrid.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmkcdb_manage.h"
#include "Tfrmkcpdmanage.h"
#include "TransferSave.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace StockShop;
using namespace ManagerDriver;

namespace {
std::unique_ptr<TDocumentManager> manager(bool stocktaking)
{
    std::unique_ptr<TDocumentManager> m;
    if (stocktaking)
        m = std::make_unique<Tfrmkcpdmanage>();
    else
        m = std::make_unique<Tfrmkcdb_manage>();
    m->FormShow();
    return m;
}

QStringList column(const TDBGrid* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->RowCount(); ++r)
        out << grid->DisplayText(r, c);
    return out;
}

// The serials the manager's 查看串号 shows for the current line.
QStringList serialsShown(TDocumentManager& m)
{
    QStringList shown;
    QTimer::singleShot(0, [&] {
        if (frmkcdb_chinfo) {
            shown = frmkcdb_chinfo->serials();
            frmkcdb_chinfo->Btnclose->click();
        }
    });
    m.SubMenu_ViewCh->trigger();
    return shown;
}
}

class TestStockManagers : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Newest first with their footers; the current transfer's saved lines, its
    // serials per goods; a phone line another computer keeps under the number
    // is none of it. Nothing can be deleted here.
    void transfersWithTheirSavedLines()
    {
        TestWorld w;
        w.login();
        StockShop::open();
        const QString first = savedTransfer("总店", "分店", {line(kPhone, 2, "S01\r\nS03"), line(kCharger, 3)});
        const QString second = savedTransfer("分店", "总店", {line(kCharger, 1)});
        transferDraft(second, line(kPhone, 1, "S02"));
        transferDraft(first, line(kPhone, 1, "S02"));

        auto m = manager(false);
        QVERIFY(!m->TBtnDelete && !m->TBtnSettle);
        QCOMPARE(listed(*m), (QStringList{second, first}));
        QCOMPARE(column(m->DBGridEh1, 2), (QStringList{"分店", "总店"}));
        QCOMPARE(m->DBGridEh1->FooterText(1), QStringLiteral("2"));
        QCOMPARE(column(m->DBGridEh2, 1), QStringList{"充电器"});

        DM->AQRTemp->setRecNo(1);
        QCOMPARE(column(m->DBGridEh2, 1), (QStringList{"华为Mate60", "充电器"}));
        QCOMPARE(m->DBGridEh2->FooterText(6), QStringLiteral("5"));
        DM->AQRTemp2->setRecNo(0);
        QCOMPARE(serialsShown(*m), (QStringList{"S01", "S03"}));
        m->close();
        QVERIFY(!DM->AQRTemp->Active() && !DM->AQRTemp2->Active());
        VERIFY_BOOKS();
    }

    // A surplus, then a loss drawn from two supplier rows (two saved lines); a
    // line another computer keeps under the newer number. Deleting the newer one
    // takes back exactly its loss and leaves that line alone; deleting the older
    // one takes back its surplus; the list ends empty.
    void stocktakeDeletedWithTheReversalOfWhatItPosted()
    {
        TestWorld w;
        w.login();
        StockShop::open();
        const QString opening = snapshot();
        const QString surplus = savedStocktake("总店", {{kCharger, 13}});
        const QString afterSurplus = snapshot();
        const QString loss = savedStocktake("总店", {{kCharger, 2}, {kPhone, 3}});
        stocktakeDraft(loss, kCharger, 40);
        QCOMPARE(stockRows().filter("充电器"), (QStringList{"总店/华为代理/充电器=0", "总店/天音通信/充电器=2"}));

        auto m = manager(true);
        QVERIFY(!m->SubMenu_ViewCh);
        QCOMPARE(listed(*m), (QStringList{loss, surplus}));
        QCOMPARE(column(m->DBGridEh2, 10), (QStringList{"天音通信", "华为代理", "华为代理"}));
        QCOMPARE(m->DBGridEh2->FooterText(5), QStringLiteral("16"));   // 13 chargers and 3 phones in the books
        QCOMPARE(m->DBGridEh2->FooterText(6), QStringLiteral("5"));
        QCOMPARE(m->DBGridEh2->FooterText(7), QStringLiteral("-11"));
        QCOMPARE(m->DBGridEh2->FooterText(8), QStringLiteral("-￥440.00"));

        w.messages.answers << Mb::IdNo;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts(), QStringList{"确实要删除本库存盘点单【" + loss + "】的数据吗？"});
        QCOMPARE(listed(*m).size(), 2);

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("单据删除成功！"));
        QCOMPARE(snapshot().section(u';', 0, 5), afterSurplus.section(u';', 0, 5));   // stock, serials, totals
        QCOMPARE(TestWorld::count("pddinfo", "pddh = ?", {loss}), qint64(1));   // the other computer's line
        QCOMPARE(listed(*m), QStringList{surplus});
        QCOMPARE(column(m->DBGridEh2, 7), QStringList{"4"});
        VERIFY_BOOKS();

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("单据删除成功！"));
        QCOMPARE(snapshot().section(u';', 0, 5), opening.section(u';', 0, 5));
        QVERIFY(listed(*m).isEmpty());
        QVERIFY(!DM->AQRTemp2->Active());
        QCOMPARE(TestWorld::count("pdd"), qint64(0));
        VERIFY_BOOKS();
    }

    // The surplus has left the warehouse since (transferred away): taking it back
    // would drive the stock below 0, so the delete is refused and nothing changes.
    void stocktakeDeleteRefusedWhenItsSurplusHasLeft()
    {
        TestWorld w;
        w.login();
        StockShop::open();
        const QString surplus = savedStocktake("总店", {{kCharger, 13}});
        savedTransfer("总店", "分店", {line(kCharger, 12)});
        const QString before = snapshot();
        auto m = manager(true);
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("商品：充电器在仓库【总店】供货商【华为代理】的库存不足4！请检查。"));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(snapshot(), before);
        QCOMPARE(listed(*m), QStringList{surplus});
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestStockManagers)
#include "tst_stockmanagers.moc"
