// What every document manager and account list does alike, each on its own
// shop: rights read at each use, what each action says when there is nothing
// for it, and printing to PDF; the search dialog and its criteria in
// tst_managersearch. What a manager does of its own (settling, deleting with
// the reversal, its lines) is tested in its subsystem. The clock says 2026-01-20.
#include "../accounts/AccountShop.h"
#include "../purchasing/PurchaseShop.h"
#include "../sales/SalesShop.h"
#include "../stock/StockShop.h"
#include "DocumentManagers.h"
#include "ManagerDriver.h"
#include "Report.h"
#include "ShopBuilder.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace DocumentManagers;
using namespace ManagerDriver;
using K = RebateDocumentKind;

namespace {
// Makes the document of the number the current one.
void choose(const TDocumentManager& m, const QString& number)
{
    QVERIFY2(LocateRow(DM->AQRTemp, m.declaration().key, number), qPrintable(number));
}

// Settles the current document through the dialog its manager opens: the amount, 王五 or 李四, OK.
bool settle(TDocumentManager& m, const QString& amount)
{
    return whileModal<TSettlementDialog>([&] { m.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        d.AmountEdit->setText(amount);
        int staff = d.Cmbjsr->findText(QStringLiteral("王五"));
        if (staff < 0)
            staff = d.Cmbjsr->findText(QStringLiteral("李四"));
        d.Cmbjsr->setCurrentIndex(staff);
        d.Btnok->click();
    });
}

// A shop with one document of every kind, each settled when it was saved.
Labels paidShop()
{
    using namespace RebateShop;
    RebateShop::open();   // two stock-ins, paid
    ShopBuilder::PurchaseReturn({stockLine(kCase, "5", 1)}, {.partner = "华为代理"});
    const QString sale = sell(QStringLiteral("张先生"), kDay, 2, "15");
    ShopBuilder::SalesReturn({{ShopBuilder::SalesRecords(sale).value(0), "15", 1}}, {.partner = "张先生"});
    saved(K::SupplierProtection, "华为代理", PayInFull, "0");
    saved(K::CustomerProtection, "张先生", PayInFull, "0");
    return {};
}

// What a printout shows: the document current, or the whole list.
Labels printShop(const QString& name)
{
    Labels n;
    if (name == "stock-ins" || name == "purchase returns") {
        using namespace PurchaseShop;
        const bool returns = name == "purchase returns";
        shop();
        stockIn({line(kCase, "100", 30)});
        const QList<DocumentLine> lines{line(kCase, "100", 10), line(kCase, "1.5", 3)};
        const Doc d{.mode = PayOnAccount, .partial = "500"};
        n["first"] = returns ? purchaseReturn(lines, d) : stockIn(lines, d);
        n["second"] = returns ? purchaseReturn({line(kCase, "100", 1)}) : stockIn({line(kCase, "100", 1)});
    } else if (name == "sales") {
        using namespace SalesShop;
        seed();
        TestWorld::exec("update baseset set IsPrintSell = 1, Sellxyinfo = '手机自售出之日起七日内包退'");
        n["sale"] = sell({line(kPhone, "1200", 1, "A01", "供A"), line(kCase, "20", 10, {}, "供A")},
                         {.mode = PayOnAccount, .partial = "500", .type = "批发"});
    } else if (name == "sales returns") {
        using namespace SalesShop;
        seed();
        const QList<qint64> r = sell();
        n["first"] = giveBack({{r[0], "1150", 1, "A01"}, {r[2], "20.5", 2}}, PayOnAccount, "500");
        n["second"] = giveBack({{r[1], "1200", 1, "A02"}}, PayInFull);
    } else if (name == "transfers") {
        using namespace StockShop;
        open();
        TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
        n["transfer"] = savedTransfer("总店", "分店", {line(kPhone, 2, "S01\r\nS03"), line(kCharger, 3)});
        transferDraft(n["transfer"], line(kPhone, 1, "S02"));
        TestWorld::exec("update dbd set czy = '张三'");
    } else if (name == "stocktakings") {
        using namespace StockShop;
        open();
        TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
        n["stocktaking"] = savedStocktake("总店", {{kCharger, 13}});
        stocktakeDraft(n["stocktaking"], kPhone, 3);
        TestWorld::exec("update pdd set czy = '张三'");
    } else if (name == "supplier rebates" || name == "customer rebates") {
        using namespace RebateShop;
        const bool supplier = name == "supplier rebates";
        open();
        n["protection"] = saved(supplier ? K::SupplierProtection : K::CustomerProtection,
                                supplier ? "华为代理" : "张先生", PayOnAccount, "100")
                              .number;
        const RebateDocument r = document(supplier ? K::SupplierRebate : K::CustomerRebate, supplier ? "二级批发" : "李女士");
        addLine(r, kCase, 3, "1.5");
        RebateDocumentSave::Save(r);
        n["rebate"] = r.number;
    } else {
        n = AccountShop::shop();
    }
    return n;
}
}

