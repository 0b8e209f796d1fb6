// The price-protection and rebate managers of both sides on the rebate shop: the
// combined list and the saved lines of each kind, refunds and payments through
// their dialogs (with the partner's ledger row there or gone), the number and
// counter of a settlement, deleting with the reversal, Enter in the search. The
// clock says 2026-01-20. What every manager does alike (rights, messages,
// searching, printing) is tested with the manager shape in tests/ui.
#include "DocumentSettlement.h"
#include "ManagerDriver.h"
#include "RebateShop.h"
#include "Report.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "Tfrmghsjb_fl_manage.h"
#include "Tfrmghsjb_fl_manage_search.h"
#include "Tfrmghsjbfl_tk_history.h"
#include "Tfrmkhjb_fl_manage.h"
#include "Tfrmkhjbfl_fk_history.h"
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
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace RebateShop;
using namespace ManagerDriver;
using K = RebateDocumentKind;
Q_DECLARE_METATYPE(RebateDocumentKind)

namespace {
bool supplierSide(K k) { return RebateDocumentSave::IsSupplierSide(k); }

std::unique_ptr<RebateManager> manager(bool supplier)
{
    std::unique_ptr<RebateManager> m;
    if (supplier)
        m = std::make_unique<Tfrmghsjb_fl_manage>();
    else
        m = std::make_unique<Tfrmkhjb_fl_manage>();
    m->FormShow();
    return m;
}

// Settles the current document through the dialog its manager opens: the amount, 李四, OK.
bool settle(TDocumentManager& m, const QString& amount, QStringList* labels = nullptr,
            const std::function<void()>& beforeOk = {})
{
    return whileModal<TSettlementDialog>([&] { m.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        if (labels)
            *labels = {d.windowTitle(),         d.RecordNumberLabel->text(), d.NumberLabel->text(),
                       d.PartnerLabel->text(),  d.FourthLabel->text(),       d.DueLabel->text(),
                       d.SettledLabel->text(),  d.OpenLabel->text(),         d.AmountEdit->text()};
        d.AmountEdit->setText(amount);
        d.Cmbjsr->setCurrentIndex(d.Cmbjsr->findText(QStringLiteral("李四")));
        if (beforeOk)
            beforeOk();
        d.Btnok->click();
        if (d.isVisible())
            d.reject();
    });
}

// What a deletion must put back: cost prices, the documents' rows, records, ledgers.
QString books()
{
    QStringList s;
    for (const char* sql :
         {"select group_concat(pp || '/' || cbj, ',') from kcxx",
          "select group_concat(ghs || ytje || '/' || yt || '/' || wtje) from ghsyfyt where ytje <> 0 or yt <> 0 or wtje <> 0",
          "select group_concat(kh || yfje || '/' || yf || '/' || wfje) from khysyf where yfje <> 0 or yf <> 0 or wfje <> 0",
          "select count(*) from ghsjbd", "select count(*) from ghsfld", "select count(*) from khjbd",
          "select count(*) from khfld", "select count(*) from ghsjbinfo", "select count(*) from ghsflinfo",
          "select count(*) from khjbinfo", "select count(*) from khflinfo", "select count(*) from ghsjbfldtemp",
          "select count(*) from khjbfldtemp", "select count(*) from ghsytk", "select count(*) from khyfk",
          "select count(*) from ghsytkinfo", "select count(*) from khyfkinfo"})
        s << TestWorld::scalar(QString::fromUtf8(sql)).toString();
    return s.join(u';');
}

// The combined list's row and the due row of a document: mode, due, settled, outstanding.
QStringList rows(K kind, const QString& number)
{
    const bool supplier = supplierSide(kind);
    const QString list = supplier ? "select tkfs, ytje, yt, wtje from ghsjbfldtemp where djid=?"
                                  : "select fkfs, yfje, yf, wfje from khjbfldtemp where djid=?";
    const QString due = supplier ? "select tkfs, ytje, yt, wtje from ghsytk where djid=?"
                                 : "select fkfs, yfje, yf, wfje from khyfk where djid=?";
    QStringList out;
    for (const QString& sql : {list, due}) {
        const QVariantList r = Sql::row(sql, {number});
        out << r[0].toString() + " " + Money::fromVariant(r[1]).text2() + "/" + Money::fromVariant(r[2]).text2() + "/" +
                   Money::fromVariant(r[3]).text2();
    }
    return out;
}

QString text2(const Triple& t)
{
    return t.due.text2() + "/" + t.settled.text2() + "/" + t.outstanding.text2();
}
}

