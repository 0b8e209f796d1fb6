// Every list and document grid of the program, opened from the main window's
// functions on a shop's screen of 1366×768 over a shop of five years with a
// phone of ￥9999999.99 among its goods, shows its figures whole: a figure
// column (money, quantities) is as wide as its widest value and its total, a
// list whose columns fit its grid keeps them clear of the scroll bar and does
// not scroll sideways, a list wider than its grid scrolls to each figure, and
// a document window shows its amounts without scrolling; beside long goods
// names a list keeps its amounts in sight and no cell with a value looks empty.
#include "FiveYearShop.h"
#include "MainWindowLists.h"
#include "DocumentNumbers.h"
#include "Payroll.h"
#include "RebateLines.h"
#include "RepairCharges.h"
#include "RepairIntake.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDocumentWindow.h"
#include "TQueryPage.h"
#include "TSearchDialog.h"
#include "TestSupport.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
const GoodsKey kMate{QStringLiteral("华为Mate60 Pro"), QStringLiteral("ALN-AL00 12+512G 雅川青"), QStringLiteral("雅川青")};
const GoodsKey kFold{QStringLiteral("荣耀Magic V2 折叠屏"), QStringLiteral("VER-AN10 16GB+512GB 绒黑色"), QStringLiteral("绒黑色")};
const GoodsKey kFlip{QStringLiteral("三星W24 Flip 心系天下"), QStringLiteral("SM-W7024 12GB+512GB 玄影黑 典藏版 全网通5G"),
                     QStringLiteral("玄影黑")};
const GoodsKey kCharger{QStringLiteral("倍思 Baseus 65W 三口 2C+1A 氮化镓快充充电器 兼容苹果华为小米三星笔记本 深空灰"),
                        QStringLiteral("BS-04011"), QStringLiteral("深空灰")};

// What a user would find cut in one grid as it stands: the figures of every
// row and the totals against their columns, the columns against the grid.
QStringList cutFigures(TDBGrid* g, bool document)
{
    QStringList cut;
    const QFontMetricsF fm(g->font());
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    const int room = g->viewport()->width();
    int least = 0;   // the columns at the least a grid may give them
    QList<int> figures;
    for (int c = 0; c < g->Columns().size(); ++c) {
        if (g->isColumnHidden(c))
            continue;
        const TColumnEh& col = g->Columns()[c];
        if (col.kind == TColumnEh::Text) {
            least += col.Width;
            continue;
        }
        figures << c;
        qreal widest = fm.horizontalAdvance(g->FooterText(c));
        QString widestText = g->FooterText(c);
        for (int r = 0; r < g->RowCount(); ++r) {
            const QString t = g->DisplayText(r, c);
            if (fm.horizontalAdvance(t) > widest) {
                widest = fm.horizontalAdvance(t);
                widestText = t;
            }
        }
        if (g->columnWidth(c) - margin < widest)
            cut << QStringLiteral("%1 \"%2\" in %3 px").arg(col.Title, widestText).arg(g->columnWidth(c));
        least += std::max({col.Width, int(std::ceil(widest)) + margin, g->horizontalHeader()->sectionSizeHint(c)});
    }
    const QScrollBar* bar = g->horizontalScrollBar();
    const bool scrolls = bar->isVisible() && bar->maximum() > 0;
    if (least <= room && scrolls)
        cut << QStringLiteral("scrolls sideways though its columns take %1 of %2 px").arg(least).arg(room);
    if (least <= room) {
        const int end = g->horizontalHeader()->length();
        if (end > room)
            cut << QStringLiteral("columns end at %1 px under the edge of %2").arg(end).arg(room);
    }
    for (int c : figures) {
        const QString title = g->Columns()[c].Title;
        if (document) {
            // The amounts of a document are read without scrolling.
            const int right = g->columnViewportPosition(c) + g->columnWidth(c);
            if (g->columnViewportPosition(c) < 0 || right > room)
                cut << QStringLiteral("%1 ends at %2 of %3 px").arg(title).arg(right).arg(room);
        } else if (g->RowCount() > 0) {
            // A list wider than its grid scrolls to every figure whole.
            g->scrollTo(g->model()->index(0, c));
            const int left = g->columnViewportPosition(c);
            if (left < 0 || left + g->columnWidth(c) > room)
                cut << QStringLiteral("%1 scrolls to %2..%3 of %4 px").arg(title).arg(left)
                           .arg(left + g->columnWidth(c)).arg(room);
            bar = g->horizontalScrollBar();
            const_cast<QScrollBar*>(bar)->setValue(0);
        }
    }
    return cut;
}

