// The sales-return manager on a fresh database: returns paid back later through
// the customer payment dialog, their payments, deleting with the reversal (and
// refused after the phone was sold again). Its printing is tested with the
// manager shape in tests/ui.
#include "DocumentNumbers.h"
#include "ManagerDriver.h"
#include "Report.h"
#include "SalesReturnSave.h"
#include "SalesReturnSelection.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "Tfrmxsth_fk_history.h"
#include "Tfrmxsth_manage.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace SalesShop;
using namespace ManagerDriver;

namespace {
std::unique_ptr<Tfrmxsth_manage> manager()
{
    auto m = std::make_unique<Tfrmxsth_manage>();
    m->FormShow();
    return m;
}

bool pay(TDocumentManager& m, const QString& amount, QStringList* labels = nullptr)
{
    return whileModal<TSettlementDialog>([&] { m.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        if (labels)
            *labels = {d.NumberLabel->text(), d.FourthLabel->text(), d.DueLabel->text(), d.SettledLabel->text(),
                       d.OpenLabel->text(), d.AmountEdit->text()};
        d.AmountEdit->setText(amount);
        d.Cmbjsr->setCurrentIndex(d.Cmbjsr->findText(QStringLiteral("李四")));
        d.Btnok->click();
        if (d.isVisible())
            d.reject();
    });
}

// What a deletion must give back: sales records, sold serials, stock, serials,
// commission, journal, payables, payments and the customer's ledger.
QList<QVariantList> books()
{
    QList<QVariantList> out;
    for (const char* sql : {"select group_concat(ID || ':' || sl || '/' || zje || '/' || ch, ',') from xsjl",
                            "select group_concat(xsid || ch || xsrq || kh || chck || jsr || dj, ',') from "
                            "(select * from xsspinfo order by ch)",
                            "select group_concat(pp || kcsl, ',') from kcxx",
                            "select group_concat(spmc || ck || ghs || rksl, ',') from sprkinfo",
                            "select group_concat(ch || ck || ghs, ',') from (select * from spch order by ch)",
                            "select count(*), sum(ztcje) from ygz_tc_info", "select count(*) from spzhd",
                            "select count(*) from xsthinfo", "select count(*) from khyfk", "select count(*) from khyfkinfo",
                            "select group_concat(ysje || ys || wsje || yfje || yf || wfje) from khysyf"})
        out << Sql::row(QString::fromUtf8(sql));
    return out;
}
}

class TestSalesReturnManager : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Paid back in part at the save, then the rest in two payments through the
    // dialog; a return paid in full takes no more, and its payments are listed.
    void paidBackLaterThroughTheDialog()
    {
        TestWorld w;
        w.login();
        seed();
        const QList<qint64> r = sell();
        const QString number = giveBack({{r[0], "1200", 1, "A01"}}, PayOnAccount, "200");
        const QString newer = giveBack({{r[2], "20", 1, {}}}, PayInFull);
        auto m = manager();
        QCOMPARE(m->DBGridEh1->RowCount(), 2);
        QCOMPARE(m->CurrentNumber(), newer);
        QCOMPARE(m->DBGridEh1->FooterText(5), QStringLiteral("￥1220.00"));
        DM->AQRTemp->setRecNo(1);
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp2->Value(0, "xsid").toString(), kNumber);

        QStringList labels;
        w.messages.answers << Mb::IdYes;
        QVERIFY(pay(*m, "300", &labels));
        QCOMPARE(labels, QStringList({number, "退货单", "1200.00", "200.00", "1000.00", "1000.00"}));
        QCOMPARE(w.messages.texts().last(), QStringLiteral("本次付款操作成功！"));
        QCOMPARE(m->CurrentNumber(), number);
        QCOMPARE(Sql::row("select fkfs, yf, wfje from xsthd where tsid = ?", {number}), QVariantList({"挂帐", 500, 700}));
        QCOMPARE(Sql::row("select fkfs, yf, wfje from khyfk where djid = ?", {number}), QVariantList({"挂帐", 500, 700}));
        VERIFY_BOOKS();

        w.messages.answers << Mb::IdYes;
        QVERIFY(pay(*m, "700"));
        QCOMPARE(DM->AQRTemp->FieldByName("fkfs").toString(), PayInFull);
        QCOMPARE(Sql::row("select yfje, yf, wfje from khysyf where kh = '张三'"), QVariantList({1220, 1220, 0}));
        w.messages.clear();
        QVERIFY(!pay(*m, "1"));
        QCOMPARE(w.messages.texts(), QStringList{"该笔销售退货单已经付过款了！"});

        int rows = 0;
        QString sum;
        QVERIFY(whileModal<Tfrmxsth_fk_history>([&] { m->TBtnHistory->click(); }, [&](QDialog& h) {
            const auto* grid = h.findChild<TDBGrid*>("DBGridEh1");
            rows = grid->RowCount();
            sum = grid->FooterText(3);
            h.close();
        }));
        QCOMPARE(rows, 3);
        QCOMPARE(sum, QStringLiteral("￥1200.00"));
        VERIFY_BOOKS();
    }

    // Deleting a return paid in part, and later, gives the sale back exactly what
    // the return took; the other return of the same sale stays as it is.
    void deleteRestoresTheBooks()
    {
        TestWorld w;
        w.login();
        seed();
        const QList<qint64> r = sell();
        giveBack({{r[1], "1200", 1, "A02"}}, PayInFull);
        const auto before = books();
        const QString number = giveBack({{r[0], "1150", 1, "A01"}, {r[2], "20", 2, {}}}, PayOnAccount, "100");
        auto m = manager();
        QCOMPARE(m->CurrentNumber(), number);
        w.messages.answers << Mb::IdYes;
        QVERIFY(pay(*m, "90"));
        QVERIFY(books() != before);

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts(),
                 QStringList({"如删除本销售退货单，将会一并删除与本单据相关联的付款记录，\n\n确实要删除销售退货单【" +
                                  number + "】吗？",
                              "单据删除成功！"}));
        QCOMPARE(books(), before);
        QCOMPARE(m->DBGridEh1->RowCount(), 1);
        VERIFY_BOOKS();
    }

    // The phone was sold again since it came back: the delete is refused with
    // its reason and nothing changes.
    void deleteRefusedAfterResale()
    {
        TestWorld w;
        w.login();
        seed();
        const QList<qint64> r = sell();
        const QString number = giveBack({{r[0], "1200", 1, "A01"}});
        SalesDocument again = document();
        again.number = QStringLiteral("XS202601200002");
        again.receiptNumber = QStringLiteral("SK202601200002");
        SalesSave::AddUnsavedLine(again.number, line(kPhone, "1300", 1, "A01", "供A"));
        SalesSave::Save(again);
        const auto before = books();
        auto m = manager();
        w.messages.answers << Mb::IdYes;
        m->TBtnDelete->click();
        QCOMPARE(w.messages.texts().last(), QStringLiteral("串号：A01不在仓库【总店】供货商【供A】的库存中！请检查。"));
        QCOMPARE(books(), before);
        QCOMPARE(m->CurrentNumber(), number);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSalesReturnManager)
#include "tst_salesreturnmanager.moc"