class TestDocumentManager : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Rights are read at each use: without one, its message and nothing else;
    // with it, what the action does (the settlement refused for a document
    // settled when it was saved; the delete question, answered No).
    void rightsCheckedAtEachUse_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("granted");
        QTest::newRow("stock-ins, pay") << "stock-ins" << "TBtnFukuan" << "cgtl_cgrkmanage_fukuan" << "该笔入库单已经付过款了！";
        QTest::newRow("stock-ins, delete") << "stock-ins" << "TBtnDelete" << "cgtl_cgrkmanage_delete"
                                           << "如删除本入库单，将会一并删除与本单据相关联的付款记录，\n\n确实要删除入库单【";
        QTest::newRow("purchase returns, refund") << "purchase returns" << "TBtnTuikuan" << "cgtl_cgthmanage_tuikuan"
                                                  << "该笔退货单已经退过款了！";
        QTest::newRow("purchase returns, delete")
            << "purchase returns" << "TBtnDelete" << "cgtl_cgthmanage_delete"
            << "如删除本退货单，将会一并删除与本单据相关联的退款记录，\n\n确实要删除退货单【";
        QTest::newRow("sales, receipt") << "sales" << "TBtnShouKuan" << "xsgl_xsckmanage_shoukuan"
                                        << "该笔销售出库单已经收过款了！";
        QTest::newRow("sales, delete") << "sales" << "TBtnDelete" << "xsgl_xsckmanage_delete"
                                       << "如删除本销售出库单，将会一并删除与本单据相关联的收款记录，";
        QTest::newRow("supplier rebates, refund") << "supplier rebates" << "TBtnTuikuan" << "jbfl_ghsjbflman_tk"
                                                  << "该单据已经退过款了！";
        QTest::newRow("supplier rebates, delete") << "supplier rebates" << "TBtnDelete" << "jbfl_ghsjbflman_delete"
                                                  << "如删除本单据";
        QTest::newRow("customer rebates, payment") << "customer rebates" << "TBtnfukuan" << "jbfl_khjbflman_fk"
                                                   << "该单据已经付过款了！";
        QTest::newRow("customer rebates, delete") << "customer rebates" << "TBtnDelete" << "jbfl_khjbflman_delete"
                                                  << "如删除本单据";
        QTest::newRow("pay a supplier") << "supplier payables" << "TBtnFukuan" << "cwgl_ghsyfk_fk"
                                        << "该笔入库单已经付过款了！";
        QTest::newRow("supplier refund") << "supplier refunds due" << "TBtnShouKuan" << "cwgl_ghsytk_tk"
                                         << "该笔单据已经退过款了！";
        QTest::newRow("customer receipt") << "customer receivables" << "TBtnShoukuan" << "cwgl_khysk_sk"
                                          << "该笔销售单已经收过款了！";
        QTest::newRow("pay a customer") << "customer payables" << "BtnFukuan" << "cwgl_khyfk_fk"
                                        << "该笔单据已经付过款了！";
    }
    void rightsCheckedAtEachUse()
    {
        QFETCH(QString, manager);
        QFETCH(QString, button);
        QFETCH(QString, right);
        QFETCH(QString, granted);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('张三', '')");
        w.login(QStringLiteral("张三"));
        paidShop();
        auto m = ::manager(manager);
        const QStringList before = listed(*m);
        QVERIFY(!before.isEmpty());
        auto* b = m->findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec(QStringLiteral("update operator set %1 = 1 where czy = '张三'").arg(right));
        w.messages.clear();
        w.messages.answers << Mb::IdNo;
        b->click();
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY2(w.messages.lastText().startsWith(granted), qPrintable(w.messages.lastText()));
        QCOMPARE(listed(*m), before);
        VERIFY_BOOKS();
    }

    // What each action says when there is nothing for it: an empty list, or a
    // price protection or rebate with nothing to settle or no records. In two
    // parts: the document managers, the account lists.
    void nothingInADocumentManager_data() { nothingRows(Managers); }
    void nothingInADocumentManager() { nothingToActOn(); }
    void nothingInAnAccountList_data() { nothingRows(AccountLists); }
    void nothingInAnAccountList() { nothingToActOn(); }

