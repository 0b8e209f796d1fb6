#include "DocumentNumbers.h"
#include "PurchaseReturnSave.h"
#include "Report.h"
#include "StockInSave.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "Tfrmcgrk_fk_history.h"
#include "Tfrmcgrk_manage.h"
#include "Tfrmcgrk_manage_search.h"
#include "Tfrmcgth_manage.h"
#include "Tfrmcgth_tk_history.h"
#include "Tfrmkcdb_chinfo.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

// The stock-in and purchase-return managers on a fresh database: the list and
// its saved lines, settling through the settlement dialog, money records,
// deleting with the reversal, searching and printing. The clock says 2026-01-20.
namespace {
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
const GoodsKey kPro{QStringLiteral("华为Mate60 Pro"), QStringLiteral("ALN-AL10"), QStringLiteral("白色")};
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

void shop()
{
    for (const GoodsKey& g : {kPhone, kPro, kCase})
        TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'台','深圳')", {g.spmc, g.xhgg, g.ys});
    TestWorld::exec("insert into ghsxx (ghsmc) values ('华为代理'), ('二级批发')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四'), ('002', '王五')");
    TestWorld::exec("update baseset set gs_name = '砚澜通讯器材店'");
}

DocumentLine line(const GoodsKey& g, const char* price, qint64 qty, const QString& serials = QStringLiteral(""))
{
    return {0, g, "台", "深圳", MoneyValue(price), qty, MoneyValue(price) * qty, serials};
}

struct Doc {
    QDate date = QDate(2026, 1, 15);
    QString supplier = QStringLiteral("华为代理"), warehouse = QStringLiteral("总店");
    QString mode = PayInFull;
    const char* partial = "0";
    QString handler = QStringLiteral("李四"), note;
};

QString stockIn(const QList<DocumentLine>& lines, const Doc& d = {})
{
    StockInDocument s{NextDocumentNumber("RK", "rkd", "rkid", d.date), NextDocumentNumber("FK", "ghsyfkinfo", "fkid", d.date),
                      d.date, d.supplier, d.warehouse, d.handler, d.mode, MoneyValue(d.partial), d.note};
    for (const DocumentLine& l : lines)
        StockInSave::AddUnsavedLine(s.number, l);
    return StockInSave::Save(s).number;
}

QString purchaseReturn(const QList<DocumentLine>& lines, const Doc& d = {})
{
    PurchaseReturnDocument s{NextDocumentNumber("TH", "thd", "thid", d.date),
                             NextDocumentNumber("TK", "ghsytkinfo", "tkid", d.date), d.date, d.supplier, d.warehouse,
                             d.handler, d.mode, MoneyValue(d.partial), d.note};
    for (const DocumentLine& l : lines)
        PurchaseReturnSave::AddUnsavedLine(s.number, l);
    return PurchaseReturnSave::Save(s).number;
}

std::unique_ptr<TDocumentManager> manager(bool returns)
{
    std::unique_ptr<TDocumentManager> m;
    if (returns)
        m = std::make_unique<Tfrmcgth_manage>();
    else
        m = std::make_unique<Tfrmcgrk_manage>();
    m->FormShow();
    return m;
}

// Runs `open`; the modal window of type W it brings up is handed to `work`, which must close it.
template <class W, class Open, class Work>
bool whileModal(Open open, Work work)
{
    bool seen = false;
    QTimer timer;   // gone with the call, so it never fires into a later one
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<W*>(top)) {
            seen = true;
            work(*w);
        } else if (top) {
            top->close();
        }
    });
    timer.start(0);
    open();
    return seen;
}

// Settles through the dialog the manager opens: the amount, the staff member, OK.
bool settle(TDocumentManager& m, const QString& amount, QStringList* labels = nullptr)
{
    return whileModal<TSettlementDialog>([&] { m.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        if (labels)
            *labels = {d.RecordNumberLabel->text(), d.NumberLabel->text(), d.FourthLabel->text(), d.DueLabel->text(),
                       d.SettledLabel->text(), d.OpenLabel->text(), d.AmountEdit->text()};
        d.AmountEdit->setText(amount);
        d.Cmbjsr->setCurrentIndex(d.Cmbjsr->findText(QStringLiteral("李四")));
        d.Btnok->click();
        if (d.isVisible())
            d.reject();
    });
}

