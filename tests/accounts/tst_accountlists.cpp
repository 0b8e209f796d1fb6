// The four account lists on a shop with every kind of document they show:
// stock-ins, purchase returns, supplier price protection and rebates, sales,
// sales returns, customer price protection and rebates. Each list is checked for
// the documents it holds and their order, settling from the list through the
// settlement dialog, the detail lines of each kind and the search dialogs. The
// clock says 2026-01-20. What every list does alike with the managers (rights,
// messages, searching, the printed voucher) is tested with the manager shape in
// tests/ui.
#include "AccountShop.h"
#include "ManagerDriver.h"
#include "RebateDocumentSave.h"
#include "PurchaseReturnSave.h"
#include "Report.h"
#include "SalesSave.h"
#include "SearchFilter.h"
#include "TAccountDetailWindow.h"
#include "TSettlementDialog.h"
#include "Tfrmghsfk_rkinfo.h"
#include "Tfrmghsyfk.h"
#include "Tfrmghsyfk_search.h"
#include "Tfrmghsysk.h"
#include "Tfrmghsysk_jbinfo.h"
#include "Tfrmghsysk_search.h"
#include "Tfrmghsysk_thinfo.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmkhysk.h"
#include "Tfrmkhysk_search.h"
#include "Tfrmkhysk_xsinfo.h"
#include "Tfrmkhytk.h"
#include "Tfrmkhytk_jbinfo.h"
#include "Tfrmkhytk_search.h"
#include "Tfrmkhytk_thinfo.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace RebateShop;
using namespace ManagerDriver;
using namespace AccountShop;
using K = RebateDocumentKind;

namespace {
enum List { Payables, RefundsDue, Receivables, CustomerPayables };

std::unique_ptr<TAccountList> list(int which)
{
    std::unique_ptr<TAccountList> l;
    switch (which) {
    case Payables: l = std::make_unique<Tfrmghsyfk>(); break;
    case RefundsDue: l = std::make_unique<Tfrmghsysk>(); break;
    case Receivables: l = std::make_unique<Tfrmkhysk>(); break;
    default: l = std::make_unique<Tfrmkhytk>(); break;
    }
    l->FormShow();
    return l;
}

std::unique_ptr<TManagerSearchDialog> search(int which, TAccountList* l)
{
    switch (which) {
    case Payables: return std::make_unique<Tfrmghsyfk_search>(l);
    case RefundsDue: return std::make_unique<Tfrmghsysk_search>(l);
    case Receivables: return std::make_unique<Tfrmkhysk_search>(l);
    default: return std::make_unique<Tfrmkhytk_search>(l);
    }
}

void choose(const QString& number)
{
    QVERIFY2(LocateRow(DM->AQRTemp, DM->AQRTemp->FieldNames().contains("xsid") ? "xsid"
                                    : DM->AQRTemp->FieldNames().contains("rkid") ? "rkid"
                                                                                   : "djid",
                       number),
             qPrintable(number));
}

// Settles the current document through the dialog the list opens.
bool settle(TAccountList& l, const QString& amount, QStringList* labels = nullptr)
{
    return whileModal<TSettlementDialog>([&] { l.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        if (labels)
            *labels = {d.NumberLabel->text(),  d.DateLabel->text(),    d.PartnerLabel->text(), d.FourthLabel->text(),
                       d.DueLabel->text(),     d.SettledLabel->text(), d.OpenLabel->text(),    d.AmountEdit->text()};
        d.AmountEdit->setText(amount);
        d.Cmbjsr->setCurrentIndex(d.Cmbjsr->findText(QStringLiteral("王五")));
        d.Btnok->click();
    });
}

QString field(const char* name) { return DM->AQRTemp->FieldByName(QLatin1String(name)).toString(); }
QString amount(const char* name) { return Money::fromVariant(DM->AQRTemp->FieldByName(QLatin1String(name))).text2(); }
}

