// What every read-only query window does alike: the list it shows is read once,
// on its first show (or when it is made, where its openers look at the rows
// first); 导出 and 打印 act on the list of the mode shown, with that list's own
// message, once per click; 关闭 closes the window and the data-module queries
// it read into. Each window's own rows, searches and reprints are tested in its
// subsystem.
#include "TDBGrid.h"
#include "TQueryWindow.h"
#include "TestSupport.h"
#include "Tfrmchsearch.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmkhxs_bill_info.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmwxsl_sf_info.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmygxs_bill_info.h"
#include "yldata.h"
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
// A window declared in the test: two lists in modes on AQRTemp and AQRTemp2,
// counting its reads.
class ModesWindow : public TQueryWindow {
public:
    explicit ModesWindow(bool readOnShow)
        : TQueryWindow(nullptr, {"frmmodes", QStringLiteral("模式"), {600, 400}, {DM->AQRTemp, DM->AQRTemp2}, readOnShow})
    {
        TQueryPage::Declaration d;
        d.detail = QStringLiteral("明细");
        d.summary = QStringLiteral("汇总");
        d.tools = {{"TBtnChinfo", QStringLiteral("查看串号(&I)")}};
        page = setPage(d);
        detail = page->addGrid("DBGridEh1", {QStringLiteral("明细无导出"), {}, QStringLiteral("明细一览"), QStringLiteral("明细无打印")});
        summary = page->addGrid("DBGridEh2", {QStringLiteral("汇总无导出"), {}, QStringLiteral("汇总一览"), QStringLiteral("汇总无打印")});
        detail->setDataSet(DM->AQRTemp);
        summary->setDataSet(DM->AQRTemp2);
        detail->addColumn(QStringLiteral("ckmc"), QStringLiteral("仓库名称"), 100);
        summary->addColumn(QStringLiteral("ckmc"), QStringLiteral("仓库名称"), 100);
    }
    void FormShow() override
    {
        ++reads;
        page->Detail->setChecked(true);
        page->showGrid(detail);
        Load(DM->AQRTemp, {QStringLiteral("select ckmc from ckxx where ckmc = ?"), {QStringLiteral("没有的仓库")}});
        Load(DM->AQRTemp2, {QStringLiteral("select ckmc from ckxx where ckmc = ?"), {QStringLiteral("没有的仓库")}});
    }
    TQueryPage* page;
    TDBGrid* detail;
    TDBGrid* summary;
    int reads = 0;
};

// The windows by what they list.
QDialog* open(const QString& name)
{
    if (name == "goods purchases")
        return new Tfrmsprkinfo;
    if (name == "goods sales")
        return new Tfrmxsspinfo;
    if (name == "staff sales")
        return new Tfrmygxs_bill_info;
    if (name == "supplier statement")
        return new Tfrmghsgh_bill_info;
    if (name == "customer statement")
        return new Tfrmkhxs_bill_info;
    if (name == "repair charges")
        return new Tfrmwxsl_sf_info;
    return new Tfrmchsearch;
}

int countOf(const QStringList& texts, const QString& text)
{
    return int(std::count(texts.begin(), texts.end(), text));
}
}

class TestQueryWindow : public QObject {
    Q_OBJECT
private slots:
    void readsOnceOnFirstShow_data()
    {
        QTest::addColumn<bool>("readOnShow");
        QTest::addColumn<int>("readsAfterShow");
        QTest::newRow("read on show") << true << 1;
        QTest::newRow("read when made") << false << 0;
    }
    void readsOnceOnFirstShow()
    {
        QFETCH(bool, readOnShow);
        QFETCH(int, readsAfterShow);
        TestWorld w;
        w.login();
        ModesWindow win(readOnShow);
        QCOMPARE(win.reads, 0);
        win.show();
        QCOMPARE(win.reads, readsAfterShow);
        win.hide();
        win.show();
        QCOMPARE(win.reads, readsAfterShow);
    }