class TestRebateManagers : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Both kinds in one list, newest saved first, with footers; the current
    // document's saved lines with its price per unit as 单价, never a line left
    // unsaved under the same number; no serials to look at.
    void listsBothKindsWithTheirLines_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::newRow("suppliers") << true;
        QTest::newRow("customers") << false;
    }
    void listsBothKindsWithTheirLines()
    {
        QFETCH(bool, supplier);
        TestWorld w;
        w.login();
        open();
        const K protection = supplier ? K::SupplierProtection : K::CustomerProtection;
        const K rebate = supplier ? K::SupplierRebate : K::CustomerRebate;
        const QString partner = supplier ? "华为代理" : "张先生";
        const RebateDocument p = saved(protection, partner, PayOnAccount, "100");
        const RebateDocument r = document(rebate, partner);
        addLine(r, kCase, 4, "2.5");
        RebateDocumentSave::Save(r);
        addLine(r, kPhone, 1, "99");   // pending again under the same number
        auto m = manager(supplier);
        QCOMPARE(listed(*m), (QStringList{r.number, p.number}));
        QCOMPARE(m->DBGridEh1->DisplayText(0, 2), QStringLiteral("返利"));
        QCOMPARE(m->DBGridEh1->FooterText(1), QStringLiteral("2"));
        QCOMPARE(m->DBGridEh1->FooterText(5), QStringLiteral("￥409.50"));
        QCOMPARE(m->DBGridEh1->FooterText(6), QStringLiteral("￥110.00"));
        QCOMPARE(m->DBGridEh1->FooterText(7), QStringLiteral("￥299.50"));
        QCOMPARE(m->DBGridEh2->RowCount(), 1);
        QCOMPARE(m->DBGridEh2->DisplayText(0, 5), QStringLiteral("￥2.50"));

        DM->AQRTemp->setRecNo(1);
        QCOMPARE(m->DBGridEh2->RowCount(), 2);
        QCOMPARE(m->DBGridEh2->DisplayText(1, 5), QStringLiteral("￥9.95"));
        QCOMPARE(m->DBGridEh2->FooterText(7), QStringLiteral("￥399.50"));
        QVERIFY(!m->SubMenu_ViewCh);
        m->close();
        QVERIFY(!DM->AQRTemp->Active() && !DM->AQRTemp2->Active());
        VERIFY_BOOKS();
    }

    // A document on account settled later from its manager in two steps: the
    // list row, the due row and the partner's ledger move together; a partner
    // whose ledger row is gone gets one with the document's amounts after the
    // settlement (contact data from the partner's record); once nothing is open
    // the document is "现付" and refused further; its records are listed.
    void settledLaterThroughTheManager_data()
    {
        QTest::addColumn<K>("kind");
        QTest::addColumn<bool>("ledgerRow");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("refused");
        const QStringList refund{"本次退款【200】元，剩余【99.50】元未退，是否确认？", "本次退款操作成功！"};
        const QStringList payment{"本次付款【200】元，剩余【99.50】元未付，是否确认？", "本次付款操作成功！"};
        QTest::newRow("supplier price protection, ledger row there")
            << K::SupplierProtection << true << refund << "该单据已经退过款了！";
        QTest::newRow("supplier rebate, ledger row gone") << K::SupplierRebate << false << refund << "该单据已经退过款了！";
        QTest::newRow("customer price protection, ledger row gone")
            << K::CustomerProtection << false << payment << "该单据已经付过款了！";
        QTest::newRow("customer rebate, ledger row there") << K::CustomerRebate << true << payment << "该单据已经付过款了！";
    }
    void settledLaterThroughTheManager()
    {
        QFETCH(K, kind);
        QFETCH(bool, ledgerRow);
        QFETCH(QStringList, texts);
        QFETCH(QString, refused);
        TestWorld w;
        w.login();
        open();
        const bool supplier = supplierSide(kind);
        const QString partner = supplier ? "三级代理" : "李女士";
        const QString prefix = supplier ? "TK" : "FK";
        const RebateDocument d = saved(kind, partner, PayOnAccount, "100");
        if (!ledgerRow)
            TestWorld::exec(supplier ? "delete from ghsyfyt where ghs=?" : "delete from khysyf where kh=?", {partner});
        const RebateDocument newer = saved(kind, supplier ? "华为代理" : "张先生", PayInFull, "0");
        auto m = manager(supplier);
        QCOMPARE(listed(*m), (QStringList{newer.number, d.number}));
        DM->AQRTemp->setRecNo(1);

        QStringList shown;
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "200", &shown));
        const QString type = RebateDocumentSave::IsProtection(kind) ? "价保" : "返利";
        QCOMPARE(shown.mid(2), (QStringList{d.number, partner, type, "399.50", "100.00", "299.50", "299.50"}));
        QCOMPARE(shown[0], supplier ? QStringLiteral("供货商退款") : QStringLiteral("给客户付款"));
        // The proposed number is the one stored.
        QCOMPARE(TestWorld::scalar(supplier ? "select tkid from ghsytkinfo where djid=? and tkje=200"
                                            : "select fkid from khyfkinfo where djid=? and fkje=200",
                                   {d.number})
                     .toString(),
                 shown[1]);
        QVERIFY(shown[1].startsWith(prefix + "20260120"));
        QCOMPARE(w.messages.texts(), texts);
        QCOMPARE(m->CurrentNumber(), d.number);
        QCOMPARE(m->DBGridEh1->CurrentViewRow(), 1);
        QCOMPARE(DM->AQRTemp2->RecordCount(), 2);
        QCOMPARE(rows(kind, d.number), (QStringList{"挂帐 399.50/300.00/99.50", "挂帐 399.50/300.00/99.50"}));
        QCOMPARE(text2(ledger(kind, partner)), QStringLiteral("399.50/300.00/99.50"));
        if (!ledgerRow)
            QCOMPARE(TestWorld::scalar(supplier ? "select lxr || dh from ghsyfyt where ghs=?"
                                                : "select lxr || dh from khysyf where kh=?",
                                       {partner})
                         .toString(),
                     supplier ? QStringLiteral("孙经理0755-3") : QStringLiteral("李女士139-2"));
        VERIFY_BOOKS();

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "99.5"));
        QCOMPARE(rows(kind, d.number), (QStringList{"现付 399.50/399.50/0.00", "现付 399.50/399.50/0.00"}));
        QCOMPARE(text2(ledger(kind, partner)), QStringLiteral("399.50/399.50/0.00"));
        QCOMPARE(m->DBGridEh1->DisplayText(1, 4), QStringLiteral("现付"));
        w.messages.clear();
        QVERIFY(!settle(*m, "1"));
        QCOMPARE(w.messages.texts(), QStringList{refused});

        // The save's record and the two settlements.
        int count = 0;
        QString sum;
        auto read = [&](QDialog& h) {
            const auto* grid = h.findChild<TDBGrid*>("DBGridEh1");
            count = grid->RowCount();
            sum = grid->FooterText(3);
            h.close();
        };
        QVERIFY(supplier ? whileModal<Tfrmghsjbfl_tk_history>([&] { m->TBtnHistory->click(); }, read)
                         : whileModal<Tfrmkhjbfl_fk_history>([&] { m->TBtnHistory->click(); }, read));
        QCOMPARE(count, 3);
        QCOMPARE(sum, QStringLiteral("￥399.50"));
        VERIFY_BOOKS();
    }

    // The record number is raised until free when it was taken while the dialog
    // was open; the counter only moves forward (a later day's number stands).
    void settlementNumberAndCounter_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::newRow("supplier refund") << true;
        QTest::newRow("customer payment") << false;
    }
    void settlementNumberAndCounter()
    {
        QFETCH(bool, supplier);
        TestWorld w;
        w.login();
        open();
        const K kind = supplier ? K::SupplierRebate : K::CustomerRebate;
        const RebateDocument d = saved(kind, supplier ? "华为代理" : "张先生", PayOnAccount, "0");
        const QString prefix = supplier ? "TK" : "FK";
        const QString records = supplier ? "ghsytkinfo" : "khyfkinfo", key = supplier ? "tkid" : "fkid";
        auto m = manager(supplier);
        w.messages.answers << Mb::IdYes;
        QStringList shown;
        QVERIFY(settle(*m, "50", &shown, [&] {
            // Another window took the number shown, and a document dated later moved the counter on.
            TestWorld::exec(QStringLiteral("insert into %1 (%2, djid) values (?, 'ELSEWHERE')").arg(records, key),
                            {shown[1]});
            TestWorld::exec(QStringLiteral("update baseset set %1_Max = 202601250007").arg(prefix));
        }));
        QVERIFY2(shown[1].startsWith(prefix + "20260120"), qPrintable(shown[1]));
        QCOMPARE(w.messages.lastText(), supplier ? QStringLiteral("本次退款操作成功！") : QStringLiteral("本次付款操作成功！"));
        QCOMPARE(TestWorld::scalar(QStringLiteral("select %1 from %2 where djid=?").arg(key, records), {d.number})
                     .toString(),
                 RaisedDocumentNumber(prefix, shown[1]));
        QCOMPARE(TestWorld::scalar(QStringLiteral("select %1_Max from baseset").arg(prefix)).toLongLong(),
                 202601250007LL);
        TestWorld::exec(QStringLiteral("delete from %1 where djid='ELSEWHERE'").arg(records));
        VERIFY_BOOKS();
    }

    // What the settlement refuses, whatever the dialog let through; nothing is written.
    void settlementRefused_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << true << "0" << "李四" << "本次退款金额必须大于0！";
        QTest::newRow("below 0") << false << "-5" << "李四" << "本次付款金额必须大于0！";
        QTest::newRow("above what is open") << true << "299.51" << "李四" << "本次退款金额不能超过未退金额！";
        QTest::newRow("no staff member") << false << "10" << " " << "请填写经手人！";
    }
    void settlementRefused()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, amount);
        QFETCH(QString, handler);
        QFETCH(QString, text);
        TestWorld w;
        w.login();
        open();
        const K kind = supplier ? K::SupplierProtection : K::CustomerProtection;
        const RebateDocument d = saved(kind, supplier ? "华为代理" : "张先生", PayOnAccount, "100");
        const QString before = books();
        const DocumentSettlement s(supplier ? SettlementKind::SupplierRefundOnProtection()
                                            : SettlementKind::CustomerPaymentOnProtection());
        const Settlement what{d.number, s.ProposeNumber(), MoneyValue(amount), handler, {}, CurrentOperator};
        QCOMPARE(s.Check(what)->text, text);
        try {
            s.Settle(what);
            QFAIL("settled");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), text);
        }
        QCOMPARE(books(), before);
        VERIFY_BOOKS();
    }

    // Deleting from the manager takes the document back, settlements since
    // included: a supplier's price protection gives the goods their cost price
    // again; the list goes on at the next document, whose lines show.
    void deleteTakesTheDocumentBack_data()
    {
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("question");
        QTest::newRow("supplier price protection") << K::SupplierProtection << "退款";
        QTest::newRow("supplier rebate") << K::SupplierRebate << "退款";
        QTest::newRow("customer price protection") << K::CustomerProtection << "付款";
        QTest::newRow("customer rebate") << K::CustomerRebate << "付款";
    }
    void deleteTakesTheDocumentBack()
    {
        QFETCH(K, kind);
        QFETCH(QString, question);
        TestWorld w;
        w.login();
        open();
        const bool supplier = supplierSide(kind);
        const QString partner = supplier ? "华为代理" : "张先生";
        const RebateDocument oldest = saved(kind, partner, PayInFull, "0");
        const RebateDocument older = document(kind, partner);
        addLine(older, kCase, 1, "1", "5");
        RebateDocumentSave::Save(older);
        const QString before = books();
        const RebateDocument d = document(kind, partner, PayOnAccount, "100");
        addLine(d, kPhone, 2, "150", "1800");
        addLine(d, kPhone, 1, "20", "1700");
        addLine(d, kCase, 20, "0.5", "5");
        RebateDocumentSave::Save(d);
        if (kind == K::SupplierProtection)
            QCOMPARE(costUnits(kPhone), MoneyValue("1455").units());   // 1775 - 150 (the oldest one) - 150 - 20
        auto m = manager(supplier);
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "200"));
        QVERIFY(books() != before);

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts(),
                 (QStringList{"如删除本单据，将会一并删除与本单据相关联的" + question + "记录，\n\n确实要删除单据【" +
                                  d.number + "】吗？",
                              "单据删除成功！"}));
        QCOMPARE(books(), before);
        QCOMPARE(listed(*m), (QStringList{older.number, oldest.number}));
        QCOMPARE(m->CurrentNumber(), older.number);
        QCOMPARE(m->DBGridEh1->CurrentViewRow(), 0);
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        VERIFY_BOOKS();
    }

    // A document another window deleted meanwhile: the error, and nothing changes.
    void deleteOfADocumentGoneMeanwhile()
    {
        TestWorld w;
        w.login();
        open();
        const RebateDocument d = saved(K::SupplierProtection, "华为代理", PayOnAccount, "0");
        auto m = manager(true);
        RebateDocumentSave::Delete(d.number);
        const QString before = books();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.lastText(), "单据【" + d.number + "】不存在！");
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(books(), before);
        QCOMPARE(m->CurrentNumber(), d.number);
        VERIFY_BOOKS();
    }

    // Enter in the value goes to 查询, and Enter there runs the search.
    void enterRunsTheSearch()
    {
        TestWorld w;
        w.login();
        open();
        const RebateDocument p = saved(K::SupplierProtection, "华为代理", PayInFull, "0");
        const RebateDocument r = saved(K::SupplierRebate, "华为代理", PayInFull, "0");
        Tfrmghsjb_fl_manage m;
        m.FormShow();
        Tfrmghsjb_fl_manage_search d(&m);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText("单据类型"));
        d.ListBox->setCurrentIndex(d.ListBox->findText("价保"));
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.ListBox->setFocus();
        QTest::keyClick(d.ListBox->lineEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.SearchBtn);
        QVERIFY(d.isVisible());
        QTest::keyClick(d.SearchBtn, Qt::Key_Return);
        QCOMPARE(listed(m), QStringList{p.number});
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRebateManagers)
#include "tst_rebatemanagers.moc"