// The grids of a window in sight now, judged; "grids" counts those with
// figures, "rows" those of them with rows.
QStringList cutInSight(QWidget* w, const QString& state, int& grids, int& rows)
{
    QStringList cut;
    const bool document = qobject_cast<TDocumentWindow*>(w) != nullptr;
    for (TDBGrid* g : w->findChildren<TDBGrid*>()) {
        if (!g->isVisible())
            continue;
        bool figures = false;
        for (const TColumnEh& c : g->Columns())
            figures = figures || c.kind != TColumnEh::Text;
        if (!figures)
            continue;
        ++grids;
        if (g->RowCount() > 0)
            ++rows;
        for (const QString& c : cutFigures(g, document))
            cut << QStringLiteral("%1 %2 %3: %4").arg(state, g->objectName(), QString::number(g->RowCount()) + " rows", c);
    }
    return cut;
}

// The window's grids in every mode and on every tab.
QStringList cutEverywhere(QDialog* d, const QString& state, int& grids, int& rows)
{
    QStringList cut = cutInSight(d, state, grids, rows);
    for (TQueryPage* page : d->findChildren<TQueryPage*>()) {
        if (!page->isVisible() || !page->Summary)
            continue;
        page->Summary->click();
        MainWindowLists::ReadAll(d);
        cut << cutInSight(d, state + " " + page->Summary->text(), grids, rows);
        page->Detail->click();
        MainWindowLists::ReadAll(d);
    }
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
        for (int i = 1; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            MainWindowLists::ReadAll(d);
            cut << cutInSight(d, state + " " + tabs->tabText(i), grids, rows);
        }
        tabs->setCurrentIndex(0);
    }
    return cut;
}

// The cells in sight that hold a value and show nothing, as the grid paints
// them: each cell wholly in sight, and each figure's cell at the right edge
// with room for a mark.
QStringList emptyCells(TDBGrid* g)
{
    QStringList empty;
    const QImage shot = g->viewport()->grab().toImage();
    const int room = std::min(g->viewport()->width(), shot.width());
    const int first = std::max(0, g->rowAt(0));
    const int last = g->rowAt(g->viewport()->height() - 1) < 0 ? g->RowCount() - 1 : g->rowAt(g->viewport()->height() - 1);
    const int mark = g->fontMetrics().horizontalAdvance(u'#') + 8;
    for (int c = 0; c < g->Columns().size(); ++c) {
        const int left = g->columnViewportPosition(c);
        if (g->isColumnHidden(c) || left < 0 || left >= room)
            continue;
        const int right = std::min(left + g->columnWidth(c), room);
        if (right - left < (g->Columns()[c].kind == TColumnEh::Text ? g->columnWidth(c) : mark))
            continue;
        for (int r = first; r <= last; ++r) {
            const int top = g->rowViewportPosition(r);
            if (g->DisplayText(r, c).trimmed().isEmpty() || top + g->rowHeight(r) > shot.height())
                continue;
            // The cell's background beside its text, against the pixels of its text.
            const int background = qGray(shot.pixel(left + 1, top + 1));
            bool ink = false;
            for (int x = left + 1; x < right - 1 && !ink; ++x)
                for (int y = top + 1; y < top + g->rowHeight(r) - 1 && !ink; ++y)
                    ink = std::abs(qGray(shot.pixel(x, y)) - background) > 96;
            if (!ink)
                empty << QStringLiteral("%1 \"%2\" in row %3 shows nothing").arg(g->Columns()[c].Title, g->DisplayText(r, c)).arg(r + 1);
        }
    }
    return empty;
}
}

// The figure columns of a list out of sight as it stands, and its cells that
// show nothing; the figure given must be among the rows in sight.
QStringList outOfSight(TDBGrid* g, const QString& state, const QString& figure)
{
    QStringList out;
    const int room = g->viewport()->width();
    if (g->horizontalScrollBar()->value() != 0)
        out << QStringLiteral("%1: scrolled sideways").arg(state);
    bool found = figure.isEmpty();
    for (int c = 0; c < g->Columns().size(); ++c) {
        for (int r = std::max(0, g->rowAt(0)); r <= g->rowAt(g->viewport()->height() - 1); ++r)
            found = found || g->DisplayText(r, c) == figure;
        if (g->Columns()[c].kind == TColumnEh::Text || g->isColumnHidden(c))
            continue;
        const int left = g->columnViewportPosition(c), right = left + g->columnWidth(c);
        if (left < 0 || right > room)
            out << QStringLiteral("%1: %2 at %3..%4 of %5 px").arg(state, g->Columns()[c].Title).arg(left).arg(right).arg(room);
    }
    if (!found)
        out << QStringLiteral("%1: no %2 in sight").arg(state, figure);
    for (const QString& e : emptyCells(g))
        out << state + ": " + e;
    return out;
}

