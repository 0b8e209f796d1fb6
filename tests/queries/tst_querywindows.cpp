// The query windows as the user works them: the goods purchase and sales
// queries with their modes, searches, refusals, reprints and printed lists; the
// staff documents with their lines and printed list; a ranking with its number
// box and filter dialog.
#include "GridPrinter.h"
#include "QueryShop.h"
#include "Report.h"
#include "SubsystemStart.h"
#include "TDBGrid.h"
#include "Tfrmkhxs_index.h"
#include "Tfrmkhxs_index_search.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmsprkinfo_search.h"
#include "Tfrmsprkinfo_search_1.h"
#include "Tfrmspxs_index.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmygxs_bill_info.h"
#include "yldata.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// Reads the text each row displays in the named field's column, top row to bottom, so comparisons
// see the formatted text, such as "￥4000.00", rather than raw values.
QStringList column(const TDBGrid* g, const QString& field)
{
    QStringList out;
    for (int r = 0; r < g->RowCount(); ++r)
        out << g->DisplayText(r, g->columnOfField(field));
    return out;
}

// The report the window would preview: its template, some memos and its lines.
struct SeenReport {
    QString templateName, hj, number;
    QStringList lines;     // spmc|sl
    // The constructor installs a static preview handler that captures this, so the object must
    // outlive any preview it should record; the destructor clears the handler so no later preview
    // writes into a destroyed object.
    SeenReport()
    {
        Report::setPreviewHandler([this](Report& r) {
            templateName = r.reportTemplate().name;
            hj = r.memoText("Meo_Hj");
            number = r.memoText("Meo_Thdh") + r.memoText("Meo_Tsdh");
            const QAbstractItemModel* m = r.lines();
            // The null check on m means a report with no line model leaves lines empty.
            for (int i = 0; m && i < m->rowCount(); ++i) {
                QString spmc, sl;
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QString h = m->headerData(c, Qt::Horizontal).toString();
                    // Columns are matched by header name: a goods list gives spmc and sl, a
                    // document list djh and ysje. The same object therefore records both kinds,
                    // e.g. "TS202601120001|-25" from PrintAllClick.
                    if (h == "spmc" || h == "djh")
                        spmc = m->data(m->index(i, c)).toString();
                    if (h == "sl" || h == "ysje")
                        sl = m->data(m->index(i, c)).toString();
                }
                // The handler only appends and never clears, so a test that previews twice must
                // clear lines between the two previews.
                lines << spmc + u'|' + sl;
            }
        });
    }
    ~SeenReport() { Report::setPreviewHandler({}); }
};
}

