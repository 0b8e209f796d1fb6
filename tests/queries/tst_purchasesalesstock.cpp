// 商品进销存综合查询 on goods worked out by hand: only saved lines count (a line
// still being entered, or left behind by a window never completed, is neither
// bought nor sold), returns are shown as the documents hold them, goods without
// stock rows are not listed, and a search narrows the goods without changing a
// figure.
#include "MessageService.h"
#include "PurchaseSalesStockSummary.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmspjxczhinfo.h"
#include "Tfrmspjxczhinfo_search.h"
#include "yldata.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
// The order of these names is the order of every expected figure list below and of the values
// `figures` collects.
const QStringList kFigures{"kcsl", "kccb", "jhsl", "jhzje", "thsl", "thzje", "xssl", "xszje", "tssl", "tszje", "xslr"};

// Stock 20 at cost 8 gives 160.0. Purchased 20 for 160 comes from the RK2 line, sold 4 for 100
// from XS1, and profit 68 from the commission row of XS1.
const QList<QVariant> kCharger{20, 160.0, 20, 160.0, 0, 0, 4, 100.0, 0, 0, 68.0};
// Stock 5 × cost 980 gives 4900. Purchases are RK1 + RK2, 3 + 4 = 7 for 3000 + 3800. The dateless
// lines RK3, TH2, XS2 and TS2 are left out. Profit is 900 − 300 = 600.
const QList<QVariant> kPhone{5, 4900.0, 7, 6800.0, 1, 1000.0, 3, 3900.0, 1, 1300.0, 600.0};
// A goods item with stock rows and stock 0 is still listed, with all figures zero. 旧款 has a kcxx
// row and the line RK4 but no sprkinfo row, and it is expected to be absent.
const QList<QVariant> kFilm{0, 0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

void build()
{
    // Phone has two stock-in rows in two warehouses, 2 + 3, which matches its kcxx total of 5.
    TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, rksl, ck, ghs) values "
                    "('诺基亚N73', 'N73', '黑', 2, '主仓', '华强通讯'), ('诺基亚N73', 'N73', '黑', 3, '二仓', '博远数码'), "
                    "('充电器', 'C1', '白', 20, '主仓', '华强通讯'), ('贴膜', 'T1', '透明', 0, '主仓', '华强通讯')");
    TestWorld::exec("insert into kcxx (pp, xh, ys, kcsl, cbj) values ('诺基亚N73', 'N73', '黑', 5, 980), "
                    "('充电器', 'C1', '白', 20, 8), ('贴膜', 'T1', '透明', 0, 2), ('旧款', 'O1', '灰', 0, 100)");
    // Lines of saved documents carry their date; a draft line has none yet.
    TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, sl, zje, rkrq) values "
                    "('RK1', 'RK1PC', '诺基亚N73', 'N73', '黑', 3, 3000, '2026-01-01'), "
                    "('RK2', 'RK2PC', '诺基亚N73', 'N73', '黑', 4, 3800, '2026-01-02'), "
                    "('RK3', 'RK3PC', '诺基亚N73', 'N73', '黑', 9, 9000, ''), "
                    "('RK2', 'RK2PC', '充电器', 'C1', '白', 20, 160, '2026-01-02'), "
                    "('RK4', 'RK4PC', '旧款', 'O1', '灰', 1, 100, '2025-01-02')");
    // TH2 has an empty date, so its 5 units must not reach thsl.
    TestWorld::exec("insert into thinfo (thid, thid_bak, spmc, xhgg, ys, sl, zje, thrq) values "
                    "('TH1', 'TH1PC', '诺基亚N73', 'N73', '黑', 1, 1000, '2026-01-03'), "
                    "('TH2', 'TH2PC', '诺基亚N73', 'N73', '黑', 5, 5000, '')");
    // XS2 is dateless and stays out of the sold 3.
    TestWorld::exec("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, sl, zje, xsrq) values "
                    "('XS1', 'XS1PC', '诺基亚N73', 'N73', '黑', 3, 3900, '2026-01-04'), "
                    "('XS2', 'XS2PC', '诺基亚N73', 'N73', '黑', 2, 2600, ''), "
                    "('XS1', 'XS1PC', '充电器', 'C1', '白', 4, 100, '2026-01-04')");
    TestWorld::exec("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, sl, zje, tsrq) values "
                    "('TS1', 'TS1PC', '诺基亚N73', 'N73', '黑', 1, 1300, '2026-01-05'), "
                    "('TS2', 'TS2PC', '诺基亚N73', 'N73', '黑', 1, 1300, '')");
    // Profit rows are tied to documents through dh. TS1's row has sl −1 and lr −300, which nets
    // the phone's profit to 600.
    TestWorld::exec("insert into ygz_tc_info (spmc, xhgg, ys, sl, zje, lr, dh) values "
                    "('诺基亚N73', 'N73', '黑', 3, 3900, 900, 'XS1'), ('诺基亚N73', 'N73', '黑', -1, 1300, -300, 'TS1'), "
                    "('充电器', 'C1', '白', 4, 100, 68, 'XS1')");
}

