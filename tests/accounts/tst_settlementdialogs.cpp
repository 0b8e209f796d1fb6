#include "DocumentNumbers.h"
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "RebateLines.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "Tfrmghsyfk_fk.h"
#include "Tfrmghsysk_sk.h"
#include "Tfrmkhysk_sk.h"
#include "Tfrmkhytk_tk.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The four settlement dialogs as their openers use them: a document manager
// (flag set) or an account list (flag cleared), on the opener's current row in
// DM->AQRTemp. The clock says 2026-01-20; the documents are of 2026-01-15.
namespace {
const QDate kDay(2026, 1, 15);
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};

DocumentLine cases(qint64 qty)
{
    return {0, kCase, "个", "东莞", MoneyValue("10"), qty, MoneyValue("10") * qty, QStringLiteral("")};
}

// A stock-in of 1000 with 200 paid, a return of 300 with 100 refunded, a supplier
// price protection of 120 on account, a sale of 800 with 300 received, a sales
// return of 500.
void books()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values (?,?,?,'个','东莞')", {kCase.spmc, kCase.xhgg, kCase.ys});
    TestWorld::exec("insert into ghsxx (ghsmc) values ('华为代理')");
    TestWorld::exec("insert into khxx (khmc) values ('张三通讯')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四'), ('002', '王五')");
    CurrentOperator = QStringLiteral("系统管理员");
    ShopBuilder::StockIn({cases(100)}, {.date = kDay, .partner = "华为代理", .mode = PayOnAccount, .partial = "200"});
    ShopBuilder::PurchaseReturn({cases(30)}, {.date = kDay, .partner = "华为代理", .mode = PayOnAccount, .partial = "100"});
    RebateDocument protection;
    protection.operatorName = CurrentOperator;
    protection.number = "GJB202601150001";
    protection.settlementNumber = NextDocumentNumber("TK", "ghsytkinfo", "tkid", kDay);
    protection.date = kDay;
    protection.partner = "华为代理";
    protection.handler = "李四";
    protection.mode = PayOnAccount;
    RebateLine l;
    l.goods = kCase;
    l.dw = "个";
    l.sl = 12;
    l.unitAmount = MoneyValue("10");
    l.amount = MoneyValue("120");
    l.before = MoneyValue("10");
    RebateLines::AddLine(protection.kind, protection.number, protection.partner, l);
    RebateDocumentSave::Save(protection);
    for (const char* sql : {
             "insert into xsd (xsid, kh, chck, xsrq, fkfs, ysje, ys, wsje) "
             "values ('XS202601150001', '张三通讯', '总店', '2026-01-15', '挂帐', 800, 300, 500)",
             "insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dj, sl, zje, xsrq, chck, kh) "
             "values ('XS202601150001', 'XS202601150001PC', '手机壳', '通用', '透明', 80, 10, 800, '2026-01-15', '总店', "
             "'张三通讯')",
             "insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dj, sl, zje, ck, kh) "
             "values ('xs', '销售出库', 'XS202601150001', '2026-01-15', '手机壳', '通用', '透明', 80, 10, 800, '总店', "
             "'张三通讯')",
             "insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dj, sl, zje, chck, kh) "
             "values ('XS202601150001', '2026-01-15', '手机壳', '通用', '透明', 80, 10, 800, '总店', '张三通讯')",
             "insert into khyskinfo (skid, skrq, kh, skje, xsid) values ('SK202601150001', '2026-01-15', '张三通讯', 300, "
             "'XS202601150001')",
             "insert into xsthd (tsid, tsrq, kh, shck, fkfs, yfje, yf, wfje) "
             "values ('TS202601150001', '2026-01-15', '张三通讯', '总店', '挂帐', 500, 0, 500)",
             "insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dj, sl, zje, tsrq, shck, kh) "
             "values ('TS202601150001', 'TS202601150001PC', '耳机', '蓝牙', '白色', 500, 1, 500, '2026-01-15', '总店', "
             "'张三通讯')",
             "insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dj, sl, zje, ck, kh) "
             "values ('ts', '销售退货', 'TS202601150001', '2026-01-15', '耳机', '蓝牙', '白色', 500, -1, -500, '总店', "
             "'张三通讯')",
             "insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf, wfje) "
             "values ('退货单', 'TS202601150001', '2026-01-15', '张三通讯', '挂帐', 500, 0, 500)",
             "insert into khysyf (kh, ysje, ys, wsje, yfje, yf, wfje) values ('张三通讯', 800, 300, 500, 500, 0, 500)",
             "update baseset set XS_Max = 202601150001, SK_Max = 202601150001, TS_Max = 202601150001"})
        TestWorld::exec(QString::fromUtf8(sql));
}