class TestGridFigures : public QObject {
    Q_OBJECT
    std::unique_ptr<TestWorld> world_;
    QList<std::pair<QString, QString>> windows_;   // menu item, window

private slots:
    void initTestCase()
    {
        QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
        world_ = std::make_unique<TestWorld>();
        FiveYearShop::Build(0.01);
        world_->login(FiveYearShop::Operator());
        // The dearest phone the books take, bought and sold through the
        // program's own saves, and 40 staff with their allowance.
        const QString supplier = FiveYearShop::Supplier(0), warehouse = FiveYearShop::Warehouse(0);
        const QString handler = FiveYearShop::Staff(0), customer = FiveYearShop::Customer(0);
        for (const GoodsKey& g : {kMate, kFold, kFlip, kCharger})
            ShopBuilder::Goods(g);
        TestWorld::exec("update kcxx set jj = 11299, sj = 12993, pfj = 12500 where pp = ?", {kFold.spmc});
        const ShopBuilder::Doc in{.partner = supplier, .warehouse = warehouse, .handler = handler, .mode = QStringLiteral("挂帐")};
        ShopBuilder::StockIn({ShopBuilder::Line(kMate, "9999999.99", 2, "860001000000011\r\n860001000000012"),
                              ShopBuilder::Line(kFold, "15000", 3, "860001000000021\r\n860001000000022\r\n860001000000023"),
                              ShopBuilder::Line(kFlip, "15999", 1, "860001000000031"),
                              ShopBuilder::Line(kCharger, "129", 5)},
                             in);
        const QString sale =
            ShopBuilder::Sale({ShopBuilder::Line(kMate, "9999999.99", 1, "860001000000011", supplier),
                               ShopBuilder::Line(kCharger, "199", 2, {}, supplier)},
                              {.partner = customer, .warehouse = warehouse, .handler = handler, .mode = QStringLiteral("挂帐")})
                .number;
        QStringList staff;
        for (int i = int(TestWorld::count("ygxx")); i < 40; ++i)
            staff << QStringLiteral("员工%1").arg(i + 1);
        ShopBuilder::Staff(staff);
        TestWorld::exec("update ygxx set zw = '店长', zz = '广东省深圳市福田区华强北路赛格广场二十八楼', jbgz = 4500, btgz = 300");
        // The main window's functions whose windows hold a list.
        windows_ = MainWindowLists::Find(world_->messages);
        QVERIFY(windows_.size() > 40);
        // Documents being entered: a phone of ￥15000.00 and the dearest.
        const QList<DocumentLine> lines{ShopBuilder::Line(kFold, "15000", 1, "860001000000022", supplier),
                                        ShopBuilder::Line(kFlip, "15999", 1, "860001000000031", supplier),
                                        ShopBuilder::Line(kMate, "9999999.99", 1, "860001000000012", supplier)};
        ShopBuilder::StockInDraft(lines, in);
        ShopBuilder::SaleDraft(lines, {.partner = customer, .warehouse = warehouse, .handler = handler});
        ShopBuilder::PurchaseReturnDraft(lines, {.partner = supplier, .warehouse = warehouse, .handler = handler});
        ShopBuilder::SalesReturnDraft({{ShopBuilder::SalesRecords(sale).value(0), "9999999.99", 1, "860001000000011"}},
                                      {.partner = customer, .warehouse = warehouse, .handler = handler});
        ShopBuilder::TransferDraft(warehouse, FiveYearShop::Warehouse(1), {lines[0], lines[1]});
        ShopBuilder::StocktakeDraft(warehouse, {{kFold, 2}, {kFlip, 1}});
        Payroll::Generate(Payroll::MonthKey(2026, 1));
        for (RebateDocumentKind kind : {RebateDocumentKind::SupplierProtection, RebateDocumentKind::CustomerProtection,
                                        RebateDocumentKind::SupplierRebate, RebateDocumentKind::CustomerRebate}) {
            const DocumentKind& k = RebateDocumentSave::Frame(kind).kind();
            RebateLine l{kMate, QStringLiteral("台"), {}, 1, MoneyValue("1500"), MoneyValue("1500"), MoneyValue("9999999.99")};
            RebateLines::AddLine(kind, NextDocumentNumber(k.prefix, k.header, k.key, ShopBuilder::kDay),
                                 RebateDocumentSave::IsSupplierSide(kind) ? supplier : customer, l);
        }
        // A phone taken in for repair, its charge.
        RepairIntakeOrder repair;
        repair.soldHere = false;
        repair.number = RepairIntake::ProposedNumber(ShopBuilder::kDay);
        repair.intakeDate = ShopBuilder::kDay;
        repair.intakeStaff = handler;
        repair.customer = customer;
        repair.goods = kFlip;
        repair.serial = QStringLiteral("860001000000099");
        repair.advance = MoneyValue("2000");
        repair.faults = QStringLiteral("外屏碎裂，");
        RepairCharge charge;
        charge.number = RepairIntake::Save(repair);
        charge.date = ShopBuilder::kDay;
        charge.fee = MoneyValue("3899");
        charge.repairer = handler;
        charge.item = QStringLiteral("更换内屏总成");
        charge.operatorName = FiveYearShop::Operator();
        RepairCharges::Add(charge);
        VERIFY_BOOKS();
    }

