// The counter on the five-year shop (200,000 serials in stock):
//
//   scan      program: a serial typed into the POS screen's code entry and Enter,
//                      key events as the scanner sends them, until the event loop
//                      has painted its line in the grid and the new total.
//             bare:    the look-up query of that serial in the warehouse, by a
//                      plain prepared statement, its row read.
//             target:  within 1.5 times the bare query, and under 5 ms.
//   checkout  program: 确定 in the checkout dialog of a 3-line sale (no receipt
//                      device), from the click to the success message, the POS
//                      screen made ready for the next sale.
//             bare:    the rows that checkout writes in the books, by plain
//                      prepared statements in one transaction, and the sale's
//                      scratch lines deleted in the scratch database.
//             target:  within 2 times the bare writes.
// Which side runs first alternates from round to round. The program exits with
// 1 when a target is missed.
//     ./build/bench/bench_pos [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "DocumentMoney.h"
#include "DocumentNumbers.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "PosCheckout.h"
#include "PosLines.h"
#include "SalesCommission.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmxsck_pos.h"
#include "Tfrmxsck_pos_jz.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {
// Each round scans three serials into the POS screen and checks out that sale, and the bare
// checkout takes three more serials of its own, so a round uses six serials from the Bench list.
constexpr int kLines = 3;
// Passed to OpenBenchShop as the computer name, and appended to the sale number to form xsid_bak
// in the bare checkout's line rows.
const QString kComputer = QStringLiteral("POSPC");

struct Phone {
    PosStockRow row;
    QString dw;
};

// Hands out phone serials from one warehouse, each at most once. Scans and bare checkouts both
// draw from the same list. At six serials a round, the 2000-row cap allows at most 333 rounds
// before nextSerial throws.
class Bench {
public:
    // Keeping only IDs divisible by 37 picks every 37th serial row. With sl = 1 they are single
    // phones in stock, spread across the goods rather than bunched on one model.
    explicit Bench(const QString& warehouse) : warehouse_(warehouse)
    {
        // Phones of many goods, spread over the warehouse's stock.
        for (const QVariantList& r :
             Sql::rows(QStringLiteral("select s.ch from spch s where s.ck = ? and s.sl = 1 and s.ID % 37 = 0 "
                                      "order by s.ID limit 2000"),
                       {warehouse}))
            serials_ << r[0].toString();
    }
    QString nextSerial()
    {
        // Throws instead of wrapping around, so no serial is handed out twice.
        if (next_ >= serials_.size())
            throw DbError(QStringLiteral("the warehouse has too few phones for the rounds asked"));
        return serials_[next_++];
    }
    const QString& warehouse() const { return warehouse_; }

private:
    QString warehouse_;
    QStringList serials_;
    int next_ = 0;
};

// Counts the paints a widget receives.
class Paints : public QObject {
public:
    // The filter has no parent, so the widget must not outlive this object. In main both objects
    // are locals that are destroyed with the window still alive.
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint reach the widget, so counting never suppresses drawing.
        return false;
    }
};

// The serial typed key by key into the code entry and Enter, as the scanner
// sends them, then the event loop run until the grid and the total have been
// painted with the new line.
double scanProgram(Tfrmxsck_pos& w, const QString& serial, Paints& grid, Paints& total)
{
    // Taken before the keys so the check at the end can require exactly one new line.
    const int before = w.DBGridEh1->RowCount();
    // Focusing and flushing pending events before the clock starts keeps the focus change and its
    // repaint out of the measured time.
    w.Edtch->setFocus();
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    // One key event per character, then Return, the way a scanner types into the entry.
    QTest::keyClicks(w.Edtch, serial);
    QTest::keyClick(w.Edtch, Qt::Key_Return);
    // Snapshots taken after the keys. The loop then runs the event loop until both the grid
    // viewport and the total label have had at least one further paint.
    const int gridPaints = grid.count, totalPaints = total.count;
    while (grid.count == gridPaints || total.count == totalPaints) {
        // A five-second cap turns a scan that never paints into an error instead of a hang.
        if (t.elapsed() > 5000)
            throw DbError(QStringLiteral("the scan of %1 was not painted").arg(serial));
        QApplication::processEvents();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    // Checked after the clock stops. The line must be added and the entry left empty for the next
    // scan, or the round is an error.
    if (w.DBGridEh1->RowCount() != before + 1)
        throw DbError(QStringLiteral("the scan of %1 added no line").arg(serial));
    if (!w.Edtch->text().isEmpty())
        throw DbError(QStringLiteral("the code entry kept %1 after the scan").arg(w.Edtch->text()));
    return ms;
}

// q is prepared once in main and only bound and executed here, so preparation is not timed. All
// eight selected columns are read, and exactly one row must come back.
double scanBare(QSqlQuery& q, const QString& serial, const QString& warehouse)
{
    QElapsedTimer t;
    t.start();
    Run(q, {serial, warehouse});
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < 8; ++i)
            q.value(i);
        ++rows;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    if (rows != 1)
        throw DbError(QStringLiteral("the look-up of %1 found %2 rows").arg(serial).arg(rows));
    return ms;
}

