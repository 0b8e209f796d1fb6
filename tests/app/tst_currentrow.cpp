// The row a window's buttons act on is the row the clerk sees chosen. In every
// list of the main window's functions, over a shop of five years, a row is
// chosen with the mouse and stays chosen, highlighted and in sight: after a
// ctrl click on it, after a click on a column's title that sorts it out of the
// part in sight, and after a settlement (收款, 付款, 退款) that settles it in
// full in a list sorted by its mode; the settlement settles that row. A list
// read again by 刷新, or by 查询 with nothing entered, keeps the row chosen
// current, in sight and highlighted.
#include "../rebates/RebateShop.h"
#include "../repair/RepairShop.h"
#include "Clock.h"
#include "FiveYearShop.h"
#include "MainWindowLists.h"
#include "ManagerDriver.h"
#include "Payroll.h"
#include "PosLines.h"
#include "RebateDocumentSave.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDocumentManager.h"
#include "TManagerSearchDialog.h"
#include "TSearchDialog.h"
#include "TSettlementDialog.h"
#include "TestSupport.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
// The rows whose top the viewport shows: first and last.
std::pair<int, int> rowsInSight(const TDBGrid* g)
{
    const int first = g->rowAt(0);
    int last = g->rowAt(g->viewport()->height() - 1);
    if (last < 0)
        last = g->RowCount() - 1;
    return {first, last};
}

// The row the clerk sees chosen: the one highlighted row in sight, whole; -1
// when none is, or more than one.
int rowShownChosen(const TDBGrid* g)
{
    int shown = -1;
    const auto [first, last] = rowsInSight(g);
    for (int r = std::max(first, 0); r <= last && r >= 0; ++r) {
        if (!g->selectionModel()->isRowSelected(r))
            continue;
        const QRect cell = g->visualRect(g->model()->index(r, std::max(0, g->columnAt(0))));
        if (shown >= 0 || cell.top() < 0 || cell.bottom() >= g->viewport()->height())
            return -1;
        shown = r;
    }
    return shown;
}

// The row the dataset has as current, as the grid shows it (-1: none).
int currentRow(const TDBGrid* g)
{
    const int rec = g->DataSet()->RecNo();
    return rec < 0 ? -1 : g->ViewRow(rec);
}

void clickRow(TDBGrid* g, int row)
{
    const QRect cell = g->visualRect(g->model()->index(row, std::max(0, g->columnAt(0))));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(4, cell.center().y()));
}