class TestAccountLists : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Each list holds every document of its kinds, newest date first (a number's
    // prefix says nothing of its age), with footers over the whole list and the
    // money records of the current document below.
    void listsItsDocumentsNewestFirst_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("order");      // fields of Shop, in the order listed
        QTest::addColumn<QStringList>("footers");    // count, due, settled, outstanding
        QTest::addColumn<int>("records");            // of the first document
        QTest::newRow("supplier payables") << int(Payables) << QStringList{"rk0002", "rk0001", "stockIn"}
                                           << QStringList{"3", "￥8200.00", "￥7400.00", "￥800.00"} << 1;
        QTest::newRow("supplier refunds due") << int(RefundsDue)
                                              << QStringList{"protection", "supplierRebate", "purchaseReturn"}
                                              << QStringList{"3", "￥2140.00", "￥100.00", "￥2040.00"} << 1;
        QTest::newRow("customer receivables") << int(Receivables) << QStringList{"cashSale", "sale"}
                                              << QStringList{"2", "￥5100.00", "￥2900.00", "￥2200.00"} << 1;
        QTest::newRow("customer payables")
            << int(CustomerPayables) << QStringList{"customerProtection", "salesReturn", "customerRebate"}
            << QStringList{"3", "￥310.00", "￥10.00", "￥300.00"} << 0;
    }
    void listsItsDocumentsNewestFirst()
    {
        QFETCH(int, which);
        QFETCH(QStringList, order);
        QFETCH(QStringList, footers);
        QFETCH(int, records);
        TestWorld w;
        w.login();
        const Shop s = shop();
        QStringList expected;
        for (const QString& o : order)
            expected << s.value(o);
        auto l = list(which);
        QCOMPARE(listed(*l), expected);
        // The count stands under the date, beside the number.
        const int first = l->DBGridEh1->columnOfField(l->declaration().key);
        QStringList shown{l->DBGridEh1->FooterText(first + 1)};
        for (int c = 0; c < l->DBGridEh1->Columns().size(); ++c)
            if (l->DBGridEh1->Columns()[c].kind == TColumnEh::Money)
                shown << l->DBGridEh1->FooterText(c);
        QCOMPARE(shown, footers);
        QCOMPARE(DM->AQRTemp2->Active() ? DM->AQRTemp2->RecordCount() : 0, records);
        for (int r = 0; r < DM->AQRTemp2->RecordCount(); ++r)
            QCOMPARE(DM->AQRTemp2->Value(r, l->declaration().lineKey).toString(), expected.first());
        l->close();
        QVERIFY(!DM->AQRTemp->Active() && !DM->AQRTemp2->Active());
        VERIFY_BOOKS();
    }

    // A document on account settled from its list in two instalments: the dialog
    // shows the row as listed; the row is read again in its place and its new
    // record shows below; settled in full it reads "现付" and is refused.
    void settledFromTheList_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("document");    // a field of Shop
        QTest::addColumn<QStringList>("labels");  // date, partner, fourth, due, settled, outstanding
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("refused");
        QTest::newRow("stock-in paid") << int(Payables) << "stockIn"
                                       << QStringList{"2026-01-15", "华为代理", "总店", "1000.00", "200.00", "800.00"}
                                       << "300" << "500" << "该笔入库单已经付过款了！";
        QTest::newRow("price protection refunded")
            << int(RefundsDue) << "protection"
            << QStringList{"2026-01-15", "华为代理", "价保单", "300.00", "100.00", "200.00"} << "50" << "150"
            << "该笔单据已经退过款了！";
        QTest::newRow("purchase return refunded")
            << int(RefundsDue) << "purchaseReturn"
            << QStringList{"2026-01-12", "华为代理", "退货单", "1800.00", "0.00", "1800.00"} << "0.5" << "1799.5"
            << "该笔单据已经退过款了！";
        QTest::newRow("sale received") << int(Receivables) << "sale"
                                       << QStringList{"2026-01-18", "张先生", "总店", "2500.00", "300.00", "2200.00"}
                                       << "2000" << "200" << "该笔销售单已经收过款了！";
        QTest::newRow("sales return paid back")
            << int(CustomerPayables) << "salesReturn"
            << QStringList{"2026-01-16", "张先生", "退货单", "50.00", "0.00", "50.00"} << "20" << "30"
            << "该笔单据已经付过款了！";
        QTest::newRow("customer rebate paid")
            << int(CustomerPayables) << "customerRebate"
            << QStringList{"2026-01-13", "李女士", "返利单", "60.00", "10.00", "50.00"} << "25" << "25"
            << "该笔单据已经付过款了！";
    }
    void settledFromTheList()
    {
        QFETCH(int, which);
        QFETCH(QString, document);
        QFETCH(QStringList, labels);
        QFETCH(QString, first);
        QFETCH(QString, rest);
        QFETCH(QString, refused);
        TestWorld w;
        w.login();
        const Shop s = shop();
        const QString number = s.value(document);
        auto l = list(which);
        choose(number);
        const int row = DM->AQRTemp->RecNo();
        const int before = DM->AQRTemp2->Active() ? DM->AQRTemp2->RecordCount() : 0;
        const Money open = MoneyValue(labels[5]);

        QStringList shown;
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*l, first, &shown));
        QCOMPARE(shown, QStringList{number} + labels + QStringList{labels[5]});
        QCOMPARE(w.messages.shown.size(), 2);    // the question and the success
        QCOMPARE(DM->AQRTemp->RecNo(), row);
        QCOMPARE(l->CurrentNumber(), number);
        const QStringList triple = which == RefundsDue    ? QStringList{"yt", "wtje", "tkfs"}
                                   : which == Receivables ? QStringList{"ys", "wsje", "fkfs"}
                                                          : QStringList{"yf", "wfje", "fkfs"};
        QCOMPARE(amount(qPrintable(triple[1])), (open - MoneyValue(first)).text2());
        QCOMPARE(field(qPrintable(triple[2])), PayOnAccount);
        QCOMPARE(DM->AQRTemp2->RecordCount(), before + 1);
        const QString amountColumn = l->declaration().linesTotal;
        QCOMPARE(Money::fromVariant(DM->AQRTemp2->Value(before, amountColumn)), MoneyValue(first));
        QCOMPARE(DM->AQRTemp2->Value(before, "jsr").toString(), QStringLiteral("王五"));
        VERIFY_BOOKS();

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*l, rest));
        QCOMPARE(field(qPrintable(triple[2])), PayInFull);
        QCOMPARE(amount(qPrintable(triple[1])), QStringLiteral("0.00"));
        QCOMPARE(DM->AQRTemp2->RecordCount(), before + 2);
        w.messages.clear();
        QVERIFY(!settle(*l, "1"));
        QCOMPARE(w.messages.texts(), QStringList{refused});
        // A double click on the row tries the same.
        w.messages.clear();
        emit l->DBGridEh1->DblClick();
        QCOMPARE(w.messages.texts(), QStringList{refused});
        VERIFY_BOOKS();
    }

    // The detail lines of each kind of document in its own window: only the
    // document's saved lines; the price protection's amount per unit as 单价; a
    // line's serials; a row of no known kind opens nothing.
    void detailLines_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("caption");       // empty: no window
        QTest::addColumn<QStringList>("cells");     // number, partner, goods, 单价 and 总金额 of the first line
        QTest::addColumn<QString>("serials");       // of the first line; "-": no serial view
        QTest::newRow("stock-in") << int(Payables) << "rk0001" << "供货商应付款单据_采购入库明细详单"
                                  << QStringList{"华为代理", "华为Mate60", "￥1800.00", "￥5400.00"}
                                  << "A01,A02,A03";
        QTest::newRow("purchase return") << int(RefundsDue) << "purchaseReturn" << "供货商应退款单据_采购退货明细详单"
                                         << QStringList{"华为代理", "华为Mate60", "￥1800.00", "￥1800.00"} << "A03";
        QTest::newRow("supplier price protection")
            << int(RefundsDue) << "protection" << "供货商应退款单据_价保明细详单"
            << QStringList{"华为代理", "华为Mate60", "￥150.00", "￥300.00"} << "-";
        QTest::newRow("supplier rebate") << int(RefundsDue) << "supplierRebate" << "供货商应退款单据_返利明细详单"
                                         << QStringList{"二级批发", "华为Mate60", "￥20.00", "￥40.00"} << "-";
        QTest::newRow("sale") << int(Receivables) << "sale" << "客户应收款单据_销售出库明细详单"
                              << QStringList{"张先生", "华为Mate60", "￥2500.00", "￥2500.00"} << "A01";
        QTest::newRow("sales return") << int(CustomerPayables) << "salesReturn" << "客户应退款单据_销售退货明细详单"
                                      << QStringList{"张先生", "手机壳", "￥12.50", "￥50.00"} << "";
        QTest::newRow("customer price protection")
            << int(CustomerPayables) << "customerProtection" << "客户应付款单据_价保明细详单"
            << QStringList{"张先生", "华为Mate60", "￥100.00", "￥200.00"} << "-";
        QTest::newRow("customer rebate") << int(CustomerPayables) << "customerRebate" << "客户应付款单据_返利明细详单"
                                         << QStringList{"李女士", "华为Mate60", "￥30.00", "￥60.00"} << "-";
        QTest::newRow("a row of another kind") << int(RefundsDue) << "other" << "" << QStringList{} << "-";
    }
    void detailLines()
    {
        QFETCH(int, which);
        QFETCH(QString, document);
        QFETCH(QString, caption);
        QFETCH(QStringList, cells);
        QFETCH(QString, serials);
        TestWorld w;
        w.login();
        const Shop s = shop();
        TestWorld::exec("insert into ghsytk (djlx, djid, kdrq, ghs, tkfs) values ('调价单', 'QT202601200001', "
                        "'2026-01-20', '华为代理', '现付')");
        const QString number = s.value(document, QStringLiteral("QT202601200001"));
        // Lines another computer is entering under the same number are no lines of the document.
        TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, sl) values (?, ?, '手机壳', '通用款', "
                        "'透明', 9)",
                        {number, number + "OTHERPC"});
        TestWorld::exec("insert into ghsjbinfo (djid, djid_bak, spmc, sl) values (?, ?, '手机壳', 9)",
                        {number, number + "OTHERPC"});
        auto l = list(which);
        choose(number);
        QString title, seen;
        QStringList shown;
        int rows = -1;
        const bool opened =
            whileModal<TAccountDetailWindow>([&] { l->TBtnDetails->click(); }, [&](TAccountDetailWindow& d) {
                title = d.windowTitle();
                const TDBGrid* g = d.DBGridEh1;
                rows = g->RowCount();
                shown << g->DisplayText(0, 0);
                for (const char* f : {"ghs", "spmc", "dj", "zje"}) {
                    int c = g->columnOfField(QLatin1String(f));
                    if (c < 0 && qstrcmp(f, "ghs") == 0)
                        c = std::max({g->columnOfField("ghsmc"), g->columnOfField("kh"), g->columnOfField("khmc")});
                    if (c < 0 && qstrcmp(f, "dj") == 0)
                        c = g->columnOfField("jhj");
                    shown << g->DisplayText(0, c);
                }
                QCOMPARE(d.TBtnViewch != nullptr, serials != "-");
                if (d.TBtnViewch)
                    whileModal<Tfrmkcdb_chinfo>([&] { d.TBtnViewch->click(); },
                                                [&](Tfrmkcdb_chinfo& c) { seen = c.serials().join(u','); });
            });
        QCOMPARE(opened, !caption.isEmpty());
        QVERIFY(w.messages.shown.isEmpty());
        if (!opened) {
            VERIFY_BOOKS();
            return;
        }
        QCOMPARE(title, caption);
        QCOMPARE(shown, QStringList{number} + cells);
        QCOMPARE(rows, document == "rk0001" ? 2 : 1);
        if (serials != "-")
            QCOMPARE(seen, serials);
        QVERIFY(!DM->AQRTemp4->Active());
        VERIFY_BOOKS();
    }

    // Each search dialog offers the list's columns in their order; the customer
    // payables search picks only from its fixed lists and has customers typed.
    void searchDialogs_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("typed");    // a criterion whose value is typed in the edit
        QTest::newRow("supplier payables") << int(Payables) << "供货商应付款查询" << "Cmbfkfs" << "入库单号";
        QTest::newRow("supplier refunds due") << int(RefundsDue) << "供货商应退款查询" << "Cmbfkfs" << "单据编号";
        QTest::newRow("customer receivables") << int(Receivables) << "客户应收款查询" << "Cmblx" << "销售单号";
        QTest::newRow("customer payables") << int(CustomerPayables) << "客户应退款查询" << "Cmbfkfs" << "客户";
    }
    void searchDialogs()
    {
        QFETCH(int, which);
        QFETCH(QString, group);
        QFETCH(QString, listName);
        QFETCH(QString, typed);
        TestWorld w;
        w.login();
        auto l = list(which);
        auto d = search(which, l.get());
        QCOMPARE(d->GroupBox1->title(), group);
        QCOMPARE(d->ListBox->objectName(), listName);
        QCOMPARE(d->ListBox->isEditable(), which != CustomerPayables);
        // The criteria are the list's columns that have one, in the list's order.
        QStringList columns;
        for (int i = 0; i < d->TiaoJianCmb->count(); ++i) {
            d->TiaoJianCmb->setCurrentIndex(i);
            SearchFilter f;
            QVERIFY(d->BuildFilter(f));
            columns << f.where().section(u' ', 0, 0);
        }
        QStringList inOrder;
        for (const QString& c : DM->AQRTemp->FieldNames())
            if (columns.contains(c))
                inOrder << c;
        QCOMPARE(columns, inOrder);
        QCOMPARE(columns.size(), which == Receivables ? 9 : 8);
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(typed));
        QVERIFY(d->SearchStrEdt->isVisibleTo(d.get()) && !d->ListBox->isVisibleTo(d.get()));

        d->TiaoJianCmb->setCurrentIndex(-1);
        d->SearchBtn->click();
        QCOMPARE(w.messages.texts(), QStringList{"请选择查询依据！"});
    }
};

QTEST_MAIN(TestAccountLists)
#include "tst_accountlists.moc"
