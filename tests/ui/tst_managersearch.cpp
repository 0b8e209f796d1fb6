// The search dialog of every document manager and account list, each on its
// own shop: its criteria, what each finds, and the lists it picks from. The
// clock says 2026-01-20.
#include "../accounts/AccountShop.h"
#include "../purchasing/PurchaseShop.h"
#include "../sales/SalesShop.h"
#include "../stock/StockShop.h"
#include "DocumentManagers.h"
#include "ManagerDriver.h"
#include "ShopBuilder.h"
#include "TestSupport.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace DocumentManagers;
using namespace ManagerDriver;
using K = RebateDocumentKind;

namespace {
// The masters a manager's lists pick from, and some documents.
void mastersOf(const QString& name)
{
    if (name == "stock-ins" || name == "purchase returns")
        PurchaseShop::shop();
    else if (name == "transfers" || name == "stocktakings")
        StockShop::open();
    else
        RebateShop::open();
}

// Three documents the search finds or not, and others it must not find.
Labels searchShop(const QString& name)
{
    Labels n;
    const auto label = [&n](const QStringList& numbers) {
        for (int i = 0; i < numbers.size(); ++i)
            n[QString::number(i + 1)] = numbers[i];
    };
    if (name == "stock-ins") {
        using namespace PurchaseShop;
        shop();
        label({stockIn({line(kPhone, "3000", 1, "A1"), line(kPhone, "3000", 1, "A2"), line(kCase, "10", 2)},
                       {.date = QDate(2026, 1, 10), .mode = PayOnAccount, .note = "50%_off"}),
               stockIn({line(kCase, "10", 3)}, {.date = QDate(2026, 1, 13), .supplier = "二级批发", .warehouse = "分店",
                                                .handler = "王五", .note = "5_0"}),
               stockIn({line(kPro, "5000", 1, "C1")}, {.date = QDate(2026, 1, 14), .note = "o'clock"})});
        // Goods another computer is entering under the third number are none of it.
        TestWorld::exec("insert into kcxx (pp, xh, ys) values ('诺基亚N95', 'N95', '黑色')");
        StockInSave::AddUnsavedLine(n["3"], {0, {"诺基亚N95", "N95", "黑色"}, "台", "", Money(), 1, Money(), ""},
                                    "OTHERPC");
    } else if (name == "sales") {
        using namespace SalesShop;
        seed();
        TestWorld::exec("insert into khxx (khmc, pyjm) values ('李氏通讯', 'LSTX')");
        stockIn(QStringLiteral("供A"), QStringLiteral("分店"), {line(kCase, "8", 5)});
        label({sell({line(kPhone, "1200", 1, "A01", "供A"), line(kPhone, "1200", 1, "A02", "供A"),
                     line(kCase, "20", 2, {}, "供A")},
                    {.date = QDate(2026, 1, 10), .mode = PayOnAccount, .note = "50%_off"}),
               sell({line(kCase, "15", 3, {}, "供A")}, {.date = QDate(2026, 1, 13), .customer = "李氏通讯",
                                                        .warehouse = "分店", .type = "批发", .handler = "李四",
                                                        .note = "5_0"}),
               sell({line(kPhone, "1250", 1, "B01", "供B")}, {.date = QDate(2026, 1, 14), .note = "o'clock"})});
    } else if (name == "transfers" || name == "stocktakings") {
        using namespace StockShop;
        open();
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
        label(name == "transfers" ? transfers : stocktakings);
    } else if (name == "supplier rebates") {
        using namespace RebateShop;
        open();
        TestWorld::exec("insert into ygxx (gh, xm) values ('002', '王五')");
        struct Doc {
            K kind;
            const char* partner;
            QString mode;
            QDate date;
            const char* handler;
            const char* note;
        };
        QStringList numbers;
        for (const Doc& s : {Doc{K::SupplierProtection, "华为代理", PayOnAccount, QDate(2026, 1, 10), "李四", "50%_off"},
                             Doc{K::SupplierRebate, "二级批发", PayInFull, QDate(2026, 1, 13), "王五", "5_0"},
                             Doc{K::SupplierProtection, "三级代理", PayInFull, QDate(2026, 1, 14), "李四", "o'clock"}}) {
            RebateDocument d = document(s.kind, s.partner, s.mode);
            d.date = s.date;
            d.handler = s.handler;
            d.note = s.note;
            addLine(d, kCase, 1, "1", "5");
            RebateDocumentSave::Save(d);
            numbers << d.number;
        }
        TestWorld::exec("update ghsjbfldtemp set czy = '张三' where djid = ?", {numbers[2]});
        label(numbers);
    } else {
        n = AccountShop::shop();
    }
    return n;
}

}

