// The transfer and stocktaking managers on the small stock shop: the lists and
// the saved lines of the current document (never lines another computer left
// unsaved under the same number), a line's serials, deleting a stocktaking with
// the reversal of exactly what it posted, messages, searching and printing.
// The clock says 2026-01-20.
#include "Report.h"
#include "StockShop.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TDBGrid.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmkcdb_manage.h"
#include "Tfrmkcdb_manage_search.h"
#include "Tfrmkcpdmanage.h"
#include "Tfrmkcpdmanage_search.h"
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

namespace {
const QString kOther = QStringLiteral("OTHERPC");

QString savedTransfer(const QString& source, const QString& target, const QList<DocumentLine>& lines,
                      const QDate& date = kDay, const QString& handler = QStringLiteral("李四"),
                      const QString& note = QStringLiteral("补分店货"))
{
    TransferDocument d;
    d.number = NextDocumentNumber("DB", "dbd", "dbid", date);
    d.date = date;
    d.source = source;
    d.target = target;
    d.handler = handler;
    d.note = note;
    for (const DocumentLine& l : lines)
        TransferSave::AddLine(d.number, l, source);
    return TransferSave::Save(d).number;
}

// A stocktaking of the warehouse with each goods item counted as given.
QString savedStocktake(const QString& warehouse, const QList<QPair<GoodsKey, qint64>>& counts, const QDate& date = kDay,
                       const QString& counter = QStringLiteral("李四"), const QString& note = QStringLiteral("月末盘点"))
{
    StocktakeDocument d;
    d.number = NextDocumentNumber("PD", "pdd", "pddh", date);
    d.date = date;
    d.warehouse = warehouse;
    d.counter = counter;
    d.note = note;
    for (const auto& [goods, counted] : counts) {
        StocktakeLine picked = line(goods, 0, {}, "40");
        picked.booked = StockTables::WarehouseQuantity(goods, warehouse);
        StocktakeCount::Count(d.number, warehouse, picked, counted);
    }
    return StocktakeSave::Save(d).number;
}

// A line another computer keeps unsaved under a saved document's number.
void transferDraft(const QString& number, const DocumentLine& l)
{
    TransferSave::AddLine(number, l, QStringLiteral("总店"), kOther);
}
void stocktakeDraft(const QString& number, const GoodsKey& g, qint64 counted)
{
    StocktakeLine picked = line(g, 0, {}, "40");
    picked.booked = StockTables::WarehouseQuantity(g, QStringLiteral("总店"));
    const qint64 id = StocktakeSave::AddUnsavedLine(number, picked, kOther);
    TestWorld::exec("update pddinfo set pdck = '总店', pdsl = ?, yksl = ? where ID = ?",
                    {counted, counted - picked.booked, id});
}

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
QStringList listed(const TDocumentManager& m) { return column(m.DBGridEh1, 0); }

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

    // What each action says when the list is empty.
    void messagesOnAnEmptyList_data()
    {
        QTest::addColumn<bool>("stocktaking");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("transfers, print") << false << "TBtnPrint" << "没有要打印的调拨数据！";
        QTest::newRow("transfers, export") << false << "TBtnExport" << "表格内没有要导出的库存调拨数据！";
        QTest::newRow("transfers, serials") << false << "SubMenu_ViewCh" << "没有要查看串号的商品资料！";
        QTest::newRow("stocktakings, delete") << true << "TBtnDelete" << "没有要删除盘点单数据！";
        QTest::newRow("stocktakings, print") << true << "TBtnPrint" << "没有要打印的盘点数据！";
        QTest::newRow("stocktakings, export") << true << "TBtnExport" << "表格内没有要导出的盘点数据！";
    }
    void messagesOnAnEmptyList()
    {
        QFETCH(bool, stocktaking);
        QFETCH(QString, action);
        QFETCH(QString, text);
        TestWorld w;
        w.login();
        auto m = manager(stocktaking);
        if (auto* b = m->findChild<QToolButton*>(action))
            b->click();
        else
            m->findChild<QAction*>(action)->trigger();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(w.messages.shown[0].flags, 64);
    }

