// 销售出库单管理 on the sales tests' shop: receipts through the customer receipt
// dialog, deleting a sale with the reversal of everything its save wrote (its own
// rows included) or refusing it, searching and printing. The clock says 2026-01-20.
#include "DocumentNumbers.h"
#include "Report.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmxsck_manage_search.h"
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

namespace {
struct Sale {
    QDate date = kDay;
    QString mode = QStringLiteral("现付");
    const char* partial = "0";
    QString customer = QStringLiteral("张三"), warehouse = QStringLiteral("总店");
    QString type = QStringLiteral("零售"), handler = QStringLiteral("王五"), note;
};

QString sell(const QList<DocumentLine>& lines, const Sale& s = {})
{
    SalesDocument d;
    d.number = NextDocumentNumber("XS", "xsd", "xsid", s.date);
    d.receiptNumber = NextDocumentNumber("SK", "khyskinfo", "skid", s.date);
    d.date = s.date;
    d.customer = s.customer;
    d.warehouse = s.warehouse;
    d.handler = s.handler;
    d.mode = s.mode;
    d.type = s.type;
    d.partial = MoneyValue(s.partial);
    d.note = s.note;
    for (const DocumentLine& l : lines)
        SalesSave::AddUnsavedLine(d.number, l);
    return SalesSave::Save(d).number;
}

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

QStringList listed(const TDocumentManager& m)
{
    QStringList out;
    for (int r = 0; r < m.DBGridEh1->RowCount(); ++r)
        out << m.DBGridEh1->DisplayText(r, 0);
    return out;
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

    // Rights are read at each use.
    void rightsCheckedAtEachUse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("granted");   // what the button says once the right is there
        QTest::newRow("receipt") << "TBtnShouKuan" << "xsgl_xsckmanage_shoukuan" << "该笔销售出库单已经收过款了！";
        QTest::newRow("delete") << "TBtnDelete" << "xsgl_xsckmanage_delete"
                                << "如删除本销售出库单，将会一并删除与本单据相关联的收款记录，";
    }
    void rightsCheckedAtEachUse()
    {
        QFETCH(QString, button);
        QFETCH(QString, right);
        QFETCH(QString, granted);
        TestWorld w;
        TestWorld::exec("insert into operator (czy, pass) values ('张三', '')");
        w.login(QStringLiteral("张三"));
        seed();
        sell({line(kCase, "20", 1, {}, "供A")});
        Tfrmxsck_manage m;
        m.FormShow();
        auto* b = m.findChild<QToolButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec(QStringLiteral("update operator set %1 = 1 where czy = '张三'").arg(right));
        w.messages.clear();
        w.messages.answers << Mb::IdNo;
        b->click();
        QVERIFY(w.messages.lastText().startsWith(granted));
        QCOMPARE(TestWorld::count("xsd"), qint64(1));
    }