// Keys each result row by goods name and collects the values of kFigures. QMap sorts its keys, so
// keys() follows string order and not the query's. A second row with the same name would replace
// the first.
QMap<QString, QList<QVariant>> figures(const QueryStatement& s)
{
    QMap<QString, QList<QVariant>> out;
    QSqlQuery q = Sql::exec(s.sql, s.params);
    while (q.next()) {
        QList<QVariant> v;
        for (const QString& f : kFigures)
            v << q.value(f);
        out.insert(q.value("spmc").toString(), v);
    }
    return out;
}
}

class TestPurchaseSalesStock : public QObject {
    Q_OBJECT
private slots:
    void everyGoodsItemWithStockRows()
    {
        TestWorld w;
        build();
        // Statement() without a search gives the whole summary.
        const auto all = figures(PurchaseSalesStockSummary::Statement());
        // The keys are in QString order by code point: 充 (U+5145) < 诺 (U+8BFA) < 贴 (U+8D34).
        QCOMPARE(all.keys(), (QStringList{"充电器", "诺基亚N73", "贴膜"}));
        QCOMPARE(all.value("诺基亚N73"), kPhone);
        QCOMPARE(all.value("充电器"), kCharger);
        QCOMPARE(all.value("贴膜"), kFilm);
    }

    void searchNarrowsTheGoods_data()
    {
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("nothing filled in") << "" << "" << false << QStringList{"充电器", "诺基亚N73", "贴膜"};
        QTest::newRow("colour alone, exact") << "" << "黑" << true << QStringList{"诺基亚N73"};
        // An exact colour must equal the whole stored colour, so "透" does not match 透明.
        QTest::newRow("colour exact is the whole colour") << "" << "透" << true << QStringList{};
        QTest::newRow("part of a name") << "N7" << "" << false << QStringList{"诺基亚N73"};
        // As a LIKE wildcard, _ would let "N_3" match N73. Nothing is expected.
        QTest::newRow("a typed _ is a plain character") << "N_3" << "" << false << QStringList{};
    }
    void searchNarrowsTheGoods()
    {
        QFETCH(QString, goods);
        QFETCH(QString, colour);
        QFETCH(bool, exact);
        QFETCH(QStringList, listed);
        TestWorld w;
        build();
        // The second field is left empty, and `exact` applies to the texts given.
        const PurchaseSalesStockSummary::Goods search{goods, QString(), colour, exact};
        const auto found = figures(PurchaseSalesStockSummary::Statement(&search));
        QCOMPARE(found.keys(), listed);
        // When the phone is listed, its figures must equal the unfiltered kPhone, so the search
        // narrows the goods without changing any sum.
        if (found.contains("诺基亚N73"))
            QCOMPARE(found.value("诺基亚N73"), kPhone);
    }

    // The window: the full summary at show, the search dialog's exact colour,
    // 刷新 back to every goods item, and the empty summary's messages.
    void window()
    {
        TestWorld w;
        w.login();
        Tfrmspjxczhinfo f;
        // Export is tried before build() adds any data, so the grid is empty and only the message
        // is checked.
        f.TBtnExportClick();
        QCOMPARE(w.messages.lastText(), QString("表格内没有要导出的商品进销存综合数据！"));
        f.TBtnPrintClick();
        QCOMPARE(w.messages.lastText(), QString("表格内没有要打印的数据！"));
        // The data is added after the window is created but before show(), and the three rows
        // appear. The summary is therefore read at show, not at construction.
        build();
        f.show();
        QCOMPARE(f.DBGridEh1->RowCount(), 3);
        // The jhsl footer is 20 + 7 + 0 = 27, the column total over the three goods items.
        QCOMPARE(f.DBGridEh1->FooterText(f.DBGridEh1->columnOfField("jhsl")), QString("27"));
        // The xslr footer is 68 + 600 + 0 = 668, shown with the ￥ sign and two decimals.
        QCOMPARE(f.DBGridEh1->FooterText(f.DBGridEh1->columnOfField("xslr")), QString("￥668.00"));
        // The timer is queued with zero delay before TBtnSearchClick, so it runs only when an
        // event loop processes it. By then it expects the search dialog to exist with Opt1
        // checked.
        QTimer::singleShot(0, [] {
            QVERIFY(frmspjxczhinfo_search);
            QVERIFY(frmspjxczhinfo_search->Opt1->isChecked());
            // Opt2 is chosen and colour 白 is searched. In build() only 充电器 has that colour, hence
            // one row.
            frmspjxczhinfo_search->Opt2->setChecked(true);
            frmspjxczhinfo_search->Cmbys->setEditText("白");
            frmspjxczhinfo_search->SearchBtn->click();
        });
        f.TBtnSearchClick();
        QCOMPARE(f.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQRTemp->FieldByName("spmc").toString(), QString("充电器"));
        // The refresh drops the search and shows all three goods items again.
        f.TBtnRefreshClick();
        QCOMPARE(f.DBGridEh1->RowCount(), 3);
    }
};

QTEST_MAIN(TestPurchaseSalesStock)
#include "tst_purchasesalesstock.moc"