private:
    enum Part { Managers, AccountLists };
    static void nothingRows(Part part)
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("documents");   // "none", or the mode of one rebate with nothing settled
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("flags");           // the message's buttons and icon; 0: any
        const QString tip = QStringLiteral("提示"), remind = QStringLiteral("提醒");
        const auto row = [part](const char* tag, const QString& manager, const char* action, const char* text,
                                const QString& title, int flags = 0, const char* documents = "none") {
            const bool accountList = manager == "supplier payables" || manager == "supplier refunds due" ||
                                     manager == "customer receivables" || manager == "customer payables";
            if (accountList == (part == AccountLists))
                QTest::newRow(tag) << manager << documents << action << text << title << flags;
        };
        row("stock-ins, pay", "stock-ins", "TBtnFukuan", "表格内没有要付款的入库单数据！", tip);
        row("stock-ins, payments", "stock-ins", "TBtnFukuan_history", "没有采购入库单据！", tip);
        row("stock-ins, delete", "stock-ins", "TBtnDelete", "没有要删除的入库单据！", remind);
        row("stock-ins, print one", "stock-ins", "cgrkmanage_print", "表格内没有要打印的入库单数据！", tip);
        row("stock-ins, print all", "stock-ins", "cgrkmanage_printall", "表格内没有要打印的入库单数据！", tip);
        row("stock-ins, export", "stock-ins", "TBtnExport", "表格内没有要导出的数据！", tip);
        row("stock-ins, serials", "stock-ins", "SubMenu_ViewCh", "没有要查看串号的商品资料！", tip);
        row("purchase returns, refund", "purchase returns", "TBtnTuikuan", "表格内没有要退款的退货单数据！", tip);
        row("purchase returns, refunds", "purchase returns", "TBtnTuikuan_History", "没有采购退货单据！", tip);
        row("purchase returns, delete", "purchase returns", "TBtnDelete", "没有要删除的退货单据！", remind);
        row("purchase returns, print", "purchase returns", "cgthmanage_print", "表格内没有要打印的退货单数据！", tip);
        row("transfers, print", "transfers", "TBtnPrint", "没有要打印的调拨数据！", tip, 64);
        row("transfers, export", "transfers", "TBtnExport", "表格内没有要导出的库存调拨数据！", tip, 64);
        row("transfers, serials", "transfers", "SubMenu_ViewCh", "没有要查看串号的商品资料！", tip, 64);
        row("stocktakings, delete", "stocktakings", "TBtnDelete", "没有要删除盘点单数据！", tip, 64);
        row("stocktakings, print", "stocktakings", "TBtnPrint", "没有要打印的盘点数据！", tip, 64);
        row("stocktakings, export", "stocktakings", "TBtnExport", "表格内没有要导出的盘点数据！", tip, 64);
        row("supplier rebates, refund", "supplier rebates", "TBtnTuikuan", "表格内没有要退款的单据！", tip);
        row("supplier rebates, refunds", "supplier rebates", "TBtnTuikuaninfo", "没有供货商价保、返利单据，无法查询！", tip);
        row("supplier rebates, delete", "supplier rebates", "TBtnDelete", "没有要删除的供货商价保、返利单数据！", tip);
        row("supplier rebates, print one", "supplier rebates", "ghsjbfl_manage_print",
            "没有要打印的供货商价保、返利商品明细数据！", tip);
        row("supplier rebates, print all", "supplier rebates", "ghsjbfl_manage_printall",
            "表格内没有要打印的供货商价保、返利单据！", tip);
        row("supplier rebates, export", "supplier rebates", "TBtnExport", "表格内没有要导出的数据！", tip);
        row("supplier rebates, refund of one paid in full", "supplier rebates", "TBtnTuikuan", "该单据已经退过款了！", tip,
            0, "现付");
        row("supplier rebates, refunds of one with none taken", "supplier rebates", "TBtnTuikuaninfo",
            "该供货商价保、返利单没有退款记录！", tip, 0, "挂帐");
        row("customer rebates, payment", "customer rebates", "TBtnfukuan", "表格内没有要付款的单据！", tip);
        row("customer rebates, payments", "customer rebates", "TBtnfukuaninfo", "没有客户价保、返利单据，无法查询！", tip);
        row("customer rebates, delete", "customer rebates", "TBtnDelete", "没有要删除的客户价保、返利单数据！", tip);
        row("customer rebates, print one", "customer rebates", "khjbfl_manage_print",
            "没有要打印的客户价保、返利商品明细数据！", tip);
        row("customer rebates, print all", "customer rebates", "khjbfl_manage_printall",
            "表格内没有要打印的客户价保、返利单据！", tip);
        row("customer rebates, payment of one paid in full", "customer rebates", "TBtnfukuan", "该单据已经付过款了！", tip,
            0, "现付");
        row("customer rebates, payments of one with none made", "customer rebates", "TBtnfukuaninfo",
            "该客户价保、返利单没有付款记录！", tip, 0, "挂帐");
        row("supplier payables, pay", "supplier payables", "TBtnFukuan", "表格内没有要付款的入库单数据！", tip);
        row("supplier payables, details", "supplier payables", "TBtnRkdinfo", "表格内没有相关的入库单数据，无法查看！", tip);
        row("supplier payables, details from the menu", "supplier payables", "SubMenu_ViewRKinfo",
            "表格内没有相关的入库单数据，无法查看！", tip);
        row("supplier payables, export", "supplier payables", "TBtnExport", "表格内没有要导出的供货商应付款数据！", tip);
        row("supplier payables, print", "supplier payables", "TBtnPrint", "没有要打印的供货商应付款明细数据！", tip);
        row("supplier refunds due, refund", "supplier refunds due", "TBtnShouKuan", "表格内没有要退款的单据！", tip);
        row("supplier refunds due, details", "supplier refunds due", "TBtnSkInfo",
            "表格内没有相关的单据，无法查看明细！", tip);
        row("supplier refunds due, details from the menu", "supplier refunds due", "SubMenu_ViewMingxi",
            "表格内没有相关的单据，无法查看明细！", tip);
        row("supplier refunds due, export", "supplier refunds due", "TBtnExport", "表格内没有要导出的供货商应退款数据！",
            tip);
        row("supplier refunds due, print", "supplier refunds due", "TBtnPrint", "没有要打印的供货商应退款明细数据！", tip);
        row("customer receivables, receipt", "customer receivables", "TBtnShoukuan", "表格内没有要收款的销售单数据！", tip);
        row("customer receivables, details", "customer receivables", "TBtnXsdinfo",
            "表格内没有相关的销售单数据，无法查看！", tip);
        row("customer receivables, details from the menu", "customer receivables", "SubMenu_ViewXSinfo",
            "表格内没有相关的销售单数据，无法查看！", tip);
        row("customer receivables, export", "customer receivables", "TBtnExport", "表格内没有要导出的客户应收款数据！", tip);
        row("customer receivables, print", "customer receivables", "TBtnPrint", "没有要打印的客户应收款明细数据！", tip);
        row("customer payables, pay", "customer payables", "BtnFukuan", "表格内没有要付款的单据！", tip);
        row("customer payables, details", "customer payables", "TBtnTKInfo", "表格内没有相关的单据，无法查看明细！", tip);
        row("customer payables, details from the menu", "customer payables", "SubMenu_ViewCh",
            "表格内没有相关的单据，无法查看明细！", tip);
        row("customer payables, export", "customer payables", "TBtnExport", "表格内没有要导出的客户应付款数据！", tip);
        row("customer payables, print", "customer payables", "TBtnPrint", "没有要打印的客户应付款明细数据！", tip);
    }
    void nothingToActOn()
    {
        QFETCH(QString, manager);
        QFETCH(QString, documents);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, flags);
        TestWorld w;
        w.login();
        if (documents != "none") {
            using namespace RebateShop;
            open();
            const bool supplier = manager == "supplier rebates";
            saved(supplier ? K::SupplierRebate : K::CustomerRebate, supplier ? "华为代理" : "张先生", documents, "0");
        }
        auto m = ::manager(manager);
        if (documents == "none")
            QVERIFY(!DM->AQRTemp2->Active());
        if (auto* b = m->findChild<QToolButton*>(action))
            b->click();
        else
            m->findChild<QAction*>(action)->trigger();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, title);
        if (flags)
            QCOMPARE(w.messages.shown[0].flags, flags);
        VERIFY_BOOKS();
    }