    // The criteria of 查询, each sale listed once.
    void searchCriteria_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");   // 1, 2, 3: the three sales
        QTest::newRow("goods name, fuzzy, two lines of one sale") << "商品名称" << false << "Mate60"
                                                                  << QStringList{"3", "1"};
        QTest::newRow("goods name, exact") << "商品名称" << true << "华为Mate60" << QStringList{"3", "1"};
        QTest::newRow("goods name, fuzzy, nothing typed") << "商品名称" << false << "" << QStringList{"3", "2", "1"};
        QTest::newRow("goods name, exact, nothing typed") << "商品名称" << true << "" << QStringList{};
        QTest::newRow("colour, exact") << "颜色" << true << "透明" << QStringList{"2", "1"};
        QTest::newRow("number, fuzzy") << "销售单号" << false << "0113" << QStringList{"2"};
        QTest::newRow("customer, exact") << "客户名称" << true << "李氏通讯" << QStringList{"2"};
        QTest::newRow("warehouse, fuzzy") << "出货仓库" << false << "分" << QStringList{"2"};
        QTest::newRow("dates, both ends included") << "销售日期" << false << "2026-01-10..2026-01-13"
                                                   << QStringList{"2", "1"};
        QTest::newRow("payment mode") << "付款方式" << false << "挂帐" << QStringList{"1"};
        QTest::newRow("sales type") << "销售类型" << true << "批发" << QStringList{"2"};
        QTest::newRow("staff, exact") << "经手人" << true << "李四" << QStringList{"2"};
        QTest::newRow("note, % and _ typed are plain text") << "备注" << false << "%_" << QStringList{"1"};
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
        seed();
        TestWorld::exec("insert into khxx (khmc, pyjm) values ('李氏通讯', 'LSTX')");
        stockIn(QStringLiteral("供A"), QStringLiteral("分店"), {line(kCase, "8", 5)});
        const QStringList numbers{
            sell({line(kPhone, "1200", 1, "A01", "供A"), line(kPhone, "1200", 1, "A02", "供A"),
                  line(kCase, "20", 2, {}, "供A")},
                 {.date = QDate(2026, 1, 10), .mode = PayOnAccount, .note = "50%_off"}),
            sell({line(kCase, "15", 3, {}, "供A")},
                 {.date = QDate(2026, 1, 13), .customer = "李氏通讯", .warehouse = "分店", .type = "批发",
                  .handler = "李四", .note = "5_0"}),
            sell({line(kPhone, "1250", 1, "B01", "供B")}, {.date = QDate(2026, 1, 14), .note = "o'clock"})};
        Tfrmxsck_manage m;
        m.FormShow();
        Tfrmxsck_manage_search d(&m);
        QCOMPARE(d.TiaoJianCmb->count(), 12);
        (exact ? d.Opt2 : d.Opt1)->setChecked(true);
        d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText(criterion));
        if (d.DTP1->isVisibleTo(&d)) {
            d.DTP1->setDate(QDate::fromString(value.section("..", 0, 0), Qt::ISODate));
            d.DTP2->setDate(QDate::fromString(value.section("..", 1, 1), Qt::ISODate));
        } else if (d.ListBox->isVisibleTo(&d)) {
            QCOMPARE(d.ListBox->objectName(), QStringLiteral("Cmbdownlist"));
            QVERIFY2(d.ListBox->findText(value) >= 0 || criterion == "出货仓库", qPrintable(value));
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

    // Printing to PDF: the sale with its total in capitals, its amounts and the
    // sales agreement when the settings ask for it; the list with its count.
    void printed()
    {
        TestWorld w;
        w.login();
        seed();
        TestWorld::exec("update baseset set IsPrintSell = 1, Sellxyinfo = '手机自售出之日起七日内包退'");
        const QString number = sell({line(kPhone, "1200", 1, "A01", "供A"), line(kCase, "20", 10, {}, "供A")},
                                    {.mode = PayOnAccount, .partial = "500", .type = "批发"});
        Tfrmxsck_manage m;
        m.FormShow();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        QString name;
        Report::setPreviewHandler([&](Report& r) {
            name = r.documentName();
            QVERIFY(r.toPdf(pdf));
        });

        m.PrintOneAction->trigger();
        QCOMPARE(name, QStringLiteral("销售出库单 ") + number);
        QString text = pdfText(pdf);
        for (const QString& s : {number, QStringLiteral("砚澜通讯器材店"), QStringLiteral("壹仟肆佰元整"),
                                 QStringLiteral("张三"), QStringLiteral("批发"), QStringLiteral("900.00"),
                                 QStringLiteral("手机自售出之日起七日内包退")})
            QVERIFY2(text.contains(s), qPrintable(s + " not in:\n" + text));

        m.PrintAllAction->trigger();
        QCOMPARE(name, QStringLiteral("销售出库单据总表"));
        text = pdfText(pdf);
        for (const QString& s : {QStringLiteral("销售出库单据总表"), number, QStringLiteral("单据总数：1")})
            QVERIFY2(text.contains(s.normalized(QString::NormalizationForm_KC)), qPrintable(s + " not in:\n" + text));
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