class TestQueryWindows : public QObject {
    Q_OBJECT
private slots:
    // initTestCase runs once before the first test function, so what it installs serves all five
    // tests.
    void initTestCase() { InstallReprintKinds(); }
    void purchaseQueryModesSearchesAndReprint()
    {
        TestWorld w;
        QueryShop::open(w);
        Tfrmsprkinfo win;
        win.show();
        // Rdo1 is the detail mode: DBGridEh1 shows and DBGridEh2 is hidden. The djlx footer shows
        // the row count, 4, while the zje footer shows a sum.
        QVERIFY(win.Rdo1->isChecked());
        QVERIFY(win.DBGridEh1->isVisible() && !win.DBGridEh2->isVisible());
        QCOMPARE(win.DBGridEh1->RowCount(), 4);
        QCOMPARE(win.DBGridEh1->FooterText(win.DBGridEh1->columnOfField("zje")), QStringLiteral("￥7100.00"));
        QCOMPARE(win.DBGridEh1->FooterText(win.DBGridEh1->columnOfField("djlx")), QStringLiteral("4"));

        // A detail search: part of a serial with the dates ticked.
        {
            Tfrmsprkinfo_search d(&win);
            // These are the dialog's defaults: detail option, dates unticked, DTP1 on 2026-01-13,
            // and two suppliers to choose from.
            QVERIFY(d.Opt1->isChecked() && !d.Check1->isChecked());
            QCOMPARE(d.DTP1->date(), QDate(2026, 1, 13));
            QCOMPARE(d.Cmbghs->count(), 2);
            // The serial has spaces on both sides and is only part of the number, yet the search
            // is expected to find the one return TH202601080001.
            d.Edtch->setText(" 000000012 ");
            d.Check1->setChecked(true);
            d.DTP1->setDate(QDate(2026, 1, 6));
            d.SearchBtnClick();
            // The dialog is scoped so it is destroyed before the grid is read. Its accepted search
            // has already narrowed win's detail grid.
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(column(win.DBGridEh1, "djh"), (QStringList{"TH202601080001"}));

        // Summary: the refusals, then back to the detail as it was.
        win.Rdo2->click();
        // The summary grid has one row per goods, here 3, before its own search narrows it to
        // Mate's ￥4000.00.
        QVERIFY(win.DBGridEh2->isVisible() && !win.DBGridEh1->isVisible());
        QCOMPARE(column(win.DBGridEh2, "sl").size(), 3);
        {
            Tfrmsprkinfo_search_1 d(&win);
            d.Edtspmc->setText("Mate");
            d.SearchBtnClick();
        }
        QCOMPARE(column(win.DBGridEh2, "zje"), (QStringList{"￥4000.00"}));
        // In summary mode both buttons refuse, each with its own message. The messages pile up in
        // w.messages in the order the buttons were pressed.
        win.TBtnChinfoClick();
        win.TBtnDJinfoClick();
        QCOMPARE(w.messages.texts(), (QStringList{"汇总显示下不能查看串号！", "汇总显示下不能查看详单！"}));
        // Going back to detail keeps the earlier detail search, so only the one return is listed.
        win.Rdo1->click();
        QCOMPARE(win.DBGridEh1->RowCount(), 1);

        // A double click on the return's line reprints the return.
        SeenReport seen;
        // A real double click through the viewport on row 0's centre runs the grid's own
        // double-click handling, which reprints that line's document.
        const QRect cell = win.DBGridEh1->visualRect(win.DBGridEh1->model()->index(0, 0));
        QTest::mouseDClick(win.DBGridEh1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(seen.templateName, QStringLiteral("cgth"));
        QCOMPARE(seen.number, QStringLiteral("TH202601080001"));
        // hj carries the total written out in words. The line's quantity is -1 because the
        // document is a return.
        QCOMPARE(seen.hj, QStringLiteral("肆仟元整"));
        QCOMPARE(seen.lines, (QStringList{"Mate60|-1"}));

        // Refresh lists everything again; an empty list has nothing to reprint.
        win.TBtnRefreshClick();
        // Refresh drops the search and lists all 4 rows again.
        QCOMPARE(win.DBGridEh1->RowCount(), 4);
        VERIFY_BOOKS();
        // With the journal emptied and the list refreshed, the detail button refuses. messages is
        // cleared first so lastText and the title belong to this refusal.
        TestWorld::exec("delete from spzhd");   // an empty journal
        win.TBtnRefreshClick();
        w.messages.clear();
        win.TBtnDJinfoClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("采购明细中没有数据！"));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("提醒"));
    }

