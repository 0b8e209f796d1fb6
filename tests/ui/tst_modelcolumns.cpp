// On a shop's screen of 1366×768, the windows a clerk reads models in show the
// model ("ALN-AL00 12+512G 雅川青") whole, and the staff list its last column:
// a window opens as wide as its columns need, as far as the screen allows.
#include "CheckBooks.h"
#include "SalesSave.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmcgrk.h"
#include "Tfrmspxs_index.h"
#include "Tfrmviewch_history.h"
#include "Tfrmxsck.h"
#include "Tfrmxssp_select.h"
#include "Tfrmygxx.h"
#include "share.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each goods key carries a model string long enough to overflow a narrow column; kSerial is the
// phone that is both stocked and sold, and it is what the serial history window searches for.
const GoodsKey kMate{QStringLiteral("华为Mate60 Pro"), QStringLiteral("ALN-AL00 12+512G 雅川青"), QStringLiteral("雅川青")};
const GoodsKey kMix{QStringLiteral("小米14 Ultra"), QStringLiteral("24030PN60C 16+1TB 龙晶蓝"), QStringLiteral("龙晶蓝")};
const QString kSupplier = QStringLiteral("深圳市华强北通讯器材批发有限公司");
const QString kSerial = QStringLiteral("860001000000011");

// Passes straight through to ShopBuilder::Line; serials and supplier default to empty, so a
// stock-in line can leave out the supplier that sale lines name.
DocumentLine line(const GoodsKey& g, const QString& price, qint64 qty, const QString& serials = {},
                  const QString& supplier = {})
{
    return ShopBuilder::Line(g, price, qty, serials, supplier);
}

// Two phones with long models in stock at 总店, one of them sold, its sale
// counted for the ranking; a document of each kind being entered.
void seed()
{
    for (const GoodsKey& g : {kMate, kMix})
        ShopBuilder::Goods(g);
    ShopBuilder::Suppliers({kSupplier});
    ShopBuilder::Customers({QStringLiteral("张三")});
    ShopBuilder::Warehouses({QStringLiteral("总店")});
    ShopBuilder::Staff({QStringLiteral("李四")});
    // The Mate line has quantity 2 with two serials joined by "\r\n", one serial per unit; the Mix
    // line has one serial for one unit.
    ShopBuilder::StockIn({line(kMate, "5999", 2, kSerial + "\r\n860001000000012"), line(kMix, "6499", 1, "860001000000013")},
                         {.partner = kSupplier});
    ShopBuilder::Sale({line(kMate, "6999", 1, kSerial, kSupplier)}, {.partner = QStringLiteral("张三")});
    // These unsaved lines give the sale and stock-in windows rows to show while they are being
    // entered. The sale uses the Mix serial that is still in stock, and the stock-in adds a new
    // Mate serial.
    SalesSave::AddUnsavedLine(QStringLiteral("XS202601200002"), line(kMix, "7299", 1, "860001000000013", kSupplier));
    StockInSave::AddUnsavedLine(QStringLiteral("RK202601200002"), line(kMate, "5999", 1, "860001000000014"));
}

// The grid's column of that title shows every value of the rows in sight whole,
// and lies within the grid: nothing to scroll to.
void verifyWhole(const TDBGrid* g, const QString& title)
{
    // A linear search by title. If no column has that title, c ends equal to the column count, and
    // the next check fails with the title as its message.
    int c = 0;
    while (c < g->Columns().size() && g->Columns()[c].Title != title)
        ++c;
    QVERIFY2(c < g->Columns().size(), qPrintable(title));
    QVERIFY(g->RowCount() > 0);
    // This is the horizontal focus frame margin plus one pixel, counted on both sides. With a
    // metric of 2 it is 2*(2+1) = 6 px, which comes off the column width before the text is
    // measured.
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    // Fractional advances are used so that rounding cannot hide a text that overflows by less than
    // a pixel.
    const QFontMetricsF fm(g->font());
    for (int r = 0; r < g->RowCount(); ++r)
        QVERIFY2(g->columnWidth(c) - margin >= fm.horizontalAdvance(g->DisplayText(r, c)),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(g->DisplayText(r, c)).arg(g->columnWidth(c))));
    // The header title must fit as well as the cell values.
    QVERIFY(g->columnWidth(c) >= g->horizontalHeader()->sectionSizeHint(c));
    // The column must start at or right of the viewport's left edge and end within its width, so
    // no horizontal scrolling is needed to read it.
    QVERIFY(g->columnViewportPosition(c) >= 0);
    QVERIFY2(g->columnViewportPosition(c) + g->columnWidth(c) <= g->viewport()->width(),
             qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(title).arg(g->columnViewportPosition(c) + g->columnWidth(c))
                            .arg(g->viewport()->width())));
}