    // Criteria in the order of the list's columns; the goods criteria find saved
    // lines only; what the user typed is matched literally and bound.
    void search_data()
    {
        QTest::addColumn<bool>("stocktaking");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");   // 1, 2, 3: the three documents
        const QStringList all{"3", "2", "1"};
        QTest::newRow("transfers, goods fuzzy, nothing typed") << false << "商品名称" << false << "" << all;
        QTest::newRow("transfers, goods exact, nothing typed") << false << "商品名称" << true << "" << QStringList{};
        QTest::newRow("transfers, goods on a saved line only") << false << "商品名称" << true << "华为Mate60"
                                                               << QStringList{"2"};
        QTest::newRow("transfers, model fuzzy") << false << "型号规格" << false << "66" << QStringList{"3", "1"};
        QTest::newRow("transfers, number exact") << false << "调拨单号" << true << "#2" << QStringList{"2"};
        QTest::newRow("transfers, target fuzzy") << false << "调入仓库" << false << "分" << QStringList{"3", "1"};
        QTest::newRow("transfers, source exact") << false << "调出仓库" << true << "总店" << all;
        QTest::newRow("transfers, dates, both ends") << false << "调拨日期" << false << "2026-01-10..2026-01-13"
                                                     << QStringList{"2", "1"};
        QTest::newRow("transfers, handler exact") << false << "经手人" << true << "王五" << QStringList{"2"};
        QTest::newRow("transfers, operator exact") << false << "操作员" << true << "张三" << QStringList{"3"};
        QTest::newRow("transfers, % and _ typed are plain text") << false << "备注" << false << "%_" << QStringList{"1"};
        QTest::newRow("transfers, _ alone") << false << "备注" << false << "_" << QStringList{"2", "1"};
        QTest::newRow("transfers, a quote") << false << "备注" << true << "o'clock" << QStringList{"3"};
        QTest::newRow("stocktakings, goods on a saved line only") << true << "商品名称" << false << "充电"
                                                                  << QStringList{"2", "1"};
        QTest::newRow("stocktakings, number fuzzy") << true << "盘点单号" << false << "#3" << QStringList{"3"};
        QTest::newRow("stocktakings, dates, both ends") << true << "盘点日期" << false << "2026-01-13..2026-01-14"
                                                        << QStringList{"3", "2"};
        QTest::newRow("stocktakings, warehouse exact") << true << "盘点仓库" << true << "分店" << QStringList{"2"};
        QTest::newRow("stocktakings, counter fuzzy") << true << "盘点人" << false << "王" << QStringList{"2"};
        QTest::newRow("stocktakings, % and _ typed are plain text") << true << "备注" << false << "%_"
                                                                    << QStringList{"1"};
    }
    void search()
    {
        QFETCH(bool, stocktaking);
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        TestWorld w;
        w.login();
        StockShop::open();
        TestWorld::exec("insert into ckxx (ckmc) values ('三店')");
        TestWorld::exec("insert into ygxx (gh, xm) values ('002', '王五')");
        QStringList transfers, stocktakings;
        transfers << savedTransfer("总店", "分店", {line(kCharger, 2)}, QDate(2026, 1, 10), "李四", "50%_off")
                  << savedTransfer("总店", "三店", {line(kPhone, 1, "S02")}, QDate(2026, 1, 13), "王五", "5_0")
                  << savedTransfer("总店", "分店", {line(kCharger, 1)}, QDate(2026, 1, 14), "李四", "o'clock");
        transferDraft(transfers[2], line(kPhone, 1, "S03"));
        TestWorld::exec("update dbd set czy = '张三' where dbid = ?", {transfers[2]});
        stocktakings << savedStocktake("总店", {{kCharger, 6}}, QDate(2026, 1, 10), "李四", "50%_off")
                     << savedStocktake("分店", {{kCharger, 3}}, QDate(2026, 1, 13), "王五", "5_0")
                     << savedStocktake("总店", {{kPhone, 2}}, QDate(2026, 1, 14), "李四", "o'clock");
        stocktakeDraft(stocktakings[2], kCharger, 6);
        const QStringList& numbers = stocktaking ? stocktakings : transfers;

        auto m = manager(stocktaking);
        std::unique_ptr<TManagerSearchDialog> d;
        if (stocktaking)
            d = std::make_unique<Tfrmkcpdmanage_search>(m.get());
        else
            d = std::make_unique<Tfrmkcdb_manage_search>(m.get());
        QStringList criteria;
        for (int i = 0; i < d->TiaoJianCmb->count(); ++i)
            criteria << d->TiaoJianCmb->itemText(i);
        const QStringList order = stocktaking ? QStringList{"商品名称", "型号规格", "颜色", "盘点单号", "盘点日期",
                                                            "盘点仓库", "盘点人", "操作员", "备注"}
                                              : QStringList{"商品名称", "型号规格", "颜色", "调拨单号", "调出仓库",
                                                            "调入仓库", "调拨日期", "经手人", "操作员", "备注"};
        QCOMPARE(criteria, order);
        QCOMPARE(d->ListBox->objectName(), QStringLiteral("Cmbtj"));
        QCOMPARE(d->DTP1->date(), QDate(2026, 1, 13));

        (exact ? d->Opt2 : d->Opt1)->setChecked(true);
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        if (value.startsWith('#'))
            value = numbers[value.mid(1).toInt() - 1];
        if (d->DTP1->isVisibleTo(d.get())) {
            d->DTP1->setDate(QDate::fromString(value.section("..", 0, 0), Qt::ISODate));
            d->DTP2->setDate(QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
        } else if (d->ListBox->isVisibleTo(d.get())) {
            d->ListBox->setEditText(value);
        } else {
            d->SearchStrEdt->setText(value);
        }
        d->SearchBtn->click();
        QStringList expected;
        for (const QString& i : found)
            expected << numbers[i.toInt() - 1];
        QCOMPARE(listed(*m), expected);
        QCOMPARE(DM->AQRTemp2->Active(), !expected.isEmpty());
        QVERIFY(w.messages.shown.isEmpty());
        m->TBtnRefresh->click();
        QCOMPARE(listed(*m).size(), 3);
        VERIFY_BOOKS();
    }

    // The warehouse, staff and operator lists of the searches.
    void searchLists_data()
    {
        QTest::addColumn<bool>("stocktaking");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("source") << false << "调出仓库" << QStringList{"总店", "分店"};
        QTest::newRow("target") << false << "调入仓库" << QStringList{"总店", "分店"};
        QTest::newRow("handler") << false << "经手人" << QStringList{"李四"};
        QTest::newRow("warehouse counted") << true << "盘点仓库" << QStringList{"总店", "分店"};
        QTest::newRow("counter") << true << "盘点人" << QStringList{"李四"};
        QTest::newRow("operator") << true << "操作员" << QStringList{"系统管理员"};
    }
    void searchLists()
    {
        QFETCH(bool, stocktaking);
        QFETCH(QString, criterion);
        QFETCH(QStringList, items);
        TestWorld w;
        w.login();
        StockShop::open();
        auto m = manager(stocktaking);
        std::unique_ptr<TManagerSearchDialog> d;
        if (stocktaking)
            d = std::make_unique<Tfrmkcpdmanage_search>(m.get());
        else
            d = std::make_unique<Tfrmkcdb_manage_search>(m.get());
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        QVERIFY(d->ListBox->isVisibleTo(d.get()) && !d->SearchStrEdt->isVisibleTo(d.get()));
        QStringList shown;
        for (int i = 0; i < d->ListBox->count(); ++i)
            shown << d->ListBox->itemText(i);
        QCOMPARE(shown, items);
    }

    // Reprinted on the document's own template with the header as saved (its
    // operator, not the one printing) and its saved lines only.
    void printed_data()
    {
        QTest::addColumn<bool>("stocktaking");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("transfer") << false
                                  << QStringList{"库存调拨单", "总店", "分店", "李四", "张三", "补分店货", "华为Mate60",
                                                 "S01", "S03", "充电器", "2026-01-20"};
        QTest::newRow("stocktaking") << true
                                     << QStringList{"库存盘点单", "总店", "李四", "张三", "月末盘点", "充电器", "13",
                                                    "160.00", "2026-01-20"};
    }
    void printed()
    {
        QFETCH(bool, stocktaking);
        QFETCH(QStringList, shown);
        TestWorld w;
        w.login();
        StockShop::open();
        TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
        QString number;
        if (stocktaking) {
            number = savedStocktake("总店", {{kCharger, 13}});
            stocktakeDraft(number, kPhone, 3);
            TestWorld::exec("update pdd set czy = '张三'");
        } else {
            number = savedTransfer("总店", "分店", {line(kPhone, 2, "S01\r\nS03"), line(kCharger, 3)});
            transferDraft(number, line(kPhone, 1, "S02"));
            TestWorld::exec("update dbd set czy = '张三'");
        }
        auto m = manager(stocktaking);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        Report::setPreviewHandler([&](Report& report) { QVERIFY(report.toPdf(pdf)); });
        m->TBtnPrint->click();
        const QString text = pdfText(pdf);
        for (const QString& s : shown + QStringList{number, "砚澜通讯器材店"})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));
        QVERIFY2(!text.contains(stocktaking ? "华为Mate60" : "S02"), qPrintable(text));
        QVERIFY(!text.contains("系统管理员"));
        QVERIFY(w.messages.shown.isEmpty());
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestStockManagers)
#include "tst_stockmanagers.moc"
