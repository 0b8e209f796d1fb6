// The statement windows as a user drives them: opened from the customer and
// supplier lists on the current partner, the tabs loading when entered, the
// searches with the condition kept until 刷新, the supplier's sales search
// applying the supplier together with the other criteria and staying in force
// when the tab is entered again, and the messages of empty lists.
#include "GridPrinter.h"
#include "StatementShop.h"
#include "StatementWindows.h"
#include "TDBGrid.h"
#include "Tfrmghsgh_bill_info.h"
#include "Tfrmghsgh_bill_info_search.h"
#include "Tfrmghsgh_bill_sellinfo_search.h"
#include "Tfrmghsxx.h"
#include "Tfrmkhxs_bill_info.h"
#include "Tfrmkhxs_bill_info_search.h"
#include "Tfrmkhxx.h"
#include "share.h"
#include "yldata.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace StatementShop;

namespace {
// An inactive query gives an empty list instead of reading values, so closed queries compare as
// {}.
QStringList column(TADOQuery* q, const QString& field)
{
    QStringList out;
    if (q->Active())
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->Value(r, field).toString();
    return out;
}

// The test fails with the missing text when the combo has no such entry.
void pick(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// What a user types into a name box (the line edit says it was edited).
void type(QComboBox* box, const QString& text)
{
    // setText alone does not emit textEdited, so the emit imitates a user typing and runs whatever
    // listens to it.
    box->lineEdit()->setText(text);
    emit box->lineEdit()->textEdited(text);
}
}

class TestStatementWindows : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function, so each test installs the statement windows afresh.
    void init() { InstallStatementWindows(); }

    // 供货情况 and 往来帐务 of the supplier list on its current supplier.
    void supplierListOpensTheStatement()
    {
        TestWorld w;
        w.login();
        Build();
        Tfrmghsxx list;
        list.show();
        QVERIFY(list.TBtnGhinfo->isEnabled() && list.TBtnBill->isEnabled());
        // LocateRow makes supplier A the list's current record, which the statement buttons open
        // on.
        QVERIFY(LocateRow(DM->AQR1, "ghsmc", A));
        QString printed;
        GridPrinter::setPreviewHook([&](const GridPrinter& p) { printed = p.PageHeader; });
        bool seen = false;
        // The click does not return until the statement window closes, so the checks run from a
        // zero timer inside it. seen proves the lambda ran.
        QTimer::singleShot(0, [&] {
            Tfrmghsgh_bill_info* s = frmghsgh_bill_info;
            QVERIFY(s && s->isVisible());
            // TBtnBill opens on tab 2 with only supplier A's accounts, and tab 0 was loaded for A
            // as well.
            QCOMPARE(s->RzPageControl1->currentIndex(), 2);
            QCOMPARE(column(DM->AQRTemp5, "ghsmc"), QStringList{A});
            QCOMPARE(s->DBGridEh5->FooterText(s->DBGridEh5->columnOfField("xs_ts_zje")), QString("￥100.00"));
            // Tab 0 was loaded for the same supplier when the window showed.
            QCOMPARE(column(DM->AQRTemp, "djh").size(), 4);
            QCOMPARE(s->Cmbghs->currentText(), A);
            QCOMPARE(s->Cmbghs->count(), 3);
            // Blanking the accounts' name box lists every supplier.
            type(s->Cmbghs_2, " ");
            // A name box holding only a space lists all 3 suppliers' accounts.
            QCOMPARE(DM->AQRTemp5->RecordCount(), 3);
            s->TBtnPrint2Click();
            // Closing through TBtnClose2 ends the window. Afterwards the global pointer is null
            // and both its queries are closed.
            s->TBtnClose2->click();
            seen = true;
        });
        list.TBtnBill->click();
        QVERIFY(seen);
        QCOMPARE(printed, QString("供货商帐务情况一览"));
        QVERIFY(!frmghsgh_bill_info);
        QVERIFY(!DM->AQRTemp->Active() && !DM->AQRTemp5->Active());

        seen = false;
        QTimer::singleShot(0, [&] {
            Tfrmghsgh_bill_info* s = frmghsgh_bill_info;
            QCOMPARE(s->RzPageControl1->currentIndex(), 0);
            // TBtnGhinfoClick opens on tab 0, so the queries of tabs 1 and 2 stay closed until
            // their tab is entered.
            QVERIFY(!DM->AQRTemp3->Active() && !DM->AQRTemp5->Active());   // not entered yet
            s->RzPageControl1->setCurrentIndex(1);
            QCOMPARE(column(DM->AQRTemp3, "djh"),
                     (QStringList{"XS202601160001", "TS202601170001", "XS202601180001"}));
            s->close();
            seen = true;
        });
        list.TBtnGhinfoClick();
        QVERIFY(seen);
        GridPrinter::setPreviewHook({});
    }