// The books a deletion must restore: stock, serials, journal, documents, money, ledger, counters aside.
QString books()
{
    QStringList s;
    for (const char* sql : {"select group_concat(pp || kcsl || '/' || cbj, ',') from kcxx",
                            "select group_concat(spmc || ck || ghs || rksl, ',') from sprkinfo where rksl <> 0",
                            "select group_concat(ch || ck || ghs, ',') from (select * from spch order by ch)",
                            "select count(*) from spzhd", "select count(*) from rkinfo", "select count(*) from thinfo",
                            "select count(*) from ghsyfkinfo", "select count(*) from ghsytkinfo",
                            "select count(*) from ghsytk",
                            "select group_concat(yfje || yf || wfje || ytje || yt || wtje) from ghsyfyt"})
        s << TestWorld::scalar(QString::fromUtf8(sql)).toString();
    return s.join(u';');
}

QStringList listed(const TDocumentManager& m)
{
    QStringList out;
    for (int r = 0; r < m.DBGridEh1->RowCount(); ++r)
        out << m.DBGridEh1->DisplayText(r, 0);
    return out;
}
}

class TestPurchaseManagers : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Newest first, footers over the list, and the current document's saved lines
    // only: a line another computer left under the same number is not one of them.
    void listsDocumentsAndTheirSavedLines()
    {
        TestWorld w;
        w.login();
        shop();
        const QString a = stockIn({line(kPhone, "3000", 2, "A1\r\nA2"), line(kCase, "10", 5)});
        const QString b = stockIn({line(kPhone, "3100", 1, "B1")}, {.mode = PayOnAccount, .partial = "1000"});
        StockInSave::AddUnsavedLine(b, line(kCase, "10", 9), "OTHERPC");
        Tfrmcgrk_manage m;
        m.FormShow();
        QCOMPARE(listed(m), (QStringList{b, a}));
        QCOMPARE(m.DBGridEh1->FooterText(1), QStringLiteral("2"));
        QCOMPARE(m.DBGridEh1->FooterText(6), QStringLiteral("￥7050.00"));   // paid: 6050 + 1000
        QCOMPARE(m.DBGridEh1->FooterText(7), QStringLiteral("￥2100.00"));
        QCOMPARE(m.DBGridEh2->RowCount(), 1);
        QCOMPARE(m.DBGridEh2->FooterText(7), QStringLiteral("￥3100.00"));

        DM->AQRTemp->setRecNo(1);
        QCOMPARE(m.DBGridEh2->RowCount(), 2);
        QCOMPARE(DM->AQRTemp2->Value(0, "rkid").toString(), a);
        // The serials of the current line, read-only in the serial list.
        QStringList serials;
        QVERIFY(whileModal<Tfrmkcdb_chinfo>([&] { m.SubMenu_ViewCh->trigger(); }, [&](Tfrmkcdb_chinfo& d) {
            serials = d.serials();
            d.Btnclose->click();
        }));
        QCOMPARE(serials, (QStringList{"A1", "A2"}));
        m.close();
        QVERIFY(!DM->AQRTemp->Active() && !DM->AQRTemp2->Active());
    }

    // A long list shows its newest documents at once and reads the others while
    // the window is idle; whatever works on the whole list has all of it first.
    void longListReadOn()
    {
        TestWorld w;
        w.login();
        TestWorld::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1200) "
                        "insert into rkd (rkid, ghs, rkrq, fkfs, yfje, yf) "
                        "select printf('RK2025%08d', i), '华为代理', '2025-01-01', '现付', 1, 1 from n");
        Tfrmcgrk_manage m;
        m.FormShow();
        QVERIFY(DM->AQRTemp->RecordCount() < 1200);
        QCOMPARE(m.CurrentNumber(), QStringLiteral("RK202500001200"));
        QString count;
        Report::setPreviewHandler([&](Report& r) { count = r.memoText("Meo_hj"); });
        m.PrintAllAction->trigger();
        QCOMPARE(count, QStringLiteral("单据总数：1200"));
        QCOMPARE(m.DBGridEh1->FooterText(5), QStringLiteral("￥1200.00"));

        // Sorted by number before the rest is in: the rows read on take their places.
        m.FormShow();
        m.DBGridEh1->SortByColumnTitle(0);
        QTRY_COMPARE(DM->AQRTemp->RecordCount(), 1200);
        QCOMPARE(m.DBGridEh1->FooterText(1), QStringLiteral("1200"));
        QCOMPARE(m.DBGridEh1->DisplayText(0, 0), QStringLiteral("RK202500000001"));
        QCOMPARE(m.DBGridEh1->DisplayText(1199, 0), QStringLiteral("RK202500001200"));
        QCOMPARE(m.CurrentNumber(), QStringLiteral("RK202500001200"));
        QCOMPARE(m.DBGridEh1->CurrentViewRow(), 1199);
    }

    // A document on account settled in two instalments from its manager: the row
    // is read again in its place with its lines; once nothing is left it shows
    // "现付" and is refused further; its records show in the history window.
    void settledInTwoInstalments_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("refused");
        QTest::newRow("stock-in paid")
            << false << QStringList{"FK202601200001", "", "总店", "1000.00", "200.00", "800.00", "800.00"}
            << QStringList{"本次付款【300】元，剩余【500.00】元未付，是否确认？", "本次付款操作成功！"}
            << "该笔入库单已经付过款了！";
        QTest::newRow("return refunded")
            << true << QStringList{"TK202601200001", "", "退货单", "1000.00", "200.00", "800.00", "800.00"}
            << QStringList{"本次退款【300】元，剩余【500.00】元未退，是否确认？", "本次退款操作成功！"}
            << "该笔退货单已经退过款了！";
    }
    void settledInTwoInstalments()
    {
        QFETCH(bool, returns);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, texts);
        QFETCH(QString, refused);
        TestWorld w;
        w.login();
        shop();
        stockIn({line(kCase, "100", 30)});
        const auto save = [&](const char* partial) {
            const Doc d{.mode = PayOnAccount, .partial = partial};
            return returns ? purchaseReturn({line(kCase, "100", 10)}, d) : stockIn({line(kCase, "100", 10)}, d);
        };
        const QString number = save("200");
        const QString newer = save("0");
        auto m = manager(returns);
        QCOMPARE(listed(*m).mid(0, 2), (QStringList{newer, number}));
        DM->AQRTemp->setRecNo(1);
        labels[1] = number;

        QStringList shown;
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "300", &shown));
        QCOMPARE(shown, labels);
        QCOMPARE(w.messages.texts(), texts);
        QCOMPARE(DM->AQRTemp->RecNo(), 1);
        QCOMPARE(m->DBGridEh1->CurrentViewRow(), 1);
        QCOMPARE(m->CurrentNumber(), number);
        QCOMPARE(MoneyValue(DM->AQRTemp->FieldByName(returns ? "wtje" : "wfje").toString()), MoneyValue("500"));
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp2->Value(0, returns ? "thid" : "rkid").toString(), number);
        VERIFY_BOOKS();

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "500"));
        QCOMPARE(DM->AQRTemp->FieldByName(returns ? "tkfs" : "fkfs").toString(), PayInFull);
        w.messages.clear();
        QVERIFY(!settle(*m, "1"));
        QCOMPARE(w.messages.texts(), QStringList{refused});

        // The records of the document: the one of the save and the two settlements.
        int rows = 0;
        QString sum;
        auto readHistory = [&](QDialog& h) {
            const auto* grid = h.findChild<TDBGrid*>("DBGridEh1");
            rows = grid->RowCount();
            sum = grid->FooterText(3);
            h.close();
        };
        const bool opened = returns
            ? whileModal<Tfrmcgth_tk_history>([&] { m->TBtnHistory->click(); }, readHistory)
            : whileModal<Tfrmcgrk_fk_history>([&] { m->TBtnHistory->click(); }, readHistory);
        QVERIFY(opened);
        QCOMPARE(rows, 3);
        QCOMPARE(sum, QStringLiteral("￥1000.00"));
        VERIFY_BOOKS();
    }

    // Rights are read at each use: without one, its message and nothing else.
    void rightsCheckedAtEachUse_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("granted");   // what the button does once the right is there
        QTest::newRow("pay") << false << "TBtnFukuan" << "cgtl_cgrkmanage_fukuan" << "该笔入库单已经付过款了！";
        QTest::newRow("delete stock-in") << false << "TBtnDelete" << "cgtl_cgrkmanage_delete"
                                         << "如删除本入库单，将会一并删除与本单据相关联的付款记录，\n\n确实要删除入库单【";
        QTest::newRow("refund") << true << "TBtnTuikuan" << "cgtl_cgthmanage_tuikuan" << "该笔退货单已经退过款了！";
        QTest::newRow("delete return") << true << "TBtnDelete" << "cgtl_cgthmanage_delete"
                                       << "如删除本退货单，将会一并删除与本单据相关联的退款记录，\n\n确实要删除退货单【";
    }
    void rightsCheckedAtEachUse()
    {
        QFETCH(bool, returns);
        QFETCH(QString, button);
        QFETCH(QString, right);
        QFETCH(QString, granted);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('张三', '')");
        w.login(QStringLiteral("张三"));
        shop();
        stockIn({line(kCase, "10", 5)});
        purchaseReturn({line(kCase, "10", 1)});
        auto m = manager(returns);
        auto* b = m->findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec(QStringLiteral("update operator set %1 = 1 where czy = '张三'").arg(right));
        w.messages.clear();
        w.messages.answers << Mb::IdNo;
        b->click();
        QVERIFY(w.messages.lastText().startsWith(granted));
    }

    // An empty list: each action says there is nothing to act on.
    void emptyListMessages_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("pay") << false << "TBtnFukuan" << "表格内没有要付款的入库单数据！" << "提示";
        QTest::newRow("payments") << false << "TBtnFukuan_history" << "没有采购入库单据！" << "提示";
        QTest::newRow("delete") << false << "TBtnDelete" << "没有要删除的入库单据！" << "提醒";
        QTest::newRow("print one") << false << "cgrkmanage_print" << "表格内没有要打印的入库单数据！" << "提示";
        QTest::newRow("print all") << false << "cgrkmanage_printall" << "表格内没有要打印的入库单数据！" << "提示";
        QTest::newRow("export") << false << "TBtnExport" << "表格内没有要导出的数据！" << "提示";
        QTest::newRow("serials") << false << "SubMenu_ViewCh" << "没有要查看串号的商品资料！" << "提示";
        QTest::newRow("refund") << true << "TBtnTuikuan" << "表格内没有要退款的退货单数据！" << "提示";
        QTest::newRow("refunds") << true << "TBtnTuikuan_History" << "没有采购退货单据！" << "提示";
        QTest::newRow("delete return") << true << "TBtnDelete" << "没有要删除的退货单据！" << "提醒";
        QTest::newRow("print a return") << true << "cgthmanage_print" << "表格内没有要打印的退货单数据！" << "提示";
    }
    void emptyListMessages()
    {
        QFETCH(bool, returns);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestWorld w;
        w.login();
        auto m = manager(returns);
        if (auto* b = m->findChild<QToolButton*>(action))
            b->click();
        else
            m->findChild<QAction*>(action)->trigger();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, title);
    }

    // Deleting puts the books back as they were before the document, payments
    // made since included; the list goes on at the next document.
    void deleteRestoresTheBooks_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::newRow("stock-in") << false;
        QTest::newRow("purchase return") << true;
    }
    void deleteRestoresTheBooks()
    {
        QFETCH(bool, returns);
        TestWorld w;
        w.login();
        shop();
        stockIn({line(kPhone, "3000", 3, "A1\r\nA2\r\nA3"), line(kCase, "10", 20)});
        const QString before = books();
        const QList<DocumentLine> lines{line(kPhone, "3000", 2, returns ? "A1\r\nA3" : "B1\r\nB2"), line(kCase, "10", 5)};
        const Doc onAccount{.mode = PayOnAccount, .partial = "100"};
        const QString number = returns ? purchaseReturn(lines, onAccount) : stockIn(lines, onAccount);
        auto m = manager(returns);
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "1000"));
        QVERIFY(books() != before);

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts().last(), QStringLiteral("单据删除成功！"));
        QVERIFY(w.messages.texts().first().endsWith(number + "】吗？"));
        QCOMPARE(books(), before);
        QCOMPARE(listed(*m).size(), returns ? 0 : 1);
        QCOMPARE(DM->AQRTemp2->Active(), !returns);
        VERIFY_BOOKS();
    }

    // A deletion the books cannot take is refused with its reason; nothing changes.
    void deleteRefused_data()
    {
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("text");
        QTest::newRow("a phone of the stock-in returned since")
            << "phone returned" << "串号：A1不在仓库【总店】供货商【华为代理】的库存中！请检查。";
        QTest::newRow("accessories of the stock-in returned since")
            << "cases returned" << "商品：手机壳在仓库【总店】供货商【华为代理】的库存不足5！请检查。";
        QTest::newRow("a returned phone in stock again") << "phone back" << "串号：A1与数据库中已有串号重复！请检查。";
    }
    void deleteRefused()
    {
        QFETCH(QString, story);
        QFETCH(QString, text);
        TestWorld w;
        w.login();
        shop();
        stockIn({line(kPhone, "3000", 2, "A1\r\nA2"), line(kCase, "10", 5)});
        if (story == "cases returned")
            purchaseReturn({line(kCase, "10", 1)});
        else
            purchaseReturn({line(kPhone, "3000", 1, "A1")});
        if (story == "phone back")
            stockIn({line(kPhone, "3000", 1, "A1")});
        const QString before = books();
        auto m = manager(story == "phone back");
        if (story == "phone back")
            DM->AQRTemp->setRecNo(0);
        else
            DM->AQRTemp->setRecNo(DM->AQRTemp->RecordCount() - 1);   // the first stock-in
        const QString number = m->CurrentNumber();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts().last(), text);
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(books(), before);
        QCOMPARE(m->CurrentNumber(), number);
        VERIFY_BOOKS();
    }

    // The criteria of the search dialog, with each document listed once.
    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");   // 1, 2, 3: the three stock-ins
        QTest::newRow("goods name, fuzzy, two lines of one document") << "商品名称" << false << "Mate60"
                                                                      << QStringList{"3", "1"};
        QTest::newRow("goods name, exact") << "商品名称" << true << "华为Mate60" << QStringList{"1"};
        QTest::newRow("goods name, fuzzy, nothing typed") << "商品名称" << false << "" << QStringList{"3", "2", "1"};
        QTest::newRow("goods name, exact, nothing typed") << "商品名称" << true << "" << QStringList{};
        QTest::newRow("goods of another computer's unsaved line") << "商品名称" << false << "诺基亚" << QStringList{};
        QTest::newRow("model, fuzzy") << "型号规格" << false << "al1" << QStringList{"3"};
        QTest::newRow("colour, exact") << "颜色" << true << "透明" << QStringList{"2", "1"};
        QTest::newRow("number, fuzzy") << "入库单号" << false << "0113" << QStringList{"2"};
        QTest::newRow("supplier, fuzzy") << "供货商" << false << "华为" << QStringList{"3", "1"};
        QTest::newRow("supplier, exact") << "供货商" << true << "华为" << QStringList{};
        QTest::newRow("warehouse, exact") << "收货仓库" << true << "分店" << QStringList{"2"};
        QTest::newRow("dates, both ends included") << "入库日期" << false << "2026-01-10..2026-01-13"
                                                   << QStringList{"2", "1"};
        QTest::newRow("payment mode") << "付款方式" << false << "挂帐" << QStringList{"1"};
        QTest::newRow("staff, exact") << "经手人" << true << "王五" << QStringList{"2"};
        QTest::newRow("note, % and _ typed are plain text") << "备注" << false << "%_" << QStringList{"1"};
        QTest::newRow("note, _ alone") << "备注" << false << "_" << QStringList{"2", "1"};
        QTest::newRow("note, a quote") << "备注" << true << "o'clock" << QStringList{"3"};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        TestWorld w;
        w.login();
        shop();
        QStringList numbers{
            stockIn({line(kPhone, "3000", 1, "A1"), line(kPhone, "3000", 1, "A2"), line(kCase, "10", 2)},
                    {.date = QDate(2026, 1, 10), .mode = PayOnAccount, .note = "50%_off"}),
            stockIn({line(kCase, "10", 3)},
                    {.date = QDate(2026, 1, 13), .supplier = "二级批发", .warehouse = "分店", .handler = "王五",
                     .note = "5_0"}),
            stockIn({line(kPro, "5000", 1, "C1")}, {.date = QDate(2026, 1, 14), .note = "o'clock"})};
        TestWorld::exec("insert into kcxx (pp, xh, ys) values ('诺基亚N95', 'N95', '黑色')");
        StockInSave::AddUnsavedLine(numbers[2], {0, {"诺基亚N95", "N95", "黑色"}, "台", "", Money(), 1, Money(), ""},
                                    "OTHERPC");
        Tfrmcgrk_manage m;
        m.FormShow();
        Tfrmcgrk_manage_search d(&m);
        (exact ? d.Opt2 : d.Opt1)->setChecked(true);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText(criterion));
        if (d.DTP1->isVisibleTo(&d)) {
            d.DTP1->setDate(QDate::fromString(value.section("..", 0, 0), Qt::ISODate));
            d.DTP2->setDate(QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
        } else if (d.ListBox->isVisibleTo(&d)) {
            d.ListBox->setEditText(value);
        } else {
            d.SearchStrEdt->setText(value);
        }
        d.SearchBtn->click();
        QStringList expected;
        for (const QString& i : found)
            expected << numbers[i.toInt() - 1];
        QCOMPARE(listed(m), expected);
        QCOMPARE(DM->AQRTemp2->Active(), !expected.isEmpty());
        QVERIFY(w.messages.shown.isEmpty());
        m.TBtnRefresh->click();
        QCOMPARE(listed(m).size(), 3);
    }

    void searchNeedsACriterion()
    {
        TestWorld w;
        w.login();
        Tfrmcgrk_manage m;
        Tfrmcgrk_manage_search d(&m);
        QCOMPARE(d.DTP2->date(), QDate(2026, 1, 20));
        QCOMPARE(d.DTP1->date(), QDate(2026, 1, 13));
        d.SearchBtn->click();
        QCOMPARE(w.messages.texts(), QStringList{"请选择查询依据！"});
        QVERIFY(!d.ListBox->isVisibleTo(&d) && !d.DTP1->isVisibleTo(&d));
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText("供货商"));
        QVERIFY(d.ListBox->isVisibleTo(&d));
        QCOMPARE(d.ListBox->objectName(), QStringLiteral("Cmbfkfs"));
        QCOMPARE(d.TiaoJianCmb->count(), 11);
        // Enter in the value goes to 查询.
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.ListBox->setFocus();
        QTest::keyClick(d.ListBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.SearchBtn);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText("入库单号"));
        d.SearchStrEdt->setFocus();
        QTest::keyClick(d.SearchStrEdt, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.SearchBtn);
        QVERIFY(d.isVisible());
    }

    // Printing to PDF: the document with its total in capitals, and the list.
    void printed_data()
    {
        QTest::addColumn<bool>("returns");
        QTest::addColumn<QString>("all");
        QTest::newRow("stock-in") << false << "采购入库单据总表";
        QTest::newRow("purchase return") << true << "采购退货单据总表";
    }
    void printed()
    {
        QFETCH(bool, returns);
        QFETCH(QString, all);
        TestWorld w;
        w.login();
        shop();
        stockIn({line(kCase, "100", 30)});
        const QList<DocumentLine> lines{line(kCase, "100", 10), line(kCase, "1.5", 3)};
        const Doc d{.mode = PayOnAccount, .partial = "500"};
        const QString first = returns ? purchaseReturn(lines, d) : stockIn(lines, d);
        const QString second = returns ? purchaseReturn({line(kCase, "100", 1)}) : stockIn({line(kCase, "100", 1)});
        auto m = manager(returns);
        DM->AQRTemp->setRecNo(1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        Report::setPreviewHandler([&](Report& r) { QVERIFY(r.toPdf(pdf)); });

        m->PrintOneAction->trigger();
        QString text = pdfText(pdf);
        for (const QString& s : {first, QStringLiteral("砚澜通讯器材店"), QStringLiteral("壹仟零肆元伍角整"),
                                 QStringLiteral("华为代理"), QStringLiteral("504.50")})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));

        m->PrintAllAction->trigger();
        text = pdfText(pdf);
        for (const QString& s : {all, first, second, QStringLiteral("单据总数：%1").arg(returns ? 2 : 3)})
            QVERIFY2(text.contains(s.normalized(QString::NormalizationForm_KC)), qPrintable(s + " not in:\n" + text));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestPurchaseManagers)
#include "tst_purchasemanagers.moc"