enum Dialog { Payment, Refund, Receipt, CustomerPayment };

// Opens the dialog as its opener does, on the current row of the list; `work`
// runs while it is up and must close it. Returns whether the opener's step ran.
template <class Work>
bool open(Dialog which, bool fromManager, Work work)
{
    bool settled = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<TSettlementDialog*>(QApplication::activeModalWidget())) {
            work(*d);
            if (d->isVisible())
                d->reject();
        }
    });
    timer.start(0);
    const auto step = [&] { settled = true; };
    switch (which) {
    case Payment: OpenSettlementDialog(frmghsyfk_fk, fromManager, DM->AQRTemp, step); break;
    case Refund: OpenSettlementDialog(frmghsysk_sk, fromManager, DM->AQRTemp, step); break;
    case Receipt: OpenSettlementDialog(frmkhysk_sk, fromManager, DM->AQRTemp, step); break;
    case CustomerPayment:
        OpenSettlementDialog(frmkhytk_tk, fromManager, DM->AQRTemp, step);
        break;
    }
    return settled;
}

void openList(const QString& sql)
{
    DM->AQRTemp->setSQL(sql);
    DM->AQRTemp->Open();
}

QString value(const QString& sql) { return TestWorld::scalar(sql).toString(); }

// What a refused or failed settlement must leave as it was.
QString snapshot()
{
    QStringList s;
    for (const char* sql : {"select count(*) from ghsyfkinfo", "select count(*) from ghsytkinfo",
                            "select group_concat(yf || wfje) from rkd", "select group_concat(yt || wtje) from thd",
                            "select group_concat(yt || wtje) from ghsytk", "select group_concat(yt || wtje) from ghsjbfldtemp",
                            "select group_concat(yf || wfje || yt || wtje) from ghsyfyt", "select FK_Max || TK_Max from baseset"})
        s << value(QString::fromUtf8(sql));
    return s.join(u';');
}
}