class TestManagerSearch : public QObject {
    Q_OBJECT
private slots:
    // The search dialog offers the criteria in the order of the list's columns,
    // the last seven days by default, and asks for a criterion first.
    void searchDialog_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QString>("listName");
        const QStringList goods{"商品名称", "型号规格", "颜色"};
        QTest::newRow("stock-ins") << "stock-ins"
                                   << goods + QStringList{"入库单号", "供货商", "收货仓库", "入库日期", "付款方式", "经手人",
                                                          "操作员", "备注"}
                                   << "Cmbfkfs";
        QTest::newRow("purchase returns") << "purchase returns"
                                          << goods + QStringList{"退货单号", "供货商", "退货仓库", "退货日期", "退款方式",
                                                                 "经手人", "操作员", "备注"}
                                          << "Cmbtkfs";
        QTest::newRow("sales") << "sales"
                               << goods + QStringList{"销售单号", "客户名称", "出货仓库", "销售日期", "付款方式", "销售类型",
                                                      "经手人", "操作员", "备注"}
                               << "Cmbdownlist";
        QTest::newRow("sales returns") << "sales returns"
                                       << goods + QStringList{"退售单号", "客户名称", "收货仓库", "退售日期", "付款方式",
                                                              "经手人", "操作员", "备注"}
                                       << "Cmbdownlist";
        QTest::newRow("transfers") << "transfers"
                                   << goods + QStringList{"调拨单号", "调出仓库", "调入仓库", "调拨日期", "经手人", "操作员",
                                                          "备注"}
                                   << "Cmbtj";
        QTest::newRow("stocktakings") << "stocktakings"
                                      << goods + QStringList{"盘点单号", "盘点日期", "盘点仓库", "盘点人", "操作员", "备注"}
                                      << "Cmbtj";
        QTest::newRow("supplier rebates")
            << "supplier rebates"
            << QStringList{"单据编号", "开单日期", "供货商名称", "退款方式", "单据类型", "经手人", "备注", "操作员"}
            << "Cmbdjlx";
        QTest::newRow("customer rebates")
            << "customer rebates"
            << QStringList{"单据编号", "开单日期", "客户名称", "付款方式", "单据类型", "经手人", "备注", "操作员"}
            << "Cmbdjlx";
    }
    void searchDialog()
    {
        QFETCH(QString, manager);
        QFETCH(QStringList, criteria);
        QFETCH(QString, listName);
        TestWorld w;
        w.login();
        auto m = ::manager(manager);
        auto d = openSearch(manager, m.get());
        QStringList offered;
        for (int i = 0; i < d->TiaoJianCmb->count(); ++i)
            offered << d->TiaoJianCmb->itemText(i);
        QCOMPARE(offered, criteria);
        QCOMPARE(d->ListBox->objectName(), listName);
        QCOMPARE(d->DTP2->date(), QDate(2026, 1, 20));
        QCOMPARE(d->DTP1->date(), QDate(2026, 1, 13));
        d->SearchBtn->click();
        QCOMPARE(w.messages.texts(), QStringList{"请选择查询依据！"});
        QVERIFY(!d->ListBox->isVisibleTo(d.get()) && !d->DTP1->isVisibleTo(d.get()));
    }

    // Each criterion finds what it names, each document once: the goods criteria
    // find saved lines only; what the user typed is matched literally and bound
    // (% and _ are plain text); dates include both ends. 刷新 lists all again.
    // In two parts: the purchases and sales, the rest.
    void purchaseAndSalesCriteria_data() { searchCriteriaRows(PurchasesAndSales); }
    void purchaseAndSalesCriteria() { searchCriteria(); }
    void stockRebateAndAccountCriteria_data() { searchCriteriaRows(StockRebatesAndAccounts); }
    void stockRebateAndAccountCriteria() { searchCriteria(); }

