// The four account lists on a shop with every kind of document they show:
// stock-ins, purchase returns, supplier price protection and rebates, sales,
// sales returns, customer price protection and rebates. Each list is checked for
// the documents it holds and their order, settling from the list through the
// settlement dialog, the detail lines of each kind, searching and the printed
// voucher. The clock says 2026-01-20.
#include "../rebates/RebateShop.h"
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

QStringList listed(const TAccountList& l)
{
    const int key = l.DBGridEh1->columnOfField(l.declaration().key);
    QStringList out;
    for (int r = 0; r < l.DBGridEh1->RowCount(); ++r)
        out << l.DBGridEh1->DisplayText(r, key);
    return out;
}

void choose(const QString& number)
{
    QVERIFY2(LocateRow(DM->AQRTemp, DM->AQRTemp->FieldNames().contains("xsid") ? "xsid"
                                    : DM->AQRTemp->FieldNames().contains("rkid") ? "rkid"
                                                                                   : "djid",
                       number),
             qPrintable(number));
}

void commit(const QString& prefix, const QString& number) { CommitDocumentNumber(prefix, number); }

// A sale of one phone of 华为代理's stock in 总店, through the sales save.
QString sale(const QString& customer, const QDate& day, const QString& serial, const QString& price,
             const QString& mode, const QString& received, const QString& type = SalesSave::Retail)
{
    SalesDocument d;
    d.number = NextDocumentNumber("XS", "xsd", "xsid", day);
    d.receiptNumber = NextDocumentNumber("SK", "khyskinfo", "skid", day);
    d.date = day;
    d.customer = customer;
    d.warehouse = QStringLiteral("总店");
    d.handler = QStringLiteral("李四");
    d.mode = mode;
    d.type = type;
    d.partial = mode == PayInFull ? Money() : MoneyValue(received);
    SalesLine l = stockLine(kPhone, price, 1, serial);
    l.supplier = QStringLiteral("华为代理");
    SalesSave::AddUnsavedLine(d.number, l);
    return SalesSave::Save(d).number;
}

// A sales return of cases as its save leaves it: header, saved line, the payable
// row, a payment when something was paid back at once, the ledger's payable side,
// the cases back in stock and the journal row.
QString salesReturn(const QString& customer, const QDate& day, qint64 qty, const QString& price, const QString& paid)
{
    const QString number = NextDocumentNumber("TS", "xsthd", "tsid", day);
    const QString date = DateText(day);
    const Money dj = MoneyValue(price), total = dj * qty, got = MoneyValue(paid), rest = total - got;
    const QString mode = rest.isZero() ? PayInFull : PayOnAccount;
    TestWorld::exec("insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                    "values (?,?,?,'总店',?,?,?,?,'李四','系统管理员','坏了')",
                    {number, date, customer, mode, total.toVariant(), got.toVariant(), rest.toVariant()});
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, gmjsr, chck, tsrq, "
                    "thjsr, czy, shck, kh) values (?,?,?,?,?,'个','东莞',?,?,?,'','李四','总店',?,'王五','系统管理员',"
                    "'总店',?)",
                    {number, number + "TESTPC", kCase.spmc, kCase.xhgg, kCase.ys, dj.toVariant(), qty,
                     total.toVariant(), date, customer});
    TestWorld::exec("insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                    "values ('退货单',?,?,?,?,?,?,?,'李四','系统管理员','坏了')",
                    {number, date, customer, mode, total.toVariant(), got.toVariant(), rest.toVariant()});
    const QString payment = NextDocumentNumber("FK", "khyfkinfo", "fkid", day);
    if (!got.isZero())
        TestWorld::exec("insert into khyfkinfo (fkid, fkrq, kh, fkje, jsr, czy, bz, djid) "
                        "values (?,?,?,?,'李四','系统管理员','坏了',?)",
                        {payment, date, customer, got.toVariant(), number});
    if (TestWorld::count("khysyf", "kh=?", {customer}) == 0)
        TestWorld::exec("insert into khysyf (kh) values (?)", {customer});
    TestWorld::exec("update khysyf set yfje = round(yfje + ?, 4), yf = round(yf + ?, 4), wfje = round(wfje + ?, 4) "
                    "where kh = ?",
                    {total.toVariant(), got.toVariant(), rest.toVariant(), customer});
    commit("TS", number);
    commit("FK", payment);
    StockTables::AddStock(kCase, QStringLiteral("东莞"), QStringLiteral("个"), qty, QStringLiteral("总店"),
                          QStringLiteral("华为代理"));
    StockTables::AddGoodsQuantity(kCase, qty);
    JournalRow j;
    j.bj = QStringLiteral("ts");
    j.djlx = QStringLiteral("销售退货");
    j.djh = number;
    j.kdrq = date;
    j.goods = kCase;
    j.dw = QStringLiteral("个");
    j.cd = QStringLiteral("东莞");
    j.dj = dj;
    j.sl = -qty;
    j.zje = -total;
    j.ck = QStringLiteral("总店");
    j.ghs = QStringLiteral("华为代理");
    j.kh = customer;
    StockTables::AddJournalRow(j);
    return number;
}