void clickTitle(TDBGrid* g, int column)
{
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

bool onAccount(const TDBGrid* g, const TDocumentManager* m, int row)
{
    return TrimBlanks(g->DataSet()->Value(g->SourceRow(row), m->declaration().modeColumn).toString())
        == QStringLiteral("挂帐");
}

// The row as the grid shows it, every column's text.
QStringList rowTexts(const TDBGrid* g, int row)
{
    QStringList texts;
    for (int c = 0; c < g->Columns().size(); ++c)
        texts << g->DisplayText(row, c);
    return texts;
}

// What is wrong after the list was read again by `read` (named `how`): the
// row chosen before is not the current one where the list still holds it
// (held: where it must), or the current row is not shown chosen.
QStringList readAgainFaults(QDialog* d, TDBGrid* g, ScriptedMessages& messages, const QString& how, bool held,
                            const std::function<void()>& read)
{
    const int before = currentRow(g);
    if (before < 0)
        return {};
    const QStringList chosen = rowTexts(g, before);
    read();
    MainWindowLists::ReadAll(d);
    messages.clear();
    if (!g->DataSet()->Active() || g->RowCount() == 0)
        return held ? QStringList{how + ": the list is empty"} : QStringList();
    for (int r = 0; r < g->RowCount() && !held; ++r)
        held = rowTexts(g, r) == chosen;
    if (held && (currentRow(g) < 0 || rowTexts(g, currentRow(g)) != chosen))
        return {QStringLiteral("%1: the current row %2 is %3, not the chosen %4")
                    .arg(how)
                    .arg(currentRow(g))
                    .arg(currentRow(g) < 0 ? QString() : rowTexts(g, currentRow(g)).join(u' '), chosen.join(u' '))};
    if (rowShownChosen(g) != currentRow(g))
        return {QStringLiteral("%1: the current row %2 is not shown chosen").arg(how).arg(currentRow(g))};
    return {};
}

// The search dialog of the window's 查找 run with nothing entered, which
// lists every row (a typed criterion, fuzzy); false where the window has no
// such dialog.
bool searchForAll(QDialog* d)
{
    bool searched = false;
    for (QToolButton* b : d->findChildren<QToolButton*>()) {
        if (!b->objectName().startsWith(QLatin1String("TBtnSearch")) || !b->isVisible())
            continue;
        ManagerDriver::whileModal<QDialog>([&] { b->click(); }, [&](QDialog& s) {
            if (auto* m = qobject_cast<TManagerSearchDialog*>(&s)) {
                m->TiaoJianCmb->setCurrentIndex(0);
                m->Opt1->setChecked(true);
                if (m->SearchStrEdt->isVisible()) {
                    m->SearchStrEdt->clear();
                    m->SearchBtn->click();
                    searched = true;
                }
            } else if (auto* t = qobject_cast<TSearchDialog*>(&s); t && !t->TiaoJianCmb) {
                t->BtnSearch->click();
                searched = true;
            }
        });
        break;
    }
    return searched;
}

// The row a click chooses (the second in sight; where the list settles, the
// first document on account, brought into sight); -1 when there is none.
int rowToChoose(TDBGrid* g, const TDocumentManager* settles)
{
    if (!settles)
        return std::min(rowsInSight(g).first + 1, g->RowCount() - 1);
    for (int r = 0; r < g->RowCount(); ++r)
        if (onAccount(g, settles, r)) {
            g->scrollTo(g->model()->index(r, 0), QAbstractItemView::PositionAtTop);
            return r;
        }
    return -1;
}

// The number the settlement dialog opened by the window's 收款 (付款, 退款)
// shows, the dialog settling the amount given, or the whole of what is left
// when none is; empty when no dialog came.
QString settle(TDocumentManager* m, ScriptedMessages& messages, const QString& amount = {})
{
    QString number;
    messages.answers << Mb::IdYes;
    ManagerDriver::whileModal<TSettlementDialog>([&] { m->TBtnSettle->click(); }, [&](TSettlementDialog& d) {
        number = d.NumberLabel->text();
        if (!amount.isEmpty())
            d.AmountEdit->setText(amount);
        for (int i = 0; i < d.Cmbjsr->count() && d.Cmbjsr->currentText().isEmpty(); ++i)
            d.Cmbjsr->setCurrentIndex(i);
        d.Btnok->click();
    });
    messages.clear();
    return number;
}

// What the clerk would find wrong with one list of the window: the row chosen
// is not the one highlighted in sight after a ctrl click on it, after a sort
// that moves it out of the part in sight, after a settlement, or after 刷新.
// `sorted`: a title click did move the row out of sight.
QStringList chosenRowFaults(QDialog* d, TDBGrid* g, ScriptedMessages& messages, bool& sorted)
{
    QStringList faults;
    const QString name = g->objectName();
    auto* manager = qobject_cast<TDocumentManager*>(d);
    TDocumentManager* settles = manager && manager->TBtnSettle && g == manager->DBGridEh1 ? manager : nullptr;
    // Four rows in sight, so that a short list too has rows out of sight.
    g->setFixedHeight(g->height() - g->viewport()->height() + 4 * g->rowHeight(0));
    QTest::qWait(20);
    const int row = rowToChoose(g, settles);
    if (row < 0)
        return {name + ": no document on account to settle"};
    clickRow(g, row);
    MainWindowLists::ReadAll(d);
    const int record = g->DataSet()->RecNo();
    if (record != g->SourceRow(row) || rowShownChosen(g) != row)
        return {name + ": a click did not choose its row"};
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      QPoint(4, g->visualRect(g->model()->index(row, std::max(0, g->columnAt(0)))).center().y()));
    if (g->DataSet()->RecNo() != record || rowShownChosen(g) != row)
        faults << name + ": a ctrl click took the highlight off the chosen row";

    // A title click that takes the row out of the part in sight.
    sorted = false;
    for (int c = 0; c < g->Columns().size() && !sorted; ++c) {
        if (g->isColumnHidden(c) || g->columnViewportPosition(c) < 0
            || g->columnViewportPosition(c) + g->columnWidth(c) > g->viewport()->width())
            continue;
        for (int click = 0; click < 2 && !sorted; ++click) {
            const auto [first, last] = rowsInSight(g);
            clickTitle(g, c);
            MainWindowLists::ReadAll(d);
            const int now = g->ViewRow(record);
            sorted = now < first || now > last;
        }
    }
    if (!sorted)
        return faults;   // every order keeps it in sight: a short list
    const QString by = name + QStringLiteral(" sorted by ") + g->Columns()[g->SortColumn()].Title;
    if (g->DataSet()->RecNo() != record)
        return faults << by + ": the current row is another";
    if (rowShownChosen(g) != currentRow(g))
        return faults << QStringLiteral("%1: the current row %2 is not shown chosen (rows %3..%4 in sight)")
                             .arg(by)
                             .arg(currentRow(g))
                             .arg(rowsInSight(g).first)
                             .arg(rowsInSight(g).second);

    if (settles) {
        // The settlement settles the row shown chosen; settled in full, the
        // row moves among the settled ones of a list sorted by its mode, and
        // stays shown chosen.
        const int number = g->columnOfField(settles->declaration().key);
        const QString shown = g->DisplayText(rowShownChosen(g), number);
        const QString settled = settle(settles, messages, QStringLiteral("0.01"));
        if (settled != shown)
            return faults << by + ": settled " + settled + " with " + shown + " shown chosen";
        // The lists after this one share some of its documents: one on
        // account is left to them.
        int left = 0;
        for (int r = 0; r < g->RowCount(); ++r)
            left += onAccount(g, settles, r);
        const int mode = g->columnOfField(settles->declaration().modeColumn);
        if (left > 1) {
            g->scrollTo(g->model()->index(currentRow(g), mode));
            if (g->SortColumn() != mode)
                clickTitle(g, mode);
            settle(settles, messages);
            if (rowShownChosen(g) != currentRow(g) || g->DisplayText(currentRow(g), number) != shown)
                faults << name + " sorted by its mode: " + shown + " is not shown chosen once settled in full";
            if (g->DisplayText(currentRow(g), mode) == QStringLiteral("挂帐"))
                faults << name + ": " + shown + " was not settled in full";
        }
        faults << CheckBooks();
    }

    // Read again: the row chosen stays current, shown chosen. 刷新 reads the
    // same rows; 查询 with nothing entered lists them too (a criterion may
    // leave some out: where it leaves the chosen row out, another is shown
    // chosen); a window that lists only what is searched searches again.
    for (QToolButton* b : d->findChildren<QToolButton*>())
        if (b->objectName().startsWith(QLatin1String("TBtnRefresh")) && b->isVisible()) {
            faults << readAgainFaults(d, g, messages, by + QStringLiteral(" after 刷新"), true, [&] { b->click(); });
            break;
        }
    // Each 查询 with another row chosen, not the first row read.
    auto chooseAnother = [&] {
        const auto [first, last] = rowsInSight(g);
        for (int r = last; r >= std::max(first, 0); --r)
            if (g->SourceRow(r) != 0 && r != currentRow(g)) {
                clickRow(g, r);
                return;
            }
    };
    chooseAnother();
    faults << readAgainFaults(d, g, messages, by + QStringLiteral(" after 查询"), false, [&] { searchForAll(d); });
    for (QPushButton* b : d->findChildren<QPushButton*>(QStringLiteral("BtnSearch")))
        if (b->window() == d && b->isVisible()) {
            chooseAnother();
            faults << readAgainFaults(d, g, messages, by + QStringLiteral(" after 查询"), true, [&] { b->click(); });
        }
    return faults;
}
}