private slots:
    // Printing to PDF: the current document on its kind's template, as it stands
    // now (settled since), with its total in capitals; the whole list with its
    // count; an account list's voucher with its records. "#first": the number of
    // the shop's document "first".
    void printed_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("settled");    // a document settled from the manager first, and by how much
        QTest::addColumn<QString>("current");    // the document current when printing; empty: the first listed
        QTest::addColumn<QString>("print");      // one, all, or the print button
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        const QStringList none;
        const QString company = QStringLiteral("砚澜通讯器材店");
        QTest::newRow("stock-in") << "stock-ins" << "" << "first" << "one"
                                  << QStringList{"#first", company, "壹仟零肆元伍角整", "华为代理", "504.50"} << none;
        QTest::newRow("stock-ins") << "stock-ins" << "" << "first" << "all"
                                   << QStringList{"采购入库单据总表", "#first", "#second", "单据总数：3"} << none;
        QTest::newRow("purchase return") << "purchase returns" << "" << "first" << "one"
                                         << QStringList{"#first", company, "壹仟零肆元伍角整", "华为代理", "504.50"} << none;
        QTest::newRow("purchase returns") << "purchase returns" << "" << "first" << "all"
                                          << QStringList{"采购退货单据总表", "#first", "#second", "单据总数：2"} << none;
        // The sales agreement prints under the sale when the settings ask for it.
        QTest::newRow("sale") << "sales" << "" << "sale" << "one"
                              << QStringList{"#sale", company, "壹仟肆佰元整", "张三", "批发", "900.00",
                                             "手机自售出之日起七日内包退"}
                              << none;
        QTest::newRow("sales") << "sales" << "" << "" << "all" << QStringList{"销售出库单据总表", "#sale", "单据总数：1"}
                               << none;
        QTest::newRow("sales return") << "sales returns" << "" << "first" << "one"
                                      << QStringList{"#first", company, "壹仟壹佰玖拾壹元整", "张三", "A01", "691.00"}
                                      << none;
        QTest::newRow("sales returns") << "sales returns" << "" << "first" << "all"
                                       << QStringList{"销售退货单据总表", "#first", "#second", "单据总数：2"} << none;
        // The header as saved (its operator, not the one printing) and its saved lines only.
        QTest::newRow("transfer") << "transfers" << "" << "" << "button"
                                  << QStringList{"#transfer", company, "库存调拨单", "总店", "分店", "李四", "张三",
                                                 "补分店货", "华为Mate60", "S01", "S03", "充电器", "2026-01-20"}
                                  << QStringList{"S02", "系统管理员"};
        QTest::newRow("stocktaking") << "stocktakings" << "" << "" << "button"
                                     << QStringList{"#stocktaking", company, "库存盘点单", "总店", "李四", "张三", "月末盘点",
                                                    "充电器", "13", "160.00", "2026-01-20"}
                                     << QStringList{"华为Mate60", "系统管理员"};
        QTest::newRow("supplier price protection")
            << "supplier rebates" << "protection 200" << "protection" << "one"
            << QStringList{"#protection", company, "叁佰玖拾玖元伍角整", "399.50", "供货商价保单", "原进价", "1800.00",
                           "1650.00", "华为代理", "挂帐", "300.00", "99.50"}
            << none;
        QTest::newRow("supplier rebate") << "supplier rebates" << "protection 200" << "rebate" << "one"
                                         << QStringList{"#rebate", "肆元伍角整", "4.50", "供货商返利单", "返利总金额",
                                                        "二级批发", "现付"}
                                         << none;
        QTest::newRow("supplier price protections and rebates")
            << "supplier rebates" << "protection 200" << "" << "all"
            << QStringList{"供货商价保返利单据总表", "#protection", "#rebate", "单据总数：2", "404.00"} << none;
        QTest::newRow("customer price protection")
            << "customer rebates" << "protection 200" << "protection" << "one"
            << QStringList{"#protection", company, "叁佰玖拾玖元伍角整", "399.50", "支付方式", "原售价", "1800.00",
                           "1650.00", "张先生", "挂帐", "300.00", "99.50"}
            << none;
        QTest::newRow("customer rebate") << "customer rebates" << "protection 200" << "rebate" << "one"
                                         << QStringList{"#rebate", "肆元伍角整", "4.50", "返利单号", "返利总金额", "李女士",
                                                        "现付"}
                                         << none;
        QTest::newRow("customer price protections and rebates")
            << "customer rebates" << "protection 200" << "" << "all"
            << QStringList{"价保返利单据总表", "#protection", "#rebate", "单据总数：2", "404.00"} << none;
        // The voucher of an account list: the document, its records and their
        // total in capitals, whatever record is current; none totals 零元整.
        QTest::newRow("supplier payment voucher")
            << "supplier payables" << "stockIn 300" << "stockIn" << "button"
            << QStringList{"#stockIn", company, "供货商应付款单", "入库单号：", "华为代理", "月结", "人民币大写：伍佰元整",
                           "500.00", "1000.00", "王五"}
            << none;
        QTest::newRow("supplier refund voucher")
            << "supplier refunds due" << "protection 99.9" << "protection" << "button"
            << QStringList{"#protection", company, "供货商应退款单", "价保单", "人民币大写：壹佰玖拾玖元玖角整", "199.90",
                           "300.00"}
            << none;
        QTest::newRow("customer receipt voucher")
            << "customer receivables" << "sale 1234.56" << "sale" << "button"
            << QStringList{"#sale", company, "客户应收款单", "张先生", "总店", "人民币大写：壹仟伍佰叁拾肆元伍角陆分",
                           "1534.56", "965.44"}
            << none;
        QTest::newRow("customer payment voucher, nothing paid yet")
            << "customer payables" << "" << "salesReturn" << "button"
            << QStringList{"#salesReturn", company, "客户应付款单", "退货单", "坏了", "人民币大写：零元整", "50.00", "0.00"}
            << none;
    }
    void printed()
    {
        QFETCH(QString, manager);
        QFETCH(QString, settled);
        QFETCH(QString, current);
        QFETCH(QString, print);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        TestWorld w;
        w.login();
        const Labels docs = printShop(manager);
        auto m = ::manager(manager);
        if (!settled.isEmpty()) {
            choose(*m, docs.value(settled.section(u' ', 0, 0)));
            w.messages.answers << Mb::IdYes;
            QVERIFY(settle(*m, settled.section(u' ', 1, 1)));
        }
        if (!current.isEmpty())
            choose(*m, docs.value(current));
        const bool voucher = dynamic_cast<TAccountList*>(m.get());
        if (voucher && DM->AQRTemp2->RecordCount() > 0)
            DM->AQRTemp2->setRecNo(DM->AQRTemp2->RecordCount() - 1);
        w.messages.clear();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        QString capitals, name;
        Report::setPreviewHandler([&](Report& r) {
            capitals = r.memoText("Meo_Hj");
            name = r.documentName();   // what the print dialog names its PDF after
            QVERIFY(r.toPdf(pdf));
        });
        if (print == "one")
            m->PrintOneAction->trigger();
        else if (print == "all")
            m->PrintAllAction->trigger();
        else
            m->TBtnPrint->click();
        QVERIFY(w.messages.shown.isEmpty());
        if (print == "one")   // the kind and its number
            QVERIFY2(name.endsWith(u' ' + docs.value(current)) && name.size() > docs.value(current).size() + 1,
                     qPrintable(name));
        else if (print == "all")   // the list's title
            QVERIFY2(name.endsWith(shown.first()), qPrintable(name));
        const QString text = pdfText(pdf);
        for (QString s : shown) {
            if (s.startsWith(u'#'))
                s = docs.value(s.mid(1));
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));
        }
        for (const QString& s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s + " in:\n" + text));
        if (voucher) {
            QVERIFY(capitals.startsWith(QStringLiteral("人民币大写：")));
            for (int r = 0; r < DM->AQRTemp2->RecordCount(); ++r)   // each record's number
                QVERIFY(text.contains(DM->AQRTemp2->Value(r, DM->AQRTemp2->FieldNames().first()).toString()));
        }
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestDocumentManager)
#include "tst_documentmanager.moc"