    void salesQueryPrintsTheShownList()
    {
        TestWorld w;
        QueryShop::open(w);
        Tfrmxsspinfo win;
        win.show();
        QCOMPARE(win.DBGridEh1->FooterText(win.DBGridEh1->columnOfField("lr")), QStringLiteral("￥1515.00"));
        QString header;
        int rows = 0;
        // The hook records the page header and the row count of the grid being printed. It is
        // reset right after, so later prints preview normally.
        GridPrinter::setPreviewHook([&](const GridPrinter& p) { header = p.PageHeader; rows = p.grid()->RowCount(); });
        // Rdo2 is clicked before printing, so the summary grid (3 rows) is what prints, and its lr
        // footer matches the detail total of ￥1515.00.
        win.Rdo2->click();
        win.TBtnPrintClick();
        GridPrinter::setPreviewHook({});
        QCOMPARE(header, QStringLiteral("商品销售汇总情况一览"));
        QCOMPARE(rows, 3);
        QCOMPARE(win.DBGridEh2->FooterText(win.DBGridEh2->columnOfField("lr")), QStringLiteral("￥1515.00"));
        VERIFY_BOOKS();
        TestWorld::exec("delete from spzhd");   // an empty journal leaves nothing to export
        // Refresh before export so the window reloads the emptied journal.
        win.TBtnRefreshClick();
        win.TBtnExportClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("销售汇总表格内没有要导出的数据！"));
    }

    void staffDocumentsWithTheirLines()
    {
        TestWorld w;
        QueryShop::open(w);
        // The sale without lines is taken away again before VERIFY_BOOKS at the end.
        QueryShop::saleWithoutLines();
        Tfrmygxs_bill_info win;
        win.show();
        QCOMPARE(column(win.DBGridEh1, "djh"),
                 (QStringList{"XS202601100001", "XS202601150001", "XS202601160001", "TS202601120001"}));
        // The footer sums ysje over the four documents: 5050 + 3500 + 200 - 25 = 8725.
        QCOMPARE(win.DBGridEh1->FooterText(win.DBGridEh1->columnOfField("ysje")), QStringLiteral("￥8725.00"));
        // The first document's saved lines, without another computer's draft.
        QCOMPARE(column(win.DBGridEh2, "spmc"), (QStringList{"Mate60", "数据线"}));
        // Moving AQRTemp's current record changes which document's lines DBGridEh2 shows. This one
        // has none, so the grid is empty and ViewSerials refuses.
        DM->AQRTemp->setRecNo(2);
        QCOMPARE(win.DBGridEh2->RowCount(), 0);
        win.ViewSerials();
        QCOMPARE(w.messages.lastText(), QStringLiteral("没有要查看串号的商品资料！"));

        // The document at record 3 prints alone with the xsth template, and its single line is one
        // 数据线.
        DM->AQRTemp->setRecNo(3);
        SeenReport seen;
        win.PrintOneClick();
        QCOMPARE(seen.templateName, QStringLiteral("xsth"));
        QCOMPARE(seen.hj, QStringLiteral("贰拾伍元整"));
        QCOMPARE(seen.lines, (QStringList{"数据线|1"}));

        // The printed list runs over the rows as the grid orders them.
        win.DBGridEh1->SortByColumnTitle(win.DBGridEh1->columnOfField("ysje"));
        // The handler appends, so lines are cleared before the list print. Sorted by ysje, the
        // print runs -25, 200, 3500, 5050, which is the grid's order, not the query's.
        seen.lines.clear();
        win.PrintAllClick();
        QCOMPARE(seen.templateName, QStringLiteral("ygxs_bill_info"));
        QCOMPARE(seen.lines, (QStringList{"TS202601120001|-25", "XS202601160001|200", "XS202601150001|3500",
                                          "XS202601100001|5050"}));
        QueryShop::takeSaleWithoutLinesAway();
        VERIFY_BOOKS();
    }

    void rankingNumberBoxAndFilter()
    {
        TestWorld w;
        // In the margin, a return row's zje counts against the total. For 刘备: lr is 1000 - 400 =
        // 600, zje is 5000 - 2000 = 3000, so mll is 20.00. 孙尚香 is 900 / 10800 = 8.33.
        const char* sql =
            "insert into ygz_tc_info (rq, chck, jsr, spmc, sl, dj, zje, kh, lr) values "
            "('2026-01-15','总店','张三','Mate60',5,1000,5000,'刘备',1000),"
            "('2026-01-16','总店','张三','Mate60',-2,1000,2000,'刘备',-400),"
            "('2026-01-17','分店','李四','小米14',2,1200,2400,'孙权',400),"
            "('2025-06-01','分店','李四','小米14',9,1200,10800,'孙尚香',900)";
        TestWorld::exec(QString::fromUtf8(sql));
        Tfrmkhxs_index win;
        win.show();
        QCOMPARE(win.EdtIndex->text(), QStringLiteral("10"));
        // Customers are ranked by net amount, highest first: 10800, 3000, 2400.
        QCOMPARE(column(win.DBGridEh1, "kh"), (QStringList{"孙尚香", "刘备", "孙权"}));
        QCOMPARE(column(win.DBGridEh1, "mll"), (QStringList{"8.33", "20.00", "16.67"}));

        win.EdtIndex->clear();
        // Only the digit survives typing "a2-.", and Return applies a top 2.
        QTest::keyClicks(win.EdtIndex, "a2-.");
        QCOMPARE(win.EdtIndex->text(), QStringLiteral("2"));
        QTest::keyClick(win.EdtIndex, Qt::Key_Return);
        QCOMPARE(column(win.DBGridEh1, "kh"), (QStringList{"孙尚香", "刘备"}));

        // An empty box and "00" are both refused with their own messages, and the two-row list
        // stays as it was.
        const QList<QPair<QString, QString>> refusals{{"", "请输入要排行的值！"}, {"00", "输入的排行数值不能为0！"}};
        for (const auto& [text, message] : refusals) {
            win.EdtIndex->setText(text);
            win.BtnSearchClick();
            QCOMPARE(w.messages.lastText(), message);
        }
        QCOMPARE(win.DBGridEh1->RowCount(), 2);
        // Leaving the box empty or at 0 puts 10 back, and EdtIndexExit returns true.
        for (const QString& text : {QString(), QStringLiteral("0")}) {
            win.EdtIndex->setText(text);
            QVERIFY(win.EdtIndexExit());
            QCOMPARE(win.EdtIndex->text(), QStringLiteral("10"));
        }

        // The filter: this week, one warehouse, part of a name; the top ten whatever the box says.
        win.EdtIndex->setText("1");
        Tfrmkhxs_index_search d(&win);
        // The filter dialog starts on 2026-01-13 with no warehouse. Saving with dates alone drops
        // the 2025 row, which leaves 刘备 and 孙权.
        QCOMPARE(d.DTP1->date(), QDate(2026, 1, 13));
        QCOMPARE(d.Cmbchck->currentIndex(), -1);
        d.BtnSaveClick();
        QCOMPARE(column(win.DBGridEh1, "kh"), (QStringList{"刘备", "孙权"}));
        // 分店 with "孙" would match 孙尚香 too, but that row is dated 2025, so only 孙权 remains. Refresh
        // then drops the filter and shows 3 customers.
        d.Cmbchck->setCurrentIndex(d.Cmbchck->findText("分店"));
        d.Edtkhmc->setText("孙");
        d.BtnSaveClick();
        QCOMPARE(column(win.DBGridEh1, "kh"), (QStringList{"孙权"}));
        win.TBtnRefreshClick();
        QCOMPARE(win.DBGridEh1->RowCount(), 3);
    }

    // Sold below the list price and partly returned: the ranking's amount is
    // what the customers were charged, net of the return, the amount its profit
    // and margin were worked out from; the footer adds up the column.
    void rankingAmountIsWhatWasCharged()
    {
        TestWorld w;
        const char* sql =
            "insert into ygz_tc_info (rq, chck, jsr, spmc, sl, dj, zje, kh, lr) values "
            "('2026-01-15','总店','张三','Mate60',2,1000,1900,'刘备',300),"
            "('2026-01-16','总店','张三','Mate60',-1,1000,950,'刘备',-150),"
            "('2026-01-17','分店','李四','小米14',3,1200,3500,'孙权',500)";
        TestWorld::exec(QString::fromUtf8(sql));
        Tfrmspxs_index goods;
        goods.show();
        const TDBGrid* g = goods.DBGridEh1;
        // The goods amount is what was charged net of the return. Mate60 is 1900 - 950 = 950 and
        // its profit 300 - 150 = 150, so the footer is 3500 + 950 = 4450.
        QCOMPARE(column(g, "spmc"), (QStringList{"小米14", "Mate60"}));
        QCOMPARE(column(g, "zje"), (QStringList{"￥3500.00", "￥950.00"}));
        QCOMPARE(column(g, "lr"), (QStringList{"￥500.00", "￥150.00"}));
        QCOMPARE(g->FooterText(g->columnOfField("zje")), QStringLiteral("￥4450.00"));
        goods.close();

        Tfrmkhxs_index customers;
        customers.show();
        QCOMPARE(column(customers.DBGridEh1, "kh"), (QStringList{"孙权", "刘备"}));
        // Margins come from the charged amounts: 孙权 is 500 / 3500 = 14.29 and 刘备 is 150 / 950 =
        // 15.79.
        QCOMPARE(column(customers.DBGridEh1, "mll"), (QStringList{"14.29", "15.79"}));
    }
};

QTEST_MAIN(TestQueryWindows)
#include "tst_querywindows.moc"