QString stockInOnAccount(const QDate& day, const QString& partial)
{
    StockInDocument d;
    d.number = NextDocumentNumber("RK", "rkd", "rkid", day);
    d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", day);
    d.date = day;
    d.supplier = QStringLiteral("华为代理");
    d.warehouse = QStringLiteral("总店");
    d.handler = QStringLiteral("李四");
    d.mode = PayOnAccount;
    d.partial = MoneyValue(partial);
    d.note = QStringLiteral("月结");
    StockInSave::AddUnsavedLine(d.number, stockLine(kCase, "10", 100));
    return StockInSave::Save(d).number;
}

QString purchaseReturnOnAccount(const QDate& day)
{
    PurchaseReturnDocument d{NextDocumentNumber("TH", "thd", "thid", day),
                             NextDocumentNumber("TK", "ghsytkinfo", "tkid", day),
                             day,
                             QStringLiteral("华为代理"),
                             QStringLiteral("总店"),
                             QStringLiteral("李四"),
                             PayOnAccount,
                             Money(),
                             QStringLiteral("屏幕坏")};
    PurchaseReturnSave::AddUnsavedLine(d.number, stockLine(kPhone, "1800", 1, "A03"));
    return PurchaseReturnSave::Save(d).number;
}

// A price protection or rebate on account: a phone line (two at unit) and its partial amount.
QString rebate(K kind, const QString& partner, const QDate& day, const QString& unit, const QString& partial)
{
    const DocumentKind& k = RebateDocumentSave::Frame(kind).kind();
    RebateDocument d;
    d.kind = kind;
    d.number = NextDocumentNumber(k.prefix, k.header, k.key, day);
    d.settlementNumber = NextDocumentNumber(k.records->prefix(), k.records->table(), k.records->key(), day);
    d.date = day;
    d.partner = partner;
    d.handler = QStringLiteral("李四");
    d.mode = PayOnAccount;
    d.partial = MoneyValue(partial);
    RebateLine l;
    l.goods = kPhone;
    l.dw = QStringLiteral("台");
    l.sl = 2;
    l.unitAmount = MoneyValue(unit);
    l.amount = RebateLines::LineAmount(2, l.unitAmount);
    l.before = MoneyValue("1800");
    RebateLines::AddLine(kind, d.number, partner, l);
    return RebateDocumentSave::Save(d).number;
}

// The documents of the shop by what they are: "rk0001" and "rk0002" are
// RebateShop's two stock-ins of 2026-01-20 (paid); the others stand on account on
// other days, so that every list has kinds and dates out of their numbers' order.
using Shop = QHash<QString, QString>;