double checkoutProgram(Tfrmxsck_pos& w, ScriptedMessages& messages, qint64& rows)
{
    // Cleared first so lastText reflects only this checkout's messages.
    messages.clear();
    // The dialog is built on the window's current sale and filled in before the clock starts. Only
    // the Button1 click is timed.
    auto dialog = std::make_unique<Tfrmxsck_pos_jz>(w.sale(), &w);
    dialog->CheckBox1->setChecked(false);
    // Paying exactly the amount PosCheckout::Due reports for the sale.
    dialog->Edtshishou->setText(PosCheckout::Due(w.number()).text());
    const qint64 before = TotalChanges();
    QElapsedTimer t;
    t.start();
    dialog->Button1->click();
    const double ms = t.nsecsElapsed() / 1e6;
    // Row count is the difference in the connection's total changes across the click.
    rows = TotalChanges() - before;
    if (messages.lastText() != QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"))
        throw DbError(QStringLiteral("the checkout did not save: ") + messages.texts().join(u" / "));
    return ms;
}

// The rows the checkout writes in the books, worked out beforehand.
double checkoutBare(Bench& bench, const QString& customer, const QString& handler, qint64& rows)
{
    const QDate today = FiveYearShop::Today();
    const QString number = NextDocumentNumber(QStringLiteral("XS"), QStringLiteral("xsd"), QStringLiteral("xsid"), today);
    const QString receipt = NextDocumentNumber(QStringLiteral("SK"), QStringLiteral("khyskinfo"), QStringLiteral("skid"), today);
    const QString date = DateText(today), month = date.left(7), op = CurrentOperator, w = bench.warehouse();
    // A fixed scratch-sale number. Its lines are deleted inside the timed transaction each round,
    // so reusing it is possible.
    const QString proposal = QStringLiteral("XS999999990001");
    struct L {
        PosStockRow p;
        QString dw;
        SalesCommission c;
    };
    QList<L> lines;
    Money total;
    for (int i = 0; i < kLines; ++i) {
        // The Bench query only returns serials with sl = 1 in this warehouse, so first() is
        // expected to find a row.
        const PosStockRow p = PosLines::FindSerial(bench.nextSerial(), w).first();
        PosLines::Add(proposal, p, true, handler, op);
        const QString dw = Sql::scalar(QStringLiteral("select dw from kcxx where pp = ? and xh = ? and ys = ?"),
                                       {p.goods.spmc, p.goods.xhgg, p.goods.ys}).toString();
        // Commission for one unit sold at the stock row's selling price p.sj.
        lines << L{p, dw, SalesCommission::Of(p.sj, 1, SalesCommission::Read(p.goods))};
        total += p.sj;
    }
    QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
    QSqlDatabase scratch = QSqlDatabase::database(Sql::Scratch, false);
    QSqlQuery serial = Prepare("delete from spch where ch = ? and spmc = ? and xhgg = ? and ys = ? and ck = ? and ghs = ?");
    QSqlQuery sold = Prepare("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) values (?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery stock = Prepare("update sprkinfo set rksl = rksl - ? where spmc = ? and xhgg = ? and ys = ? and ck = ? and ghs = ?");
    QSqlQuery goods = Prepare("update kcxx set kcsl = kcsl - ? where pp = ? and xh = ? and ys = ?");
    QSqlQuery commission = Prepare("insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, "
                                   "sjtcje, lrtcje, ztcje, lr, dh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery rest = Prepare("insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ch, chck, kh, ghs) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery journal = Prepare("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, jsr, czy, "
                                "ck, ghs, kh, ch) values ('xs','销售出库',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery line = Prepare("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, ghs, xsrq, jsr, "
                             "czy, chck, kh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery header = Prepare("insert into xsd (xsid, kh, chck, xsrq, fkfs, jsr, bz, czy, ysje, ys, wsje, xslx) "
                               "values (?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery record = Prepare("insert into khyskinfo (skid, skrq, kh, skje, jsr, czy, bz, xsid) values (?,?,?,?,?,?,?,?)");
    QSqlQuery ledger = Prepare("update khysyf set ysje = round(ysje + ?, 4), ys = round(ys + ?, 4), "
                               "wsje = round(wsje + ?, 4) where kh = ?");
    QSqlQuery counters = Prepare("update baseset set XS_Max = ?, SK_Max = ?");
    QSqlQuery scratchLines(scratch);
    scratchLines.prepare(QStringLiteral("delete from temp_xsinfo where xsid = ?"));

    const qint64 before = TotalChanges();
    QElapsedTimer t;
    t.start();
    // Both transactions are opened before any write. The main database commits before the scratch
    // database.
    if (!scratch.transaction() || !db.transaction())
        throw DbError(db.lastError().text());
    for (const L& l : lines) {
        const PosStockRow& p = l.p;
        // Per line: the serial leaves spch, a sold-serial row is added, and the warehouse and
        // goods stock each drop by one. Then the commission row, xsjl record, spzhd journal entry
        // and xsinfo line are written.
        Run(serial, {p.ch, p.goods.spmc, p.goods.xhgg, p.goods.ys, w, p.ghs});
        Run(sold, {number, p.goods.spmc, p.goods.xhgg, p.goods.ys, p.ch, date, customer, w, handler, p.sj.toVariant()});
        Run(stock, {1, p.goods.spmc, p.goods.xhgg, p.goods.ys, w, p.ghs});
        Run(goods, {1, p.goods.spmc, p.goods.xhgg, p.goods.ys});
        Run(commission, {month, date, w, handler, p.goods.spmc, p.goods.xhgg, p.goods.ys, 1, p.sj.toVariant(),
                         p.sj.toVariant(), customer, l.c.gdtcje.toVariant(), l.c.sjtcje.toVariant(),
                         l.c.lrtcje.toVariant(), l.c.ztcje.toVariant(), l.c.lr.toVariant(), number});
        Run(rest, {number, date, p.goods.spmc, p.goods.xhgg, p.goods.ys, l.dw, p.cd, p.sj.toVariant(), 1,
                   p.sj.toVariant(), handler, op, p.ch, w, customer, p.ghs});
        Run(journal, {number, date, p.goods.spmc, p.goods.xhgg, p.goods.ys, l.dw, p.cd, p.sj.toVariant(), 1,
                      p.sj.toVariant(), l.c.lr.toVariant(), handler, op, w, p.ghs, customer, p.ch});
        Run(line, {number, number + kComputer, p.goods.spmc, p.goods.xhgg, p.goods.ys, l.dw, p.cd, p.sj.toVariant(), 1,
                   p.sj.toVariant(), p.ch, p.ghs, date, handler, op, w, customer});
    }
    // Amount due and amount received are both the total and the outstanding amount is 0, matching
    // a sale paid in full.
    Run(header, {number, customer, w, date, PayInFull, handler, QStringLiteral(""), op, total.toVariant(), total.toVariant(), 0,
                 QStringLiteral("零售")});
    Run(record, {receipt, date, customer, total.toVariant(), handler, op, QStringLiteral(""), number});
    // Received and receivable both grow by the total with nothing outstanding, rounded to 4
    // decimals in SQL.
    Run(ledger, {total.toVariant(), total.toVariant(), 0, customer});
    // DocumentNumberDigits extracts the number part of each document number, and these become the
    // stored maxima.
    Run(counters, {DocumentNumberDigits(QStringLiteral("XS"), number), DocumentNumberDigits(QStringLiteral("SK"), receipt)});
    scratchLines.addBindValue(proposal);
    if (!scratchLines.exec() || !db.commit() || !scratch.commit())
        throw DbError(db.lastError().text());
    const double ms = t.nsecsElapsed() / 1e6;
    rows = TotalChanges() - before;
    return ms;
}
}

int main(int argc, char** argv)
{
    // Offscreen unless a platform is already set, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Default is 20 rounds. Any argument parsing below 1, including 0 or non-numeric text, becomes
    // 1.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    QTemporaryDir dir;
    int failed = 0;
    try {
        OpenBenchShop(dir.path(), scale, kComputer);
        std::printf("serials in stock: %lld\n", Sql::count(QStringLiteral("select count(*) from spch")));
        Bench bench(FiveYearShop::Warehouse(0));
        // The first customer by rowid. Both sides use the same customer, so their ledger updates
        // hit the same khysyf row.
        const QString customer = Sql::scalar(QStringLiteral("select kh from khysyf order by rowid limit 1")).toString();
        const QString handler = FiveYearShop::Staff(1);
        // Its eight columns are the ones scanBare reads.
        QSqlQuery lookUp = Prepare("select s.spmc, s.xhgg, s.ys, s.cd, s.sl, s.ch, s.ghs, k.sj from spch s join kcxx k "
                                   "on s.spmc = k.pp and s.xhgg = k.xh and s.ys = k.ys where s.ch = ? and s.ck = ?");
        auto window = std::make_unique<Tfrmxsck_pos>();
        Tfrmxsck_pos& w = *window;
        w.show();
        // Activating the window and flushing events lets the first timed scan start from a shown,
        // settled screen.
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        // The grid is watched through its viewport, where rows are painted. The total is watched
        // through its label.
        Paints gridPaints(w.DBGridEh1->viewport()), totalPaints(w.Lblzje);

        QList<double> scanP, scanB, outP, outB;
        qint64 programRows = 0, bareRows = 0;
        for (int r = 0; r < rounds; ++r) {
            // Set before each sale so the program's sale uses the same customer, warehouse and
            // handler as the bare side.
            w.Cmbkhmc->setEditText(customer);
            w.Cmbchck->setCurrentIndex(w.Cmbchck->findText(bench.warehouse()));
            w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText(handler));
            for (int i = 0; i < kLines; ++i) {
                const QString s = bench.nextSerial();
                // Keying on r + i flips the order on every scan and shifts it from round to round.
                if ((r + i) % 2 == 0) {
                    scanP << scanProgram(w, s, gridPaints, totalPaints);
                    scanB << scanBare(lookUp, s, bench.warehouse());
                } else {
                    scanB << scanBare(lookUp, s, bench.warehouse());
                    scanP << scanProgram(w, s, gridPaints, totalPaints);
                }
            }
            // Checkout order alternates once per round.
            if (r % 2 == 0) {
                outP << checkoutProgram(w, messages, programRows);
                outB << checkoutBare(bench, customer, handler, bareRows);
            } else {
                outB << checkoutBare(bench, customer, handler, bareRows);
                outP << checkoutProgram(w, messages, programRows);
            }
        }
        // Only the last round's counts are printed. They are not required to match, because the
        // program side writes extra rows, as the message explains.
        std::printf("%d rounds; a checkout writes %lld rows in the books (the bare side %lld: it writes each line "
                    "once, the save enters it and stamps it as saved)\n",
                    rounds, static_cast<long long>(programRows), static_cast<long long>(bareRows));
        PrintTimes("scan to its line on screen:", scanP);
        PrintTimes("bare look-up query:", scanB);
        const double scanRatio = Median(scanP) / Median(scanB);
        std::printf("ratio scan / look-up: %.2f (target: within 1.5; scan under 5 ms)\n", scanRatio);
        PrintTimes("checkout of 3 lines (确定 to message):", outP);
        PrintTimes("bare writes of the same rows:", outB);
        const double outRatio = Median(outP) / Median(outB);
        std::printf("ratio checkout / bare: %.2f (target: within 2)\n", outRatio);
        // True becomes 1, which main returns when any target is missed.
        failed = scanRatio > 1.5 || Median(scanP) >= 5.0 || outRatio > 2.0;
        window->hide();
        // The window is destroyed before DM is deleted.
        window.reset();
        delete DM;
        DM = nullptr;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        // Database errors exit with 2, apart from 1 for a missed target.
        return 2;
    }
    return failed;
}