    // The modes: one list shows at a time, and export and print speak of it.
    void modesActOnTheListShown_data()
    {
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("printed");
        QTest::newRow("detail") << false << "明细无导出" << "明细无打印";
        QTest::newRow("summary") << true << "汇总无导出" << "汇总无打印";
    }
    void modesActOnTheListShown()
    {
        QFETCH(bool, summary);
        QFETCH(QString, exported);
        QFETCH(QString, printed);
        TestWorld w;
        w.login();
        ModesWindow win(true);
        win.show();
        QVERIFY(win.detail->isVisibleTo(&win) && !win.summary->isVisibleTo(&win));
        if (summary) {
            win.page->Summary->setChecked(true);
            win.page->showGrid(win.summary);
            QVERIFY(!win.detail->isVisibleTo(&win) && win.summary->isVisibleTo(&win));
        }
        QCOMPARE(win.page->shownGrid(), summary ? win.summary : win.detail);
        w.messages.clear();
        win.page->Export->click();
        QCOMPARE(w.messages.texts(), QStringList{exported});
        win.page->Print->click();
        QCOMPARE(w.messages.texts(), QStringList({exported, printed}));
        // The toolbar in its order, the page's own button before 关闭 and the radios last.
        QStringList names;
        for (QAction* a : win.page->ToolBar->actions())
            names << (a->isSeparator() ? QStringLiteral("|") : win.page->ToolBar->widgetForAction(a)->objectName());
        QCOMPARE(names, QStringList({"TBtnSearch", "TBtnRefresh", "TBtnExport", "TBtnPrint", "TBtnChinfo", "TBtnClose", "|", "Panel1"}));
    }

    // Every query window on the shape, opened on an empty shop: one click of
    // 导出 or 打印 says its message once, and 关闭 closes the window and what it read.
    void everyWindowOnTheShape_data()
    {
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("printed");
        QTest::newRow("goods purchases") << "采购明细表格内没有要导出的数据！" << "采购明细表格内没有要打印的数据！";
        QTest::newRow("goods sales") << "销售明细表格内没有要导出的数据！" << "销售明细表格内没有要打印的数据！";
        QTest::newRow("staff sales") << "表格内没有要导出的数据！" << QString();
        QTest::newRow("supplier statement") << "表格内没有要导出的供货流水数据！" << "表格内没有要打印的供货流水数据！";
        QTest::newRow("customer statement") << "表格内没有要导出的客户购买情况流水数据！"
                                            << "表格内没有要打印的客户购买情况流水数据！";
        QTest::newRow("repair charges") << "表格内没有要导出的数据！" << "没有要打印的维修收费数据！";
        QTest::newRow("serial distribution") << "表格内没有要导出的数据！" << "表格内没有要打印的数据！";
    }
    void everyWindowOnTheShape()
    {
        QFETCH(QString, exported);
        QFETCH(QString, printed);
        TestWorld w;
        w.login();
        std::unique_ptr<QDialog> d(open(QString::fromLatin1(QTest::currentDataTag())));
        d->show();
        QVERIFY(DM->AQRTemp->Active() || DM->AQRTemp4->Active());
        w.messages.clear();
        d->findChild<QToolButton*>("TBtnExport")->click();
        QCOMPARE(countOf(w.messages.texts(), exported), 1);
        QCOMPARE(w.messages.shown.size(), 1);
        if (!printed.isEmpty()) {
            d->findChild<QToolButton*>("TBtnPrint")->click();
            QCOMPARE(countOf(w.messages.texts(), printed), 1);
            QCOMPARE(w.messages.shown.size(), 2);
        }
        d->findChild<QToolButton*>("TBtnClose")->click();
        QVERIFY(!d->isVisible());
        for (TADOQuery* q : {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp3, DM->AQRTemp4})
            QVERIFY(!q->Active());
    }
};

QTEST_MAIN(TestQueryWindow)
#include "tst_querywindow.moc"