Shop shop()
{
    RebateShop::open();
    TestWorld::exec("insert into ygxx (gh, xm) values ('002','王五')");
    Shop s;
    s["rk0001"] = TestWorld::scalar("select min(rkid) from rkd").toString();
    s["rk0002"] = TestWorld::scalar("select max(rkid) from rkd").toString();
    s["stockIn"] = stockInOnAccount(QDate(2026, 1, 15), "200");                             // 1000, 200 paid
    s["purchaseReturn"] = purchaseReturnOnAccount(QDate(2026, 1, 12));                      // 1800
    s["protection"] = rebate(K::SupplierProtection, "华为代理", QDate(2026, 1, 15), "150", "100");   // 300, 100 back
    s["supplierRebate"] = rebate(K::SupplierRebate, "二级批发", QDate(2026, 1, 14), "20", "0");      // 40
    s["sale"] = sale("张先生", QDate(2026, 1, 18), "A01", "2500", PayOnAccount, "300", SalesSave::Wholesale);     // 2500, 300 in
    s["cashSale"] = sale("李女士", QDate(2026, 1, 19), "A02", "2600", PayInFull, "2600");
    s["salesReturn"] = salesReturn("张先生", QDate(2026, 1, 16), 4, "12.5", "0");                   // 50
    s["customerProtection"] = rebate(K::CustomerProtection, "张先生", QDate(2026, 1, 17), "100", "0"); // 200
    s["customerRebate"] = rebate(K::CustomerRebate, "李女士", QDate(2026, 1, 13), "30", "10");        // 60, 10 paid
    return s;
}