class TestCurrentRow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestWorld> world_;
    QList<std::pair<QString, QString>> windows_;   // menu item, window
    QString serialsOfOneGoods_;

private slots:
    void initTestCase()
    {
        world_ = std::make_unique<TestWorld>();
        FiveYearShop::Build(0.01);
        world_->login(FiveYearShop::Operator());
        // The shop's short lists made longer than the four rows in sight: the
        // colours, units and fault types; customers' price protections and
        // rebates, and sales returns, saved on account; documents, price
        // protections, rebates and a sales return of eight lines being entered
        // (accessories, which carry no serials) and eight phones on the
        // counter's sale; repair orders with a charge each; and a month's pay.
        for (int i = 1; i <= 8; ++i) {
            TestWorld::exec("insert into ys (ys) values (?)", {QStringLiteral("颜色%1").arg(i)});
            TestWorld::exec("insert into jldw (dwmc) values (?)", {QStringLiteral("单位%1").arg(i)});
            TestWorld::exec("insert into wxgzlx (gzmc) values (?)", {QStringLiteral("故障%1").arg(i)});
        }
        const QString supplier = FiveYearShop::Supplier(0), customer = FiveYearShop::Customer(0);
        const QString warehouse = FiveYearShop::Warehouse(0), handler = FiveYearShop::Staff(0);
        QList<DocumentLine> lines;
        QList<QPair<GoodsKey, qint64>> counts;
        for (int g = 0; lines.size() < 8; ++g)
            if (!FiveYearShop::IsPhone(g)) {
                lines << ShopBuilder::Line(FiveYearShop::Goods(g), QString::number(20 + g), 1 + g % 3, {}, supplier);
                counts << QPair{FiveYearShop::Goods(g), qint64(g % 4)};
            }
        // (saved before those being entered, which take the next numbers)
        for (RebateDocumentKind kind : {RebateDocumentKind::CustomerProtection, RebateDocumentKind::CustomerRebate})
            for (int n = 0; n < 4; ++n) {
                const RebateDocument d = RebateShop::document(kind, FiveYearShop::Customer(n), PayOnAccount);
                RebateShop::addLine(d, lines[n].goods, 1, QStringLiteral("10"), QStringLiteral("100"));
                RebateDocumentSave::Save(d);
            }
        const ShopBuilder::Doc in{.partner = supplier, .warehouse = warehouse, .handler = handler};
        ShopBuilder::StockInDraft(lines, in);
        ShopBuilder::PurchaseReturnDraft(lines, in);
        ShopBuilder::SaleDraft(lines, {.partner = customer, .warehouse = warehouse, .handler = handler});
        ShopBuilder::TransferDraft(warehouse, FiveYearShop::Warehouse(1), lines);
        ShopBuilder::StocktakeDraft(warehouse, counts);
        for (RebateDocumentKind kind : {RebateDocumentKind::SupplierProtection, RebateDocumentKind::CustomerProtection,
                                        RebateDocumentKind::SupplierRebate, RebateDocumentKind::CustomerRebate}) {
            const RebateDocument d =
                RebateShop::document(kind, RebateDocumentSave::IsSupplierSide(kind) ? supplier : customer);
            for (int i = 0; i < lines.size(); ++i)
                RebateShop::addLine(d, lines[i].goods, 1, QString::number(10 + i), QStringLiteral("100"));
        }
        // The returns take accessories back from the customer who bought most of them.
        const QString returning =
            Sql::scalar("select kh from xsjl where ch = '' and sl > 0 group by kh order by count(*) desc, kh limit 1")
                .toString();
        const QList<QVariantList> sold =
            Sql::rows("select ID, dj, chck from xsjl where ch = '' and sl > 0 and kh = ? order by ID limit 16", {returning});
        QCOMPARE(sold.size(), 16);
        for (int i = 0; i < 8; ++i)
            ShopBuilder::SalesReturn({{.record = sold[i][0].toLongLong(), .price = sold[i][1].toString(), .sl = 1}},
                                     {.partner = returning, .warehouse = sold[i][2].toString(), .handler = handler,
                                      .mode = PayOnAccount});
        QList<ShopBuilder::ReturnPick> picks;
        for (int i = 8; i < 16; ++i)
            picks << ShopBuilder::ReturnPick{.record = sold[i][0].toLongLong(), .price = sold[i][1].toString(), .sl = 1};
        ShopBuilder::SalesReturnDraft(picks, {.partner = returning, .warehouse = sold[8][2].toString(), .handler = handler});
        const QString counter = PosLines::OpenCounter(SalesSave::Frame().kind().proposedNumber(Clock::today()));
        for (const QVariantList& r : Sql::rows("select ch from spch where ck = ? order by ID limit 8", {warehouse}))
            QVERIFY(!PosLines::Add(counter, PosLines::FindSerial(r[0].toString(), warehouse).value(0), true, handler,
                                   FiveYearShop::Operator()));
        QCOMPARE(PosLines::Count(counter), 8);
        serialsOfOneGoods_ = Sql::scalar("select substr(ch, 1, 8) from spzhd where ch <> '' group by substr(ch, 1, 8) "
                                         "order by count(*) desc limit 1")
                                 .toString();
        for (int i = 0; i < 8; ++i)
            RepairShop::charge(RepairShop::takeIn(FiveYearShop::Customer(i), QString::number(100 + i)),
                               QString::number(300 - i));
        Payroll::Generate(Payroll::MonthKey(2026, 1));
        VERIFY_BOOKS();
        windows_ = MainWindowLists::Find(world_->messages);
        QVERIFY(windows_.size() > 40);
    }

    void cleanupTestCase() { world_.reset(); }

    // One row per window of the main window's functions that holds a list.
    void chosenRowStaysInSightThroughASort_data()
    {
        QTest::addColumn<QString>("item");
        for (const auto& [item, window] : windows_)
            QTest::newRow(qPrintable(item + " " + window)) << item;
    }
    void chosenRowStaysInSightThroughASort()
    {
        QFETCH(QString, item);
        QStringList faults;
        int sorted = 0;
        QVERIFY(MainWindowLists::Open(item, world_->messages, [&](QDialog* d) {
            // 手机串号综合查询 lists what is searched: the serials of one goods
            // item (their first eight digits), bought, moved and sold.
            if (auto* serial = d->findChild<QLineEdit*>(QStringLiteral("EdtCh"))) {
                serial->setText(serialsOfOneGoods_);
                d->findChild<QPushButton*>(QStringLiteral("BtnSearch"))->click();
                MainWindowLists::ReadAll(d);
            }
            for (TDBGrid* g : d->findChildren<TDBGrid*>()) {
                if (!g->isVisible() || !g->DataSet() || g->RowCount() < 2)
                    continue;
                bool moved = false;
                faults << chosenRowFaults(d, g, world_->messages, moved);
                sorted += moved;
            }
        }));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QVERIFY2(sorted > 0, "no list here is long enough to sort a row out of sight");
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    if (!UseShopScreen(dir))
        return 1;
    QApplication app(argc, argv);
    TestCurrentRow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_currentrow.moc"