private:
    enum Part { PurchasesAndSales, StockRebatesAndAccounts };
    static void searchCriteriaRows(Part part)
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");       // "#1": the number of document 1
        QTest::addColumn<QStringList>("found");   // the documents, as listed
        QTest::addColumn<bool>("picked");         // a value the list offers
        const auto row = [part](const QString& manager, const char* tag, const char* criterion, bool exact,
                                const char* value, const QStringList& found, bool picked = false) {
            const bool purchasesOrSales = manager == "stock-ins" || manager == "sales";
            if (purchasesOrSales == (part == PurchasesAndSales))
                QTest::newRow(qPrintable(manager + ", " + tag))
                    << manager << criterion << exact << value << found << picked;
        };
        const QStringList all{"3", "2", "1"};
        QString m = "stock-ins";
        row(m, "goods name, fuzzy, two lines of one document", "商品名称", false, "Mate60", {"3", "1"});
        row(m, "goods name, exact", "商品名称", true, "华为Mate60", {"1"});
        row(m, "goods name, fuzzy, nothing typed", "商品名称", false, "", all);
        row(m, "goods name, exact, nothing typed", "商品名称", true, "", {});
        row(m, "goods of another computer's unsaved line", "商品名称", false, "诺基亚", {});
        row(m, "model, fuzzy", "型号规格", false, "al1", {"3"});
        row(m, "colour, exact", "颜色", true, "透明", {"2", "1"});
        row(m, "number, fuzzy", "入库单号", false, "0113", {"2"});
        row(m, "supplier, fuzzy", "供货商", false, "华为", {"3", "1"});
        row(m, "supplier, exact", "供货商", true, "华为", {});
        row(m, "warehouse, exact", "收货仓库", true, "分店", {"2"});
        row(m, "dates, both ends included", "入库日期", false, "2026-01-10..2026-01-13", {"2", "1"});
        row(m, "payment mode", "付款方式", false, "挂帐", {"1"});
        row(m, "staff, exact", "经手人", true, "王五", {"2"});
        row(m, "note, % and _ typed are plain text", "备注", false, "%_", {"1"});
        row(m, "note, _ alone", "备注", false, "_", {"2", "1"});
        row(m, "note, a quote", "备注", true, "o'clock", {"3"});
        m = "sales";
        row(m, "goods name, fuzzy, two lines of one sale", "商品名称", false, "Mate60", {"3", "1"}, true);
        row(m, "goods name, exact", "商品名称", true, "华为Mate60", {"3", "1"}, true);
        row(m, "goods name, fuzzy, nothing typed", "商品名称", false, "", all, true);
        row(m, "goods name, exact, nothing typed", "商品名称", true, "", {}, true);
        row(m, "colour, exact", "颜色", true, "透明", {"2", "1"}, true);
        row(m, "number, fuzzy", "销售单号", false, "0113", {"2"}, true);
        row(m, "customer, exact", "客户名称", true, "李氏通讯", {"2"}, true);
        row(m, "warehouse, fuzzy", "出货仓库", false, "分", {"2"});
        row(m, "dates, both ends included", "销售日期", false, "2026-01-10..2026-01-13", {"2", "1"}, true);
        row(m, "payment mode", "付款方式", false, "挂帐", {"1"}, true);
        row(m, "sales type", "销售类型", true, "批发", {"2"}, true);
        row(m, "staff, exact", "经手人", true, "李四", {"2"}, true);
        row(m, "note, % and _ typed are plain text", "备注", false, "%_", {"1"}, true);
        row(m, "note, a quote", "备注", true, "o'clock", {"3"}, true);
        m = "transfers";
        row(m, "goods fuzzy, nothing typed", "商品名称", false, "", all);
        row(m, "goods exact, nothing typed", "商品名称", true, "", {});
        row(m, "goods on a saved line only", "商品名称", true, "华为Mate60", {"2"});
        row(m, "model fuzzy", "型号规格", false, "66", {"3", "1"});
        row(m, "number exact", "调拨单号", true, "#2", {"2"});
        row(m, "target fuzzy", "调入仓库", false, "分", {"3", "1"});
        row(m, "source exact", "调出仓库", true, "总店", all);
        row(m, "dates, both ends", "调拨日期", false, "2026-01-10..2026-01-13", {"2", "1"});
        row(m, "handler exact", "经手人", true, "王五", {"2"});
        row(m, "operator exact", "操作员", true, "张三", {"3"});
        row(m, "% and _ typed are plain text", "备注", false, "%_", {"1"});
        row(m, "_ alone", "备注", false, "_", {"2", "1"});
        row(m, "a quote", "备注", true, "o'clock", {"3"});
        m = "stocktakings";
        row(m, "goods on a saved line only", "商品名称", false, "充电", {"2", "1"});
        row(m, "number fuzzy", "盘点单号", false, "#3", {"3"});
        row(m, "dates, both ends", "盘点日期", false, "2026-01-13..2026-01-14", {"3", "2"});
        row(m, "warehouse exact", "盘点仓库", true, "分店", {"2"});
        row(m, "counter fuzzy", "盘点人", false, "王", {"2"});
        row(m, "% and _ typed are plain text", "备注", false, "%_", {"1"});
        m = "supplier rebates";
        row(m, "number, fuzzy", "单据编号", false, "gfl", {"2"});
        row(m, "number, exact", "单据编号", true, "#1", {"1"});
        row(m, "dates, both ends included", "开单日期", false, "2026-01-10..2026-01-13", {"2", "1"});
        row(m, "supplier, fuzzy", "供货商名称", false, "代理", {"3", "1"});
        row(m, "supplier, exact", "供货商名称", true, "代理", {});
        row(m, "mode, fuzzy", "退款方式", false, "挂", {"1"});
        row(m, "mode, exact", "退款方式", true, "现付", {"3", "2"});
        row(m, "type, always exact", "单据类型", false, "返利", {"2"});
        row(m, "type, a part is nothing", "单据类型", false, "返", {});
        row(m, "staff, exact", "经手人", true, "王五", {"2"});
        row(m, "note, % and _ typed are plain text", "备注", false, "%_", {"1"});
        row(m, "note, _ alone", "备注", false, "_", {"2", "1"});
        row(m, "note, a quote", "备注", true, "o'clock", {"3"});
        row(m, "operator, exact", "操作员", true, "张三", {"3"});
        // The account lists' documents by what they are (AccountShop), newest first.
        row("supplier payables", "supplier, part of the name", "供货商", false, "华为", {"rk0001", "stockIn"});
        row("supplier payables", "supplier, exact needs the whole name", "供货商", true, "华为", {});
        row("supplier payables", "note, % typed is plain text", "备注", false, "%", {});
        row("supplier payables", "payment mode, same either way", "付款方式", false, "挂帐", {"stockIn"});
        row("supplier refunds due", "price protections only", "单据类型", false, "价保单", {"protection"});
        row("supplier refunds due", "documents of days, both ends", "开单日期", false, "2026-01-12..2026-01-14",
            {"supplierRebate", "purchaseReturn"});
        row("customer receivables", "wholesale in exact mode too", "销售类型", true, "批发", {"sale"});
        row("customer payables", "customer typed in part", "客户", false, "先", {"customerProtection", "salesReturn"});
        row("customer payables", "staff typed exactly", "经手人", true, "李四",
            {"customerProtection", "salesReturn", "customerRebate"});
    }
    void searchCriteria()
    {
        QFETCH(QString, manager);
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        QFETCH(bool, picked);
        TestWorld w;
        w.login();
        const Labels docs = searchShop(manager);
        auto m = ::manager(manager);
        const int all = DM->AQRTemp->RecordCount();
        if (!dynamic_cast<TAccountList*>(m.get()))
            QCOMPARE(qsizetype(all), docs.size());
        auto d = openSearch(manager, m.get());
        if (value.startsWith('#'))
            value = docs.value(value.mid(1));
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        if (picked && d->ListBox->isVisibleTo(d.get()))
            QVERIFY2(d->ListBox->findText(value) >= 0, qPrintable(value));
        search(*d, exact, criterion, value);
        QStringList expected;
        for (const QString& f : found)
            expected << docs.value(f);
        QCOMPARE(listed(*m), expected);
        QCOMPARE(DM->AQRTemp2->Active(), !expected.isEmpty());
        QVERIFY(w.messages.shown.isEmpty());
        m->TBtnRefresh->click();
        QCOMPARE(DM->AQRTemp->RecordCount(), all);
        VERIFY_BOOKS();
    }

