// 销售出库单管理 on the sales tests' shop: receipts through the customer receipt
// dialog, deleting a sale with the reversal of everything its save wrote (its own
// rows included) or refusing it, the totals of a long list printed. The clock says
// 2026-01-20. What every manager does alike (rights, messages, searching,
// printing) is tested with the manager shape in tests/ui.
#include "DocumentNumbers.h"
#include "ManagerDriver.h"
#include "Report.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmxsck_sk_history.h"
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

using namespace SalesShop;
using namespace ManagerDriver;

namespace {
// Everything a sale writes and its deletion must take back: stock per warehouse
// and supplier, serials in stock with their place, the sale's own rows, journal,
// receipts and the customer's ledger.
QString books()
{
    QStringList s;
    for (const char* sql :
         {"select group_concat(pp || kcsl || '/' || cbj, ',') from (select * from kcxx order by ID)",
          "select group_concat(spmc || ck || ghs || rksl, ',') from (select * from sprkinfo where rksl <> 0 "
          "order by spmc, ck, ghs)",
          "select group_concat(ch || spmc || ck || ghs || rq, ',') from (select * from spch order by ch)",
          "select count(*) from xsd", "select count(*) from xsinfo", "select count(*) from xsspinfo",
          "select count(*) from xsjl", "select count(*) from ygz_tc_info", "select count(*) from spzhd",
          "select count(*) from khyskinfo", "select group_concat(kh || ysje || '/' || ys || '/' || wsje) from khysyf"})
        s << TestWorld::scalar(QString::fromUtf8(sql)).toString();
    return s.join(u';');
}

// Takes a receipt through the dialog the manager opens: the amount, the staff member, OK.
bool receive(TDocumentManager& m, const QString& amount, QStringList* labels = nullptr)
{
    return whileModal<TSettlementDialog>([&] { m.TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        if (labels)
            *labels = {d.RecordNumberLabel->text(), d.NumberLabel->text(), d.PartnerLabel->text(),
                       d.FourthLabel->text(),       d.DueLabel->text(),    d.SettledLabel->text(),
                       d.OpenLabel->text(),         d.AmountEdit->text()};
        d.AmountEdit->setText(amount);
        d.Cmbjsr->setCurrentIndex(d.Cmbjsr->findText(QStringLiteral("李四")));
        d.Btnok->click();
        if (d.isVisible())
            d.reject();
    });
}
}

class TestSalesManager : public QObject {
    Q_OBJECT
private slots:
    void init() { Report::setPreviewHandler({}); }

    // Two identical phones of one supplier on two lines, three of another supplier
    // (its whole stock) and every case: deleting the sale after a later receipt puts
    // each phone back where it came from, refills both suppliers' stock rows, and
    // takes away its sold serials, returnable rests, commission, journal, receipts
    // and ledger amounts; a sale before it keeps all of its own.
    void deleteReversesEveryRow()
    {
        TestWorld w;
        w.login();
        seed();
        const QString kept = sell({line(kPhone, "1200", 1, "A03", "供A")});
        const QString before = books();
        const QString number = sell({line(kPhone, "1200", 1, "A01", "供A"), line(kPhone, "1200", 1, "A02", "供A"),
                                     line(kPhone, "1150", 3, "B01\r\nB02\r\nB03", "供B"), line(kCase, "20", 10, {}, "供A")},
                                    {.mode = PayOnAccount, .partial = "500"});
        QCOMPARE(TestWorld::count("sprkinfo", "ghs = '供B' and rksl <> 0"), qint64(0));
        Tfrmxsck_manage m;
        m.FormShow();
        QCOMPARE(listed(m), (QStringList{number, kept}));
        QCOMPARE(m.DBGridEh2->RowCount(), 4);
        w.messages.answers << Mb::IdYes;
        QVERIFY(receive(m, "1000"));
        QVERIFY(books() != before);

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        m.TBtnDelete->click();
        QCOMPARE(w.messages.texts(),
                 (QStringList{"如删除本销售出库单，将会一并删除与本单据相关联的收款记录，\n\n确实要删除销售出库单【" + number +
                                  "】吗？",
                              "单据删除成功！"}));
        QCOMPARE(books(), before);
        QCOMPARE(TestWorld::count("xsjl", "xsid = ?", {kept}), qint64(1));
        QCOMPARE(TestWorld::count("ygz_tc_info", "dh = ?", {kept}), qint64(1));
        QCOMPARE(TestWorld::count("xsspinfo", "xsid = ? and ch = 'A03'", {kept}), qint64(1));
        QCOMPARE(listed(m), QStringList{kept});
        QCOMPARE(DM->AQRTemp2->Value(0, "xsid").toString(), kept);
        VERIFY_BOOKS();
    }