    void cleanupTestCase() { world_.reset(); }

    // One row per window of the main window's functions that holds a list.
    void figuresShowWhole_data()
    {
        QTest::addColumn<QString>("item");
        for (const auto& [item, window] : windows_)
            QTest::newRow(qPrintable(item + " " + window)) << item;
    }
    void figuresShowWhole()
    {
        QFETCH(QString, item);
        QStringList cut;
        int grids = 0, rows = 0;
        QVERIFY(MainWindowLists::Open(item, world_->messages, [&](QDialog* d) {
            cut << cutEverywhere(d, QStringLiteral("opened"), grids, rows);
            if (d->windowFlags() & Qt::WindowMaximizeButtonHint && d->minimumWidth() < d->maximumWidth()) {
                d->showMaximized();
                MainWindowLists::ReadAll(d);
                cut << cutEverywhere(d, QStringLiteral("maximized"), grids, rows);
            }
        }));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // Windows whose lists this shop leaves empty (a search to make first,
        // documents it has none of) are judged on their titles and totals.
        if (grids > 0 && rows == 0)
            qWarning("its lists of figures are empty here");
    }

    // The lists of 商品资料 and 员工销售业绩及提成 beside long goods names (a
    // charger's of 430 px among the shop's goods, at 11 a folding phone
    // wholesale at ￥12202.92; one of 470 px the search finds among the
    // sales): at opening, and read again, every figure is in sight without
    // scrolling, a long name gives up its width and shows whole as its
    // tooltip, and no cell with a value looks empty.
    void amountsInSightBesideLongNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("nameField");
        QTest::addColumn<QString>("figure");   // a figure among the rows in sight
        QTest::addColumn<QString>("search");   // the goods the list is then searched for
        QTest::newRow("商品资料") << QStringLiteral("frmspzl") << QStringLiteral("pp") << QStringLiteral("￥12202.92")
                              << QString();
        QTest::newRow("员工销售业绩及提成") << QStringLiteral("frmyggz_tc_info") << QStringLiteral("spmc") << QString()
                                    << kCharger.spmc;
    }
    void amountsInSightBesideLongNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, nameField);
        QFETCH(QString, figure);
        QFETCH(QString, search);
        QString item;
        for (const auto& [i, w] : windows_)
            if (w == window)
                item = i;
        QVERIFY(!item.isEmpty());
        QStringList out;
        QVERIFY(MainWindowLists::Open(item, world_->messages, [&](QDialog* d) {
            auto* g = d->findChild<TDBGrid*>(QStringLiteral("DBGridEh1"));
            QVERIFY(g);
            out << outOfSight(g, QStringLiteral("opened"), figure);
            if (!search.isEmpty()) {
                // 查找: the goods by its name.
                QTimer::singleShot(0, d, [&] {
                    QWidget* modal = QApplication::activeModalWidget();
                    auto* s = qobject_cast<TSearchDialog*>(modal);
                    if (!s) {
                        if (modal)
                            modal->close();
                        return;
                    }
                    s->TiaoJianCmb->setCurrentText(QStringLiteral("商品名称"));
                    s->SearchStrEdt->setText(search);
                    s->BtnSearch->click();
                });
                d->findChild<QToolButton*>(QStringLiteral("TBtnSearch"))->click();
                MainWindowLists::ReadAll(d);
                QCOMPARE(g->DisplayText(0, g->columnOfField(nameField)), search);
                out << outOfSight(g, QStringLiteral("searched"), QString());
            }
            // The longest name in sight, given up for the figures, shows whole as its tooltip.
            const int name = g->columnOfField(nameField);
            const QFontMetricsF fm(g->font());
            const int last = g->rowAt(g->viewport()->height() - 1) < 0 ? g->RowCount() - 1
                                                                        : g->rowAt(g->viewport()->height() - 1);
            int longest = 0;
            for (int r = std::max(0, g->rowAt(0)); r <= last; ++r)
                if (fm.horizontalAdvance(g->DisplayText(r, name)) > fm.horizontalAdvance(g->DisplayText(longest, name)))
                    longest = r;
            QVERIFY2(fm.horizontalAdvance(g->DisplayText(longest, name)) > 400, qPrintable(g->DisplayText(longest, name)));
            QCOMPARE(CellTooltip(g, longest, name), g->DisplayText(longest, name));
        }));
        QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!UseShopScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestGridFigures t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gridfigures.moc"