private slots:
    // The lists a criterion picks from: warehouses, partners, modes, types, staff, operators.
    void searchLists_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("stock-ins, suppliers") << "stock-ins" << "供货商" << QStringList{"华为代理", "二级批发"};
        QTest::newRow("transfers, source") << "transfers" << "调出仓库" << QStringList{"总店", "分店"};
        QTest::newRow("transfers, target") << "transfers" << "调入仓库" << QStringList{"总店", "分店"};
        QTest::newRow("transfers, handler") << "transfers" << "经手人" << QStringList{"李四"};
        QTest::newRow("stocktakings, warehouse counted") << "stocktakings" << "盘点仓库" << QStringList{"总店", "分店"};
        QTest::newRow("stocktakings, counter") << "stocktakings" << "盘点人" << QStringList{"李四"};
        QTest::newRow("stocktakings, operator") << "stocktakings" << "操作员" << QStringList{"系统管理员"};
        QTest::newRow("supplier rebates, suppliers") << "supplier rebates" << "供货商名称"
                                                     << QStringList{"华为代理", "二级批发", "三级代理"};
        QTest::newRow("customer rebates, customers") << "customer rebates" << "客户名称" << QStringList{"张先生", "李女士"};
        QTest::newRow("supplier rebates, refund modes") << "supplier rebates" << "退款方式" << QStringList{"现付", "挂帐"};
        QTest::newRow("customer rebates, payment modes") << "customer rebates" << "付款方式" << QStringList{"现付", "挂帐"};
        QTest::newRow("customer rebates, types") << "customer rebates" << "单据类型" << QStringList{"价保", "返利"};
        QTest::newRow("supplier rebates, staff") << "supplier rebates" << "经手人" << QStringList{"李四"};
        QTest::newRow("customer rebates, operators") << "customer rebates" << "操作员" << QStringList{"系统管理员"};
    }
    void searchLists()
    {
        QFETCH(QString, manager);
        QFETCH(QString, criterion);
        QFETCH(QStringList, items);
        TestWorld w;
        w.login();
        mastersOf(manager);
        auto m = ::manager(manager);
        auto d = openSearch(manager, m.get());
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        QVERIFY(d->ListBox->isVisibleTo(d.get()) && !d->SearchStrEdt->isVisibleTo(d.get()));
        QStringList shown;
        for (int i = 0; i < d->ListBox->count(); ++i)
            shown << d->ListBox->itemText(i);
        QCOMPARE(shown, items);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestManagerSearch)
#include "tst_managersearch.moc"