    // A sale on account paid in two receipts: the row is read again in its place,
    // shows "现付" once nothing is left and is refused further; the history lists
    // the receipt of the save and both later ones.
    void receiptsInTwoInstalments()
    {
        TestWorld w;
        w.login();
        seed();
        const QString number = sell({line(kPhone, "1000", 1, "A01", "供A")}, {.mode = PayOnAccount, .partial = "200"});
        const QString paid = sell({line(kCase, "20", 1, {}, "供A")});
        Tfrmxsck_manage m;
        m.FormShow();
        QCOMPARE(listed(m), (QStringList{paid, number}));
        w.messages.answers << Mb::IdYes;
        QVERIFY(!receive(m, "1"));
        QCOMPARE(w.messages.texts(), QStringList{"该笔销售出库单已经收过款了！"});

        DM->AQRTemp->setRecNo(1);
        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        QStringList shown;
        QVERIFY(receive(m, "300", &shown));
        QCOMPARE(shown, (QStringList{"SK202601200003", number, "张三", "总店", "1000.00", "200.00", "800.00", "800.00"}));
        QCOMPARE(w.messages.texts(),
                 (QStringList{"本次收款【300】元，剩余【500.00】元未收，是否确认？", "本次收款操作成功！"}));
        QCOMPARE(m.CurrentNumber(), number);
        QCOMPARE(m.DBGridEh1->CurrentViewRow(), 1);
        QCOMPARE(m.DBGridEh1->FooterText(8), QStringLiteral("￥500.00"));
        QCOMPARE(DM->AQRTemp2->Value(0, "xsid").toString(), number);
        VERIFY_BOOKS();

        w.messages.clear();
        w.messages.answers << Mb::IdYes;
        QVERIFY(receive(m, "500"));
        QCOMPARE(DM->AQRTemp->FieldByName("fkfs").toString(), PayInFull);
        QCOMPARE(TestWorld::scalar("select ysje || '/' || ys || '/' || wsje from khysyf").toString(),
                 QStringLiteral("1020.0/1020.0/0.0"));
        w.messages.clear();
        QVERIFY(!receive(m, "1"));
        QCOMPARE(w.messages.texts(), QStringList{"该笔销售出库单已经收过款了！"});

        int rows = 0;
        QString sum;
        QVERIFY(whileModal<Tfrmxsck_sk_history>([&] { m.TBtnHistory->click(); }, [&](Tfrmxsck_sk_history& h) {
            const auto* grid = h.findChild<TDBGrid*>("DBGridEh1");
            rows = grid->RowCount();
            sum = grid->FooterText(3);
            h.close();
        }));
        QCOMPARE(rows, 3);
        QCOMPARE(sum, QStringLiteral("￥1000.00"));
        VERIFY_BOOKS();
    }

    // A sale the books hold more of than its own rows cannot be deleted: the
    // reason, and nothing changes.
    void deleteRefused_data()
    {
        QTest::addColumn<QString>("story");
        QTest::addColumn<QString>("text");   // %1 the sale, %2 the later one
        QTest::newRow("a saved return names the sale")
            << "return saved" << "销售出库单【%1】已办理销售退货（退货单【TS202601200001】），不能删除！";
        QTest::newRow("a return being entered names the sale")
            << "return entered" << "销售出库单【%1】正在办理销售退货（退货单【TS202601200001】），不能删除！";
        QTest::newRow("a sold phone in stock again") << "phone back" << "串号：A02已重新入库，销售出库单【%1】不能删除！";
        QTest::newRow("a sold phone sold again")
            << "phone resold" << "串号：A02已在销售出库单【%2】中再次售出，销售出库单【%1】不能删除！";
    }
    void deleteRefused()
    {
        QFETCH(QString, story);
        QFETCH(QString, text);
        TestWorld w;
        w.login();
        seed();
        const QString number = sell({line(kPhone, "1200", 1, "A01", "供A"), line(kPhone, "1200", 1, "A02", "供A")},
                                    {.mode = PayOnAccount});
        QString later;
        if (story.startsWith("return"))
            TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, sl, ch, xsid, tsrq) "
                            "values ('TS202601200001', 'TS202601200001PC', ?, ?, ?, 1, 'A02', ?, ?)",
                            {kPhone.spmc, kPhone.xhgg, kPhone.ys, number,
                             story == "return saved" ? QStringLiteral("2026-01-20") : QString("")});
        if (story.startsWith("phone")) {
            stockIn(QStringLiteral("供B"), QStringLiteral("分店"), {line(kPhone, "900", 1, "A02")});
            if (story == "phone resold")
                later = sell({line(kPhone, "1300", 1, "A02", "供B")}, {.warehouse = "分店"});
        }
        const QString before = books();
        Tfrmxsck_manage m;
        m.FormShow();
        DM->AQRTemp->setRecNo(DM->AQRTemp->RecordCount() - 1);
        QCOMPARE(m.CurrentNumber(), number);
        w.messages.answers << Mb::IdYes;
        m.TBtnDelete->click();
        QCOMPARE(w.messages.texts().last(), text.arg(number, later));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(books(), before);
        QCOMPARE(m.CurrentNumber(), number);
        TestWorld::exec("delete from xsthinfo");   // the seeded return was never a whole one
        VERIFY_BOOKS();
    }

    // Five years of a busy shop add up to hundreds of millions: the list's sums
    // print whole, not cut at the left.
    void listTotalsPrintWhole()
    {
        TestWorld w;
        w.login();
        TestWorld::exec("insert into xsd (xsid, kh, xsrq, fkfs, jsr, czy, ysje, ys, wsje) values "
                        "('XS202601190001', '长沙市龙腾网络科技有限公司（批发客户，月结）', '2026-01-19', '挂帐', "
                        "'欧阳新员工', '系统管理员', 392253205.07, 368310627.21, 23942577.86), "
                        "('XS202601190002', '何志强', '2026-01-19', '现付', '李四', '系统管理员', 300000000, 300000000, 0)");
        Tfrmxsck_manage m;
        m.FormShow();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        Report::setPreviewHandler([&](Report& r) { QVERIFY(r.toPdf(pdf)); });
        m.PrintAllAction->trigger();
        const QString text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("692253205.07"), QStringLiteral("668310627.21"),
                                 QStringLiteral("23942577.86"), QStringLiteral("欧阳新员工"), QStringLiteral("系统管理员"),
                                 QStringLiteral("2026-01-19")})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));
    }
};

QTEST_MAIN(TestSalesManager)
#include "tst_salesmanager.moc"