// Runs `open`; the modal window of type W it brings up is handed to `work`, which should close it.
template <class W, class Open, class Work>
bool whileModal(Open open, Work work)
{
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<W*>(top)) {
            seen = true;
            work(*w);
            if (w->isVisible())
                w->close();
        } else if (top) {
            top->close();
        }
    });
    timer.start(0);
    open();
    return seen;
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

    // The settle right is read at each use; with it, a document settled when it
    // was saved is refused.
    void settleNeedsItsRightAndAnOpenDocument_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("refused");
        QTest::newRow("pay a supplier") << int(Payables) << "cwgl_ghsyfk_fk" << "该笔入库单已经付过款了！";
        QTest::newRow("supplier refund") << int(RefundsDue) << "cwgl_ghsytk_tk" << "该笔单据已经退过款了！";
        QTest::newRow("customer receipt") << int(Receivables) << "cwgl_khysk_sk" << "该笔销售单已经收过款了！";
        QTest::newRow("pay a customer") << int(CustomerPayables) << "cwgl_khyfk_fk" << "该笔单据已经付过款了！";
    }
    void settleNeedsItsRightAndAnOpenDocument()
    {
        QFETCH(int, which);
        QFETCH(QString, right);
        QFETCH(QString, refused);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('张三', '')");
        w.login(QStringLiteral("张三"));
        shop();
        // Documents settled when they were saved: the stock-ins and the cash sale
        // are; a refund due and a payable are added as such.
        TestWorld::exec("insert into ghsytk (djlx, djid, kdrq, ghs, tkfs, ytje, yt) "
                        "values ('退货单', 'TH202601190001', '2026-01-19', '华为代理', '现付', 10, 10)");
        TestWorld::exec("insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf) "
                        "values ('退货单', 'TS202601190001', '2026-01-19', '张先生', '现付', 10, 10)");
        auto l = list(which);
        for (int r = 0; r < DM->AQRTemp->RecordCount(); ++r)
            if (TrimBlanks(DM->AQRTemp->Value(r, l->declaration().modeColumn).toString()) == PayInFull)
                DM->AQRTemp->setRecNo(r);
        l->TBtnSettle->click();
        QCOMPARE(w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec(QStringLiteral("update operator set %1 = 1 where czy = '张三'").arg(right));
        w.messages.clear();
        l->TBtnSettle->click();
        QCOMPARE(w.messages.texts(), QStringList{refused});
    }

    // An empty list: each action says there is nothing to act on.
    void emptyListMessages_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QStringList>("texts");   // settle, details, export, print
        QTest::newRow("supplier payables")
            << int(Payables)
            << QStringList{"表格内没有要付款的入库单数据！", "表格内没有相关的入库单数据，无法查看！",
                           "表格内没有要导出的供货商应付款数据！", "没有要打印的供货商应付款明细数据！"};
        QTest::newRow("supplier refunds due")
            << int(RefundsDue)
            << QStringList{"表格内没有要退款的单据！", "表格内没有相关的单据，无法查看明细！",
                           "表格内没有要导出的供货商应退款数据！", "没有要打印的供货商应退款明细数据！"};
        QTest::newRow("customer receivables")
            << int(Receivables)
            << QStringList{"表格内没有要收款的销售单数据！", "表格内没有相关的销售单数据，无法查看！",
                           "表格内没有要导出的客户应收款数据！", "没有要打印的客户应收款明细数据！"};
        QTest::newRow("customer payables")
            << int(CustomerPayables)
            << QStringList{"表格内没有要付款的单据！", "表格内没有相关的单据，无法查看明细！",
                           "表格内没有要导出的客户应付款数据！", "没有要打印的客户应付款明细数据！"};
    }
    void emptyListMessages()
    {
        QFETCH(int, which);
        QFETCH(QStringList, texts);
        TestWorld w;
        w.login();
        auto l = list(which);
        QVERIFY(!DM->AQRTemp2->Active());
        for (QToolButton* b : {l->TBtnSettle, l->TBtnDetails, l->TBtnExport, l->TBtnPrint})
            b->click();
        l->SubMenu_ViewDetails->trigger();
        QCOMPARE(w.messages.texts(), texts + QStringList{texts[1]});
        for (const MessageRecord& m : w.messages.shown)
            QCOMPARE(m.title, QStringLiteral("提示"));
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
        if (!opened)
            return;
        QCOMPARE(title, caption);
        QCOMPARE(shown, QStringList{number} + cells);
        QCOMPARE(rows, document == "rk0001" ? 2 : 1);
        if (serials != "-")
            QCOMPARE(seen, serials);
        QVERIFY(!DM->AQRTemp4->Active());
    }

    // The criteria follow the list's columns; a value typed is matched as typed.
    void searchCriteria_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");     // fields of Shop, newest first
        QTest::newRow("supplier, part of the name") << int(Payables) << "供货商" << false << "华为"
                                                    << QStringList{"rk0001", "stockIn"};
        QTest::newRow("supplier, exact needs the whole name") << int(Payables) << "供货商" << true << "华为"
                                                              << QStringList{};
        QTest::newRow("note, % typed is plain text") << int(Payables) << "备注" << false << "%" << QStringList{};
        QTest::newRow("payment mode, same either way") << int(Payables) << "付款方式" << false << "挂帐"
                                                       << QStringList{"stockIn"};
        QTest::newRow("price protections only") << int(RefundsDue) << "单据类型" << false << "价保单"
                                                << QStringList{"protection"};
        QTest::newRow("documents of days, both ends") << int(RefundsDue) << "开单日期" << false
                                                      << "2026-01-12..2026-01-14"
                                                      << QStringList{"supplierRebate", "purchaseReturn"};
        QTest::newRow("wholesale in exact mode too") << int(Receivables) << "销售类型" << true << "批发"
                                                     << QStringList{"sale"};
        QTest::newRow("customer typed in part") << int(CustomerPayables) << "客户" << false << "先"
                                                << QStringList{"customerProtection", "salesReturn"};
        QTest::newRow("staff typed exactly") << int(CustomerPayables) << "经手人" << true << "李四"
                                             << QStringList{"customerProtection", "salesReturn", "customerRebate"};
    }
    void searchCriteria()
    {
        QFETCH(int, which);
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        TestWorld w;
        w.login();
        const Shop s = shop();
        auto l = list(which);
        const int all = DM->AQRTemp->RecordCount();
        auto d = search(which, l.get());
        (exact ? d->Opt2 : d->Opt1)->setChecked(true);
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        if (d->DTP1->isVisibleTo(d.get())) {
            d->DTP1->setDate(QDate::fromString(value.section("..", 0, 0), Qt::ISODate));
            d->DTP2->setDate(QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
        } else if (d->ListBox->isVisibleTo(d.get())) {
            if (d->ListBox->isEditable())
                d->ListBox->setEditText(value);
            else
                d->ListBox->setCurrentIndex(d->ListBox->findText(value));
        } else {
            d->SearchStrEdt->setText(value);
        }
        d->SearchBtn->click();
        QStringList expected;
        for (const QString& f : found)
            expected << s.value(f);
        QCOMPARE(listed(*l), expected);
        QCOMPARE(DM->AQRTemp2->Active(), !expected.isEmpty());
        QVERIFY(w.messages.shown.isEmpty());
        l->TBtnRefresh->click();
        QCOMPARE(DM->AQRTemp->RecordCount(), all);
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

    // The voucher: the document, its records and their total in capitals, whatever
    // record is current; a document without records totals 零元整.
    void printedVoucher_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("settle");      // settled from the list first; empty: not
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("supplier payment")
            << int(Payables) << "stockIn" << "300"
            << QStringList{"供货商应付款单", "入库单号：", "华为代理", "月结", "人民币大写：伍佰元整", "500.00", "1000.00",
                           "王五"};
        QTest::newRow("supplier refund")
            << int(RefundsDue) << "protection" << "99.9"
            << QStringList{"供货商应退款单", "价保单", "人民币大写：壹佰玖拾玖元玖角整", "199.90", "300.00"};
        QTest::newRow("customer receipt")
            << int(Receivables) << "sale" << "1234.56"
            << QStringList{"客户应收款单", "张先生", "总店", "人民币大写：壹仟伍佰叁拾肆元伍角陆分",
                           "1534.56", "965.44"};
        QTest::newRow("customer payment, nothing paid yet")
            << int(CustomerPayables) << "salesReturn" << ""
            << QStringList{"客户应付款单", "退货单", "坏了", "人民币大写：零元整", "50.00", "0.00"};
    }
    void printedVoucher()
    {
        QFETCH(int, which);
        QFETCH(QString, document);
        QFETCH(QString, settle);
        QFETCH(QStringList, texts);
        TestWorld w;
        w.login();
        const Shop s = shop();
        const QString number = s.value(document);
        auto l = list(which);
        choose(number);
        if (!settle.isEmpty()) {
            w.messages.answers << Mb::IdYes;
            QVERIFY(::settle(*l, settle));
        }
        if (DM->AQRTemp2->RecordCount() > 0)
            DM->AQRTemp2->setRecNo(DM->AQRTemp2->RecordCount() - 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("voucher.pdf");
        QString capitals;
        Report::setPreviewHandler([&](Report& r) {
            capitals = r.memoText("Meo_Hj");
            QVERIFY(r.toPdf(pdf));
        });
        l->TBtnPrint->click();
        QVERIFY(capitals.startsWith(QStringLiteral("人民币大写：")));
        const QString text = pdfText(pdf);
        for (const QString& t : texts + QStringList{number, QStringLiteral("砚澜通讯器材店")})
            QVERIFY2(text.contains(t.normalized(QString::NormalizationForm_KC)), qPrintable(t + " not in:\n" + text));
        for (int r = 0; r < DM->AQRTemp2->RecordCount(); ++r)   // each record's number
            QVERIFY(text.contains(DM->AQRTemp2->Value(r, DM->AQRTemp2->FieldNames().first()).toString()));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestAccountLists)
#include "tst_accountlists.moc"