// Processing events after exposure lets any resize done on showing take effect before the frame is
// checked against the available screen area.
void showOnScreen(QWidget* w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
}
}

class TestModelColumns : public QObject {
    Q_OBJECT
private slots:
    // The other tests only mean something at this size, which main sets up before QApplication
    // exists.
    void theScreenIsTheShops() { QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768)); }

    void modelsShowWhole_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* w : {"sales selection", "sale", "stock-in", "serial history", "goods ranking"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void modelsShowWhole()
    {
        QFETCH(QString, window);
        TestWorld w;
        // Each data row seeds its own TestWorld, so the windows of one row cannot see documents
        // opened in another.
        seed();
        const QString model = QStringLiteral("型号规格");
        if (window == "sales selection") {
            // The selection window lists the stock of the warehouse named in this global, so it
            // must be set before the window is constructed.
            SalesWarehouse = QStringLiteral("总店");
            Tfrmxssp_select d(false);
            showOnScreen(&d);
            verifyWhole(d.DBGridEh1, model);
        } else if (window == "sale") {
            Tfrmxsck d;
            showOnScreen(&d);
            verifyWhole(d.DBGridEh1, model);
        } else if (window == "stock-in") {
            Tfrmcgrk d;
            showOnScreen(&d);
            verifyWhole(d.DBGridEh1, model);
        } else if (window == "serial history") {
            Tfrmviewch_history d;
            showOnScreen(&d);
            // The grid stays empty until a search runs. Filling it can widen the window, so the
            // window's fit on screen is checked again after the search.
            d.EdtCh->setText(kSerial);
            d.BtnSearchClick();
            QCoreApplication::processEvents();
            QVERIFY(d.screen()->availableGeometry().contains(d.frameGeometry()));
            verifyWhole(d.DBGridEh1, model);
        } else {
            Tfrmspxs_index d;
            showOnScreen(&d);
            verifyWhole(d.DBGridEh1, model);
        }
        // This runs after the window has gone out of scope at the end of its branch.
        VERIFY_BOOKS();
    }

    void staffListShowsItsLastColumn()
    {
        TestWorld w;
        ShopBuilder::Staff({QStringLiteral("李四"), QStringLiteral("欧阳明月")});
        // The update has no where clause, so it gives every staff row the same long address and
        // other values. This pushes the last column far to the right, and it must still fit inside
        // the viewport.
        TestWorld::exec("update ygxx set sfzh = '440304199001011234', zw = '店长', lxdh = '13800138000', "
                        "zz = '广东省深圳市福田区华强北路赛格广场二十八楼', rzrq = '2024-03-01', jbgz = 4500, btgz = 800");
        Tfrmygxx win;
        showOnScreen(&win);
        verifyWhole(win.DBGridEh1, QStringLiteral("补贴工资"));
    }
};

int main(int argc, char** argv)
{
    // The temporary directory lives until main returns. UseShopScreen has to succeed before
    // QApplication is created, and the test exits with 1 if it fails.
    QTemporaryDir dir;
    if (!UseShopScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestModelColumns t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_modelcolumns.moc"