    void statementButtonsRefuse_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<bool>("withRight");
        QTest::addColumn<QString>("message");
        QTest::newRow("customers, no right") << true << false << "对不起，您没有这个权限！";
        QTest::newRow("customers, empty list") << true << true << "没有要查询客户数据！";
        QTest::newRow("suppliers, no right") << false << false << "对不起，您没有这个权限！";
        QTest::newRow("suppliers, empty list") << false << true << "没有要查询供货商数据！";
    }
    void statementButtonsRefuse()
    {
        QFETCH(bool, customers);
        QFETCH(bool, withRight);
        QFETCH(QString, message);
        TestWorld w;
        // The list's own right, and the statement's only when asked for.
        TestWorld::exec(QString("insert into operator (czy, pass, tjcx_khbill, tjcx_ghsbill) values ('小白', '', %1, %1)")
                            .arg(withRight ? 1 : 0));
        w.login("小白");
        // Build runs only when the right is missing. With the right the list is empty, so the
        // refusal is the empty-list message; without it there is data, so the refusal is the
        // right's.
        if (!withRight)
            Build();
        std::unique_ptr<TPartnerListWindow> list(customers ? static_cast<TPartnerListWindow*>(new Tfrmkhxx)
                                                           : new Tfrmghsxx);
        list->show();
        // Both statement buttons are tried on each list. Clearing before each press makes each
        // refusal the only message, and no statement window is left open.
        for (bool accounts : {false, true}) {
            w.messages.clear();
            if (accounts)
                list->TBtnBillClick();
            else if (customers)
                static_cast<Tfrmkhxx*>(list.get())->TBtnBuyinfoClick();
            else
                static_cast<Tfrmghsxx*>(list.get())->TBtnGhinfoClick();
            QCOMPARE(w.messages.texts(), QStringList{message});
            QVERIFY(!frmkhxs_bill_info && !frmghsgh_bill_info);
        }
    }

    // The sales of a supplier's goods: the supplier chosen in the search narrows
    // the goods searched for; the search stays in force when the tab is entered
    // again and when the summary is shown, until 刷新 or a typed supplier.
    void supplierSalesSearch()
    {
        TestWorld w;
        w.login();
        Build();
        Tfrmghsgh_bill_info s;
        // The global points at the stack window while the test runs and is set back to nullptr at
        // the end so it does not dangle.
        frmghsgh_bill_info = &s;
        s.show();
        // The window opens in supply detail with 5 deliveries. Entering tab 1 starts on its detail
        // radio with 4 sales.
        QVERIFY(s.Rdo1->isChecked() && s.SupplyDetailMode);
        QCOMPARE(DM->AQRTemp->RecordCount(), 5);
        s.RzPageControl1->setCurrentIndex(1);
        QVERIFY(s.Rdo3->isChecked());
        QCOMPARE(DM->AQRTemp3->RecordCount(), 4);

        QTimer::singleShot(0, [&] {
            Tfrmghsgh_bill_sellinfo_search* d = frmghsgh_bill_sellinfo_search;
            // The sales search dialog starts with the detail option, dates unticked and DTP1 on
            // 2025-12-21. It searches N73 with supplier A chosen in the dialog.
            QVERIFY(d->Opt1->isChecked() && !d->Check1->isChecked());
            QCOMPARE(d->DTP1->date(), QDate(2025, 12, 21));
            d->Edtspmc->setText("N73");
            pick(d->Cmbghs, A);
            d->SearchBtn->click();
        });
        s.TBtnSearch1Click();
        const QStringList found{"XS202601160001", "TS202601170001"};
        QCOMPARE(column(DM->AQRTemp3, "djh"), found);
        // The label shows the condition kept, and the window's own supplier box stays empty
        // because the supplier came from the dialog.
        QVERIFY(!s.LblSearchStr_1->text().isEmpty());
        QVERIFY(s.Cmbghs_1->currentText().isEmpty());

        // The summary keeps the search, so only Phone is listed, and over the two found documents
        // its quantity nets to 0.
        s.Rdo4->setChecked(true);
        QVERIFY(!s.SupplierSalesDetailMode && s.DBGridEh4->isVisibleTo(&s) && !s.DBGridEh3->isVisibleTo(&s));
        QCOMPARE(column(DM->AQRTemp4, "spmc"), QStringList{Phone});
        QCOMPARE(DM->AQRTemp4->Value(0, "sl").toInt(), 0);

        // Leaving and re-entering tab 1 puts back the detail radio, but the search still holds.
        s.RzPageControl1->setCurrentIndex(0);
        s.RzPageControl1->setCurrentIndex(1);
        QVERIFY(s.Rdo3->isChecked() && s.DBGridEh3->isVisibleTo(&s));
        QCOMPARE(column(DM->AQRTemp3, "djh"), found);

        // Typing supplier B replaces the search with that supplier's one document and clears the
        // label. Refresh then brings back all 4.
        type(s.Cmbghs_1, B);
        QCOMPARE(column(DM->AQRTemp3, "djh"), QStringList{"XS202601190001"});
        QVERIFY(s.LblSearchStr_1->text().isEmpty());
        s.TBtnRefresh1Click();
        QCOMPARE(DM->AQRTemp3->RecordCount(), 4);
        frmghsgh_bill_info = nullptr;
    }

    // Deliveries: a search of dates only, switched to the summary, then 刷新;
    // a blanked name box reloads nothing.
    void deliveriesSearchAndRefresh()
    {
        TestWorld w;
        w.login();
        Build();
        Tfrmghsgh_bill_info s;
        frmghsgh_bill_info = &s;
        s.show();
        QTimer::singleShot(0, [&] {
            Tfrmghsgh_bill_info_search* d = frmghsgh_bill_info_search;
            // The search uses dates only, 10 to 15 January, and three deliveries fall in the
            // range.
            d->Check1->setChecked(true);
            d->DTP1->setDate(QDate(2026, 1, 10));
            d->DTP2->setDate(QDate(2026, 1, 15));
            d->SearchBtn->click();
        });
        s.TBtnSearchClick();
        QCOMPARE(column(DM->AQRTemp, "djh"), (QStringList{"RK202601100001", "TH202601120001", "RK202601150001"}));
        // The summary keeps the date search: two goods, with Phone's quantity 3.
        s.Rdo2->setChecked(true);
        QCOMPARE(column(DM->AQRTemp2, "spmc"), (QStringList{Charger, Phone}));
        QCOMPARE(DM->AQRTemp2->Value(1, "sl").toInt(), 3);
        // A blanked name box reloads nothing, so the summary keeps 2 rows until refresh lists 3,
        // still in summary.
        type(s.Cmbghs, " ");
        QCOMPARE(DM->AQRTemp2->RecordCount(), 2);
        s.TBtnRefreshClick();
        QCOMPARE(DM->AQRTemp2->RecordCount(), 3);
        QVERIFY(s.Rdo2->isChecked() && s.DBGridEh2->isVisibleTo(&s));
        frmghsgh_bill_info = nullptr;
    }

    // 消费情况 of the customer list; the search runs the list of the radio
    // chosen when 查找 was pressed, and the summary keeps it.
    void customerStatement()
    {
        TestWorld w;
        w.login();
        Build();
        Tfrmkhxx list;
        list.show();
        QVERIFY(LocateRow(DM->AQR1, "khmc", Y));
        bool seen = false;
        QTimer::singleShot(0, [&] {
            Tfrmkhxs_bill_info* s = frmkhxs_bill_info;
            QCOMPARE(s->RzPageControl1->currentIndex(), 0);
            QCOMPARE(column(DM->AQRTemp, "djh"), (QStringList{"XS202601180001", "XS202601190001"}));
            // The search dialog opens from inside the statement window, so a second zero timer
            // drives it while TBtnSearchClick waits.
            QTimer::singleShot(0, [&] {
                Tfrmkhxs_bill_info_search* d = frmkhxs_bill_info_search;
                // The dialog's Opt2 and the colour 黑 find documents of several customers. The
                // window stays in detail mode, and its customer box is emptied.
                d->Opt2->setChecked(true);
                pick(d->Cmbys, "黑");
                d->SearchBtn->click();
            });
            s->TBtnSearchClick();
            QVERIFY(s->CustomerPurchaseDetailMode);
            QCOMPARE(column(DM->AQRTemp, "djh"), (QStringList{"XS202601160001", "TS202601170001", "XS202601190001"}));
            QVERIFY(s->Cmbkh->currentText().isEmpty());
            s->Rdo2->setChecked(true);
            // The summary keeps that search: one goods, Phone, at 1250.
            QCOMPARE(column(DM->AQRTemp2, "spmc"), QStringList{Phone});
            QCOMPARE(DM->AQRTemp2->Value(0, "zje").toDouble(), 1250.0);
            s->RzPageControl1->setCurrentIndex(1);
            // Tab 1 is still on customer Y until refresh lists all 3.
            QCOMPARE(column(DM->AQRTemp3, "khmc"), QStringList{Y});
            s->TBtnRefresh1Click();
            QCOMPARE(DM->AQRTemp3->RecordCount(), 3);
            s->close();
            seen = true;
        });
        list.TBtnBuyinfo->click();
        QVERIFY(seen);
    }

    void emptyListMessages_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("printed");
        QTest::newRow("deliveries") << false << 0 << false << "表格内没有要导出的供货流水数据！"
                                    << "表格内没有要打印的供货流水数据！";
        QTest::newRow("deliveries summed") << false << 0 << true << "表格内没有要导出的供货汇总数据！"
                                           << "表格内没有要打印的供货汇总数据！";
        QTest::newRow("goods sold") << false << 1 << false << "表格内没有要导出的销售流水数据！"
                                    << "表格内没有要打印的销售流水数据！";
        QTest::newRow("goods sold summed") << false << 1 << true << "表格内没有要导出的销售汇总数据！"
                                           << "表格内没有要打印的销售汇总数据！";
        QTest::newRow("supplier accounts") << false << 2 << false << "表格内没有要导出的供货商帐务情况数据！"
                                           << "表格内没有要打印的供货商帐务情况数据！";
        QTest::newRow("purchases") << true << 0 << false << "表格内没有要导出的客户购买情况流水数据！"
                                   << "表格内没有要打印的客户购买情况流水数据！";
        QTest::newRow("purchases summed") << true << 0 << true << "表格内没有要导出的客户购买情况汇总数据！"
                                          << "表格内没有要打印的客户购买情况汇总数据！";
        QTest::newRow("customer accounts") << true << 1 << false << "表格内没有要导出的客户帐务情况数据！"
                                           << "表格内没有要打印的客户帐务情况数据！";
    }
    void emptyListMessages()
    {
        QFETCH(bool, customers);
        QFETCH(int, tab);
        QFETCH(bool, summary);
        QFETCH(QString, exported);
        QFETCH(QString, printed);
        TestWorld w;
        w.login();
        // No Build runs here, so every list is empty and each export or print button refuses with
        // a message naming the list shown.
        std::unique_ptr<QDialog> d(customers ? static_cast<QDialog*>(new Tfrmkhxs_bill_info)
                                             : new Tfrmghsgh_bill_info);
        d->show();
        d->findChild<QTabWidget*>("RzPageControl1")->setCurrentIndex(tab);
        if (summary)
            d->findChild<QRadioButton*>(tab == 0 ? "Rdo2" : "Rdo4")->setChecked(true);
        // Buttons of tab 0 have no suffix and those of other tabs end in the tab number, e.g.
        // TBtnExport, TBtnExport1, TBtnPrint2.
        const QString suffix = tab ? QString::number(tab) : QString();
        d->findChild<QToolButton*>("TBtnExport" + suffix)->click();
        QCOMPARE(w.messages.lastText(), exported);
        d->findChild<QToolButton*>("TBtnPrint" + suffix)->click();
        QCOMPARE(w.messages.lastText(), printed);
    }
};

QTEST_MAIN(TestStatementWindows)
#include "tst_statementwindows.moc"
