#include "DocumentNumbers.h"
#include "ManagerDriver.h"
#include "PurchaseReturnSave.h"
#include "PurchaseShop.h"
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
// deleting with the reversal, the search dialog's keys. The clock says
// 2026-01-20. What every manager does alike (rights, messages, searching,
// printing) is tested with the manager shape in tests/ui.
using namespace PurchaseShop;
using namespace ManagerDriver;

namespace {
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
        VERIFY_BOOKS();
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

    // Enter in the value goes to 查询, which stays open until clicked.
    void enterGoesToSearch()
    {
        TestWorld w;
        w.login();
        Tfrmcgrk_manage m;
        Tfrmcgrk_manage_search d(&m);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText("供货商"));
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
};

QTEST_MAIN(TestPurchaseManagers)
#include "tst_purchasemanagers.moc"