class TestSettlementDialogs : public QObject {
    Q_OBJECT
private slots:
    // Each dialog, from each kind of opener: the labels it shows, and what its OK
    // settles: the opener's row and the rows kept in step with it.
    void settledFromEachOpener_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<bool>("fromManager");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("labels");   // caption, group, record, number, date, partner, fourth, due, settled, open
        QTest::addColumn<QString>("rows");         // the settled row and those kept in step, after 20 of it
        QTest::addColumn<QString>("expected");
        const QString supplierRows = "select (select yt || '/' || wtje from thd) || ' ' || (select group_concat(yt || '/' || "
                                     "wtje, ' ') from (select * from ghsytk order by djid)) || ' ' || "
                                     "(select yt || '/' || wtje from ghsjbfldtemp)";
        const QString customerRows = "select (select yf || '/' || wfje from xsthd) || ' ' || (select yf || '/' || wfje from khyfk)";
        QTest::newRow("payment, stock-in manager")
            << int(Payment) << true << "select * from rkd"
            << QStringList{"给供货商应付款", "入库商品信息", "FK202601200001", "RK202601150001", "2026-01-15", "华为代理",
                           "总店", "1000.00", "200.00", "800.00"}
            << "select yf || '/' || wfje from rkd" << "220.0/780.0";
        QTest::newRow("refund, purchase-return manager")
            << int(Refund) << true << "select * from thd"
            << QStringList{"供货商给我公司退款", "商品信息", "TK202601200001", "TH202601150001", "2026-01-15", "华为代理",
                           "退货单", "300.00", "100.00", "200.00"}
            << supplierRows << "120.0/180.0 0.0/120.0 120.0/180.0 0.0/120.0";
        QTest::newRow("refund, refunds-due list on a price protection")
            << int(Refund) << false << "select * from ghsytk where djlx = '价保单'"
            << QStringList{"供货商给我公司退款", "商品信息", "TK202601200001", "GJB202601150001", "2026-01-15", "华为代理",
                           "价保单", "120.00", "0.00", "120.00"}
            << supplierRows << "100.0/200.0 20.0/100.0 100.0/200.0 20.0/100.0";
        QTest::newRow("receipt, sales manager")
            << int(Receipt) << true << "select * from xsd"
            << QStringList{"客户应收款", "销售商品信息", "SK202601200001", "XS202601150001", "2026-01-15", "张三通讯", "总店",
                           "800.00", "300.00", "500.00"}
            << "select ys || '/' || wsje from xsd" << "320.0/480.0";
        QTest::newRow("payment, sales-return manager")
            << int(CustomerPayment) << true << "select * from xsthd"
            << QStringList{"我公司给客户付款", "商品信息", "FK202601200001", "TS202601150001", "2026-01-15", "张三通讯",
                           "退货单", "500.00", "0.00", "500.00"}
            << customerRows << "20.0/480.0 20.0/480.0";
        QTest::newRow("payment, payables list")
            << int(CustomerPayment) << false << "select * from khyfk"
            << QStringList{"我公司给客户付款", "商品信息", "FK202601200001", "TS202601150001", "2026-01-15", "张三通讯",
                           "退货单", "500.00", "0.00", "500.00"}
            << customerRows << "20.0/480.0 20.0/480.0";
    }
    void settledFromEachOpener()
    {
        QFETCH(int, dialog);
        QFETCH(bool, fromManager);
        QFETCH(QString, list);
        QFETCH(QStringList, labels);
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        TestWorld w;
        books();
        openList(list);
        QStringList shown;
        w.messages.answers << Mb::IdYes;
        QVERIFY(open(Dialog(dialog), fromManager, [&](TSettlementDialog& d) {
            shown = QStringList{d.windowTitle(), d.GroupBox1->title(), d.RecordNumberLabel->text(),
                                d.NumberLabel->text(), d.DateLabel->text(), d.PartnerLabel->text(),
                                d.FourthLabel->text(), d.DueLabel->text(), d.SettledLabel->text(), d.OpenLabel->text()};
            QCOMPARE(d.AmountEdit->text(), d.OpenLabel->text());
            QCOMPARE(d.Cmbjsr->currentIndex(), -1);
            d.AmountEdit->setText("20");
            d.Cmbjsr->setCurrentIndex(0);
            d.Btnok->click();
        }));
        QCOMPARE(shown, labels);
        QCOMPARE(value(rows), expected);
        QCOMPARE(w.messages.texts().size(), 2);   // the confirmation and the success
        VERIFY_BOOKS();
    }

    // What remains, in the question and the labels, is worked out from the
    // document as it stands at OK, not as the opener read it: a payment made
    // meanwhile elsewhere counts.
    void remainingFromTheDocumentAsItStands()
    {
        TestWorld w;
        books();
        openList("select * from rkd");
        w.messages.answers << Mb::IdYes;
        QStringList labels;
        QVERIFY(open(Payment, true, [&](TSettlementDialog& d) {
            const DocumentSettlement other(SettlementKind::SupplierPayment());
            other.Settle({"RK202601150001", other.ProposeNumber(), MoneyValue("300"), "王五", "", CurrentOperator});
            d.AmountEdit->setText("100");
            d.Cmbjsr->setCurrentIndex(0);
            d.Btnok->click();
            labels << d.DueLabel->text() << d.SettledLabel->text() << d.OpenLabel->text() << d.RemainingLabel->text();
        }));
        QCOMPARE(w.messages.texts().value(0), QStringLiteral("本次付款【100】元，剩余【400.00】元未付，是否确认？"));
        QCOMPARE(labels, QStringList({"1000.00", "500.00", "500.00", "400.00"}));
        QCOMPARE(value("select yf || '/' || wfje from rkd"), QStringLiteral("600.0/400.0"));
        VERIFY_BOOKS();
    }

    // Books kept before amounts were made in whole fen hold stock-ins with a
    // fraction of a fen: the dialog proposes the open amount as it shows it, and
    // paying exactly that is accepted and settles the document and the
    // supplier's ledger in full, with nothing left open.
    void shownOpenAmountSettlesInFull_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<QString>("paidBefore");   // by the old books' settlement, leaving a fraction of a fen
        QTest::addColumn<QString>("shown");        // the open amount shown and proposed
        QTest::newRow("half a fen, shown up") << "3207.475" << qint64(1) << "" << "3207.48";
        QTest::newRow("half a fen above an even fen, shown up") << "3207.465" << qint64(1) << "" << "3207.47";
        QTest::newRow("four decimals") << "0.3333" << qint64(3) << "" << "1.00";
        QTest::newRow("half a fen left on account") << "3207.465" << qint64(1) << "3207.46" << "0.01";
    }
    void shownOpenAmountSettlesInFull()
    {
        QFETCH(QString, price);
        QFETCH(qint64, qty);
        QFETCH(QString, paidBefore);
        QFETCH(QString, shown);
        TestWorld w;
        books();
        TestWorld::exec("insert into ghsxx (ghsmc) values ('三星代理')");
        DocumentLine l = cases(qty);
        l.jhj = MoneyValue(price);
        l.zje = l.jhj * qty;   // as the books held it: the exact product
        const QString number =
            ShopBuilder::StockIn({l}, {.date = kDay, .partner = "三星代理", .mode = PayOnAccount}).number;
        if (!paidBefore.isEmpty()) {
            // What the old settlement wrote: the payment, and the half fen left open on account.
            const QVariant paid = MoneyValue(paidBefore).toVariant();
            TestWorld::exec("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, rkid) "
                            "values ('FK202601160001', '2026-01-16', '三星代理', ?, '李四', '系统管理员', ?)",
                            {paid, number});
            TestWorld::exec("update rkd set yf = round(yf + ?, 4), wfje = round(wfje - ?, 4) where rkid = ?",
                            {paid, paid, number});
            TestWorld::exec("update ghsyfyt set yf = round(yf + ?, 4), wfje = round(wfje - ?, 4) where ghs = '三星代理'",
                            {paid, paid});
            TestWorld::exec("update baseset set FK_Max = 202601160001");
            VERIFY_BOOKS();
        }
        openList(QStringLiteral("select * from rkd where rkid = '%1'").arg(number));
        w.messages.answers << Mb::IdYes;
        QString proposed;
        QVERIFY(open(Payment, true, [&](TSettlementDialog& d) {
            QCOMPARE(d.OpenLabel->text(), shown);
            proposed = d.AmountEdit->text();
            QVERIFY(d.AmountExit());
            QCOMPARE(d.RemainingLabel->text(), QStringLiteral("0.00"));
            d.Cmbjsr->setCurrentIndex(0);
            d.Btnok->click();
        }));
        QCOMPARE(proposed, shown);
        QCOMPARE(w.messages.texts(), QStringList({"本次付款【" + shown + "】元，剩余【0.00】元未付，是否确认？",
                                                  "本次付款操作成功！"}));
        QCOMPARE(value(QStringLiteral("select fkfs || ' ' || wfje || ' ' || (yf = yfje) from rkd where rkid = '%1'")
                           .arg(number)),
                 QStringLiteral("现付 0.0 1"));
        QCOMPARE(value("select wfje || ' ' || (yf = yfje) from ghsyfyt where ghs = '三星代理'"), QStringLiteral("0.0 1"));
        VERIFY_BOOKS();
    }

    // Money changes hands in whole fen: an amount typed with a fraction of a fen
    // is taken as whole fen, halves up, on leaving the edit or at OK, so the
    // question names what is settled and what remains open.
    void amountTakenInWholeFen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("viaExit");      // left the edit before OK
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("rkd");       // yf/wfje of the stock-in of 1000 with 200 paid
        QTest::newRow("half a fen, at OK") << "50.005" << false << "50.01" << "749.99" << "250.01/749.99";
        QTest::newRow("half a fen, on leaving") << "50.005" << true << "50.01" << "749.99" << "250.01/749.99";
        QTest::newRow("under half a fen") << "50.0049" << false << "50.00" << "750.00" << "250.0/750.0";
        QTest::newRow("up to the open amount") << "799.995" << false << "800.00" << "0.00" << "1000.0/0.0";
        QTest::newRow("long decimals, rounded once, at OK") << "50.00495" << false << "50.00" << "750.00" << "250.0/750.0";
        QTest::newRow("long decimals, rounded once, on leaving") << "10.00499" << true << "10.00" << "790.00"
                                                                 << "210.0/790.0";
    }
    void amountTakenInWholeFen()
    {
        QFETCH(QString, typed);
        QFETCH(bool, viaExit);
        QFETCH(QString, taken);
        QFETCH(QString, remaining);
        QFETCH(QString, rkd);
        TestWorld w;
        books();
        openList("select * from rkd");
        w.messages.answers << Mb::IdYes;
        QString left;
        QVERIFY(open(Payment, true, [&](TSettlementDialog& d) {
            d.AmountEdit->setText(typed);
            if (viaExit) {
                QVERIFY(d.AmountExit());
                QCOMPARE(d.AmountEdit->text(), taken);
                QCOMPARE(d.RemainingLabel->text(), remaining);
            }
            d.Cmbjsr->setCurrentIndex(0);
            d.Btnok->click();
            left = d.AmountEdit->text();
        }));
        QCOMPARE(left, taken);
        QCOMPARE(w.messages.texts().value(0), "本次付款【" + taken + "】元，剩余【" + remaining + "】元未付，是否确认？");
        QCOMPARE(value("select yf || '/' || wfje from rkd"), rkd);
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select fkje from ghsyfkinfo order by fkid desc limit 1")),
                 MoneyValue(taken));
        VERIFY_BOOKS();
    }

    // The amount edit's leave check and OK's checks keep the dialog open and write nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("viaExit");      // the check on leaving the edit, else OK
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("not money, on leaving") << "12.3.4" << true << true << "输入的不是货币型数据！请检查。" << 16;
        QTest::newRow("too much, on leaving") << "800.01" << true << true << "本次付款金额不能超过未付金额！" << 64;
        QTest::newRow("empty, on OK") << "" << true << false << "请填写本次付款金额！" << 64;
        QTest::newRow("nothing, on OK") << "0.00" << true << false << "本次付款金额必须大于0！" << 64;
        QTest::newRow("too much, on OK") << "900" << true << false << "本次付款金额不能超过未付金额！" << 64;
        QTest::newRow("no staff member") << "100" << false << false << "请填写经手人！" << 64;
        QTest::newRow("confirmation declined") << "100" << true << false << "本次付款【100】元，剩余【700.00】元未付，是否确认？"
                                               << (Mb::YesNo | Mb::IconQuestion);
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(bool, staff);
        QFETCH(bool, viaExit);
        QFETCH(QString, text);
        QFETCH(int, flags);
        TestWorld w;
        books();
        openList("select * from rkd");
        const QString before = snapshot();
        w.messages.answers << Mb::IdNo;
        bool stillOpen = false;
        QVERIFY(!open(Payment, true, [&](TSettlementDialog& d) {
            d.AmountEdit->setText(amount);
            if (staff)
                d.Cmbjsr->setCurrentIndex(1);
            if (viaExit)
                QVERIFY(!d.AmountExit());
            else
                d.Btnok->click();
            stillOpen = d.isVisible();
        }));
        QVERIFY(stillOpen);
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].flags, flags);
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }

    // Leaving the edit: empty reads 0.00, a good amount gives what remains;
    // letters never get into the edit; Enter walks staff, amount, note, OK.
    void amountEditAndKeys()
    {
        TestWorld w;
        books();
        openList("select * from xsd");
        open(Receipt, true, [&](TSettlementDialog& d) {
            d.AmountEdit->clear();
            QVERIFY(d.AmountExit());
            QCOMPARE(d.AmountEdit->text(), QStringLiteral("0.00"));
            d.AmountEdit->clear();
            QTest::keyClicks(d.AmountEdit, "1a2-0.5x");
            QCOMPARE(d.AmountEdit->text(), QStringLiteral("120.5"));
            QVERIFY(d.AmountExit());
            QCOMPARE(d.RemainingLabel->text(), QStringLiteral("379.50"));
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            d.Cmbjsr->setFocus();
            QTest::keyClick(d.Cmbjsr, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d.AmountEdit);
            QTest::keyClick(d.AmountEdit, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d.Edtbz);
            QTest::keyClick(d.Edtbz, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d.Btnok);
        });
        QVERIFY(w.messages.shown.isEmpty());
        VERIFY_BOOKS();
    }

    // A statement the database refuses: its message, everything rolled back, the
    // dialog still open with its values for another try.
    void databaseErrorKeepsTheDialogOpen()
    {
        TestWorld w;
        books();
        openList("select * from thd");
        const QString before = snapshot();
        TestWorld::exec("alter table ghsjbfldtemp rename to ghsjbfldtemp_away");
        w.messages.answers << Mb::IdYes;
        bool stillOpen = false;
        QString amount;
        QVERIFY(!open(Refund, true, [&](TSettlementDialog& d) {
            d.AmountEdit->setText("50");
            d.Cmbjsr->setCurrentIndex(0);
            d.Btnok->click();
            stillOpen = d.isVisible();
            amount = d.AmountEdit->text();
        }));
        TestWorld::exec("alter table ghsjbfldtemp_away rename to ghsjbfldtemp");
        QVERIFY(stillOpen);
        QCOMPARE(amount, QStringLiteral("50"));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(snapshot(), before);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSettlementDialogs)
#include "tst_settlementdialogs.moc"
