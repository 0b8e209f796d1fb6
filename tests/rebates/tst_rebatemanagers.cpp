// The price-protection and rebate managers of both sides on the rebate shop: the
// combined list and the saved lines of each kind, refunds and payments through
// their dialogs (with the partner's ledger row there or gone), the number and
// counter of a settlement, deleting with the reversal, messages and rights,
// searching and printing. The clock says 2026-01-20.
#include "DocumentSettlement.h"
#include "RebateShop.h"
#include "Report.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "Tfrmghsjb_fl_manage.h"
#include "Tfrmghsjb_fl_manage_search.h"
#include "Tfrmghsjbfl_tk_history.h"
#include "Tfrmkhjb_fl_manage.h"
#include "Tfrmkhjb_fl_manage_search.h"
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

// Runs `open`; the modal window of type W it brings up is handed to `work`, which must close it.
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
        } else if (top) {
            top->close();
        }
    });
    timer.start(0);
    open();
    return seen;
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

QStringList listed(const TDocumentManager& m)
{
    QStringList out;
    for (int r = 0; r < m.DBGridEh1->RowCount(); ++r)
        out << m.DBGridEh1->DisplayText(r, 0);
    return out;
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
        const Settlement what{d.number, s.ProposeNumber(), MoneyValue(amount), handler, {}};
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

    // What each action says when there is nothing for it.
    void messages_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("documents");   // "none", or the mode of one document with nothing settled
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::newRow("refund, empty") << true << "none" << "TBtnTuikuan" << "表格内没有要退款的单据！";
        QTest::newRow("refunds, empty") << true << "none" << "TBtnTuikuaninfo" << "没有供货商价保、返利单据，无法查询！";
        QTest::newRow("delete, empty") << true << "none" << "TBtnDelete" << "没有要删除的供货商价保、返利单数据！";
        QTest::newRow("print one, empty") << true << "none" << "ghsjbfl_manage_print"
                                          << "没有要打印的供货商价保、返利商品明细数据！";
        QTest::newRow("print all, empty") << true << "none" << "ghsjbfl_manage_printall"
                                          << "表格内没有要打印的供货商价保、返利单据！";
        QTest::newRow("export, empty") << true << "none" << "TBtnExport" << "表格内没有要导出的数据！";
        QTest::newRow("refund, paid in full") << true << "现付" << "TBtnTuikuan" << "该单据已经退过款了！";
        QTest::newRow("refunds, none taken") << true << "挂帐" << "TBtnTuikuaninfo" << "该供货商价保、返利单没有退款记录！";
        QTest::newRow("payment, empty") << false << "none" << "TBtnfukuan" << "表格内没有要付款的单据！";
        QTest::newRow("payments, empty") << false << "none" << "TBtnfukuaninfo" << "没有客户价保、返利单据，无法查询！";
        QTest::newRow("customer delete, empty") << false << "none" << "TBtnDelete" << "没有要删除的客户价保、返利单数据！";
        QTest::newRow("customer print one, empty") << false << "none" << "khjbfl_manage_print"
                                                   << "没有要打印的客户价保、返利商品明细数据！";
        QTest::newRow("customer print all, empty") << false << "none" << "khjbfl_manage_printall"
                                                   << "表格内没有要打印的客户价保、返利单据！";
        QTest::newRow("payment, paid in full") << false << "现付" << "TBtnfukuan" << "该单据已经付过款了！";
        QTest::newRow("payments, none made") << false << "挂帐" << "TBtnfukuaninfo" << "该客户价保、返利单没有付款记录！";
    }
    void messages()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, documents);
        QFETCH(QString, action);
        QFETCH(QString, text);
        TestWorld w;
        w.login();
        open();
        if (documents != "none")
            saved(supplier ? K::SupplierRebate : K::CustomerRebate, supplier ? "华为代理" : "张先生", documents, "0");
        auto m = manager(supplier);
        if (auto* b = m->findChild<QToolButton*>(action))
            b->click();
        else
            m->findChild<QAction*>(action)->trigger();
        QCOMPARE(w.messages.texts(), QStringList{text});
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        VERIFY_BOOKS();
    }

    // Rights are read at each use: without one, its message and nothing else.
    void rightsCheckedAtEachUse_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("granted");   // what the button does once the right is there
        QTest::newRow("refund") << true << "TBtnTuikuan" << "jbfl_ghsjbflman_tk" << "该单据已经退过款了！";
        QTest::newRow("delete supplier's") << true << "TBtnDelete" << "jbfl_ghsjbflman_delete" << "如删除本单据";
        QTest::newRow("payment") << false << "TBtnfukuan" << "jbfl_khjbflman_fk" << "该单据已经付过款了！";
        QTest::newRow("delete customer's") << false << "TBtnDelete" << "jbfl_khjbflman_delete" << "如删除本单据";
    }
    void rightsCheckedAtEachUse()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, button);
        QFETCH(QString, right);
        QFETCH(QString, granted);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('张三', '')");
        w.login(QStringLiteral("张三"));
        open();
        saved(supplier ? K::SupplierProtection : K::CustomerProtection, supplier ? "华为代理" : "张先生", PayInFull, "0");
        auto m = manager(supplier);
        auto* b = m->findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec(QStringLiteral("update operator set %1 = 1 where czy = '张三'").arg(right));
        w.messages.clear();
        w.messages.answers << Mb::IdNo;
        b->click();
        QVERIFY2(w.messages.lastText().startsWith(granted), qPrintable(w.messages.lastText()));
        QCOMPARE(listed(*m).size(), 1);
        VERIFY_BOOKS();
    }

    // The search's criteria, in the order of the list's columns; what the user
    // typed is matched literally and bound.
    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");   // 1, 2, 3: the three documents
        QTest::newRow("number, fuzzy") << "单据编号" << false << "gfl" << QStringList{"2"};
        QTest::newRow("number, exact") << "单据编号" << true << "#1" << QStringList{"1"};
        QTest::newRow("dates, both ends included") << "开单日期" << false << "2026-01-10..2026-01-13"
                                                   << QStringList{"2", "1"};
        QTest::newRow("supplier, fuzzy") << "供货商名称" << false << "代理" << QStringList{"3", "1"};
        QTest::newRow("supplier, exact") << "供货商名称" << true << "代理" << QStringList{};
        QTest::newRow("mode, fuzzy") << "退款方式" << false << "挂" << QStringList{"1"};
        QTest::newRow("mode, exact") << "退款方式" << true << "现付" << QStringList{"3", "2"};
        QTest::newRow("type, always exact") << "单据类型" << false << "返利" << QStringList{"2"};
        QTest::newRow("type, a part is nothing") << "单据类型" << false << "返" << QStringList{};
        QTest::newRow("staff, exact") << "经手人" << true << "王五" << QStringList{"2"};
        QTest::newRow("note, % and _ typed are plain text") << "备注" << false << "%_" << QStringList{"1"};
        QTest::newRow("note, _ alone") << "备注" << false << "_" << QStringList{"2", "1"};
        QTest::newRow("note, a quote") << "备注" << true << "o'clock" << QStringList{"3"};
        QTest::newRow("operator, exact") << "操作员" << true << "张三" << QStringList{"3"};
    }
    void searchCriteria()
    {
        QFETCH(QString, criterion);
        QFETCH(bool, exact);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        TestWorld w;
        w.login();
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
        Tfrmghsjb_fl_manage m;
        m.FormShow();
        Tfrmghsjb_fl_manage_search d(&m);
        QStringList criteria;
        for (int i = 0; i < d.TiaoJianCmb->count(); ++i)
            criteria << d.TiaoJianCmb->itemText(i);
        QCOMPARE(criteria, (QStringList{"单据编号", "开单日期", "供货商名称", "退款方式", "单据类型", "经手人", "备注", "操作员"}));
        QCOMPARE(d.ListBox->objectName(), QStringLiteral("Cmbdjlx"));
        (exact ? d.Opt2 : d.Opt1)->setChecked(true);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText(criterion));
        if (value.startsWith('#'))
            value = numbers[value.mid(1).toInt() - 1];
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
        VERIFY_BOOKS();
    }

    // The picked lists: partners, modes, types, staff and operators.
    void searchLists_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("suppliers") << true << "供货商名称" << QStringList{"华为代理", "二级批发", "三级代理"};
        QTest::newRow("customers") << false << "客户名称" << QStringList{"张先生", "李女士"};
        QTest::newRow("refund modes") << true << "退款方式" << QStringList{"现付", "挂帐"};
        QTest::newRow("payment modes") << false << "付款方式" << QStringList{"现付", "挂帐"};
        QTest::newRow("types") << false << "单据类型" << QStringList{"价保", "返利"};
        QTest::newRow("staff") << true << "经手人" << QStringList{"李四"};
        QTest::newRow("operators") << false << "操作员" << QStringList{"系统管理员"};
    }
    void searchLists()
    {
        QFETCH(bool, supplier);
        QFETCH(QString, criterion);
        QFETCH(QStringList, items);
        TestWorld w;
        w.login();
        open();
        auto m = manager(supplier);
        std::unique_ptr<TManagerSearchDialog> d;
        if (supplier)
            d = std::make_unique<Tfrmghsjb_fl_manage_search>(m.get());
        else
            d = std::make_unique<Tfrmkhjb_fl_manage_search>(m.get());
        QCOMPARE(d->DTP1->date(), QDate(2026, 1, 13));
        d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
        QVERIFY(d->ListBox->isVisibleTo(d.get()) && !d->SearchStrEdt->isVisibleTo(d.get()));
        QStringList shown;
        for (int i = 0; i < d->ListBox->count(); ++i)
            shown << d->ListBox->itemText(i);
        QCOMPARE(shown, items);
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

    // Printing to PDF: one document on its kind's template with its amounts as
    // they stand now and its total in capitals, and the list as shown.
    void printed_data()
    {
        QTest::addColumn<bool>("supplier");
        QTest::addColumn<QStringList>("protection");   // what the printed price protection shows
        QTest::addColumn<QStringList>("rebate");
        QTest::addColumn<QString>("all");
        QTest::newRow("suppliers") << true
                                   << QStringList{"供货商价保单", "原进价", "1800.00", "1650.00", "华为代理", "挂帐",
                                                  "300.00", "99.50"}
                                   << QStringList{"供货商返利单", "返利总金额", "二级批发", "现付"}
                                   << "供货商价保返利单据总表";
        QTest::newRow("customers") << false
                                   << QStringList{"支付方式", "原售价", "1800.00", "1650.00", "张先生", "挂帐", "300.00",
                                                  "99.50"}
                                   << QStringList{"返利单号", "返利总金额", "李女士", "现付"}
                                   << "价保返利单据总表";
    }
    void printed()
    {
        QFETCH(bool, supplier);
        QFETCH(QStringList, protection);
        QFETCH(QStringList, rebate);
        QFETCH(QString, all);
        TestWorld w;
        w.login();
        open();
        const RebateDocument p =
            saved(supplier ? K::SupplierProtection : K::CustomerProtection, supplier ? "华为代理" : "张先生", PayOnAccount, "100");
        const RebateDocument r = document(supplier ? K::SupplierRebate : K::CustomerRebate, supplier ? "二级批发" : "李女士");
        addLine(r, kCase, 3, "1.5");
        RebateDocumentSave::Save(r);
        auto m = manager(supplier);
        DM->AQRTemp->setRecNo(1);
        w.messages.answers << Mb::IdYes;
        QVERIFY(settle(*m, "200"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        Report::setPreviewHandler([&](Report& report) { QVERIFY(report.toPdf(pdf)); });

        m->PrintOneAction->trigger();
        QString text = pdfText(pdf);
        for (const QString& s : protection + QStringList{p.number, "砚澜通讯器材店", "叁佰玖拾玖元伍角整", "399.50"})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));

        DM->AQRTemp->setRecNo(0);
        m->PrintOneAction->trigger();
        text = pdfText(pdf);
        for (const QString& s : rebate + QStringList{r.number, "肆元伍角整", "4.50"})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));

        m->PrintAllAction->trigger();
        text = pdfText(pdf);
        for (const QString& s : {all, p.number, r.number, QStringLiteral("单据总数：2"), QStringLiteral("404.00")})
            QVERIFY2(text.contains(s.normalized(QString::NormalizationForm_KC)), qPrintable(s + " not in:\n" + text));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRebateManagers)
#include "tst_rebatemanagers.moc"
