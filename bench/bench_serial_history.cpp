// 手机串号综合查询 on the five-year shop against the bare select of exactly the
// same rows, from 查询 (the serial typed) until the rows are painted:
//
//   a phone sold         the whole serial of a phone bought and sold (its stock-in
//                        and its sale, and whatever else carried it)
//   a phone in stock     the whole serial of a phone still in stock
//   a phone moved        the whole serial of a phone a transfer moved
//   part of a serial     its last nine digits: the few phones that contain them
//   many phones          its last six digits, which the shop's numbering repeats
//                        in every goods item: thousands of lines
//
// The bare side runs the history's statement through a plain prepared query and
// reads every column of every row. For comparison it also prints the journal's
// scan without the index of its serial lines (the statement the window would
// run on the journal alone), which is not a target. Which side runs first
// alternates; medians. Target: within 1.5, and under 100 ms where the history
// is a few phones long (exit 1 otherwise).
//     ./build/bench/bench_serial_history [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "SerialHistory.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmviewch_history.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {
bool fine = true;

int readAll(const QString& sql, const QVariantList& params) { return int(BareRead(sql, params)); }

template <typename F>
double timed(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void measure(const char* what, int rounds, Tfrmviewch_history& w, const QString& typed, bool fewPhones = true)
{
    const BoundSql s = SerialHistory::Search(typed);
    const QString naive = QStringLiteral("select bj,djlx,djh,kdrq,ghs,kh,spmc,xhgg,ys,dw,cd,jsr from spzhd "
                                         "where ch like ? escape '\\'");
    const QVariantList like{u'%' + SearchFilter::escapeLike(typed) + u'%'};
    QList<double> program, bare, scan;
    int rows = 0;
    for (int r = 0; r < rounds; ++r) {
        w.EdtCh->setText(typed);
        int p = 0, b = 0;
        auto runProgram = [&] {
            program << timed([&] {
                w.BtnSearchClick();
                w.DBGridEh1->viewport()->repaint();
                p = w.DBGridEh1->RowCount();
            });
        };
        auto runBare = [&] { bare << timed([&] { b = readAll(s.sql, s.params); }); };
        if (r % 2 == 0) { runProgram(); runBare(); } else { runBare(); runProgram(); }
        if (p != b || p == 0)
            throw DbError(QStringLiteral("the program listed %1 rows, the bare side %2").arg(p).arg(b));
        rows = p;
        scan << timed([&] { readAll(naive, like); });
    }
    const double pm = Median(program), bm = Median(bare), ratio = pm / bm;
    const bool ok = ratio <= 1.5 && (!fewPhones || pm < 100);
    fine = fine && ok;
    std::printf("%-20s %6d rows   program %8.2f ms   bare %8.2f ms   ratio %5.2f%s   (journal scan %8.2f ms)\n", what,
                rows, pm, bm, ratio, ok ? "" : fewPhones ? "   (above the target: 1.5 and 100 ms)" : "   (above the target: 1.5)", Median(scan));
    std::fflush(stdout);
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, QStringLiteral("BENCHPC"));
        const QString sold = Sql::scalar(QStringLiteral("select ch from xsspinfo order by rowid limit 1 offset 1000")).toString();
        const QString inStock = Sql::scalar(QStringLiteral("select ch from spch order by ID limit 1 offset 1000")).toString();
        const QString moved = Sql::scalar(QStringLiteral("select ch from dbinfo where ch <> '' order by ID limit 1"))
                                  .toString()
                                  .section(QStringLiteral("\r\n"), 0, 0);
        if (sold.isEmpty() || inStock.isEmpty() || moved.isEmpty())
            throw DbError(QStringLiteral("the shop has no sold phone, none in stock or none moved"));
        std::printf("%d rounds per side; serials %s (sold), %s (in stock)\n\n", rounds, qPrintable(sold),
                    qPrintable(inStock));
        Tfrmviewch_history w;
        w.show();
        QCoreApplication::processEvents();
        measure("a phone sold", rounds, w, sold);
        measure("a phone in stock", rounds, w, inStock);
        measure("a phone moved", rounds, w, moved);
        measure("part of a serial", rounds, w, sold.right(9));
        measure("many phones", rounds, w, sold.right(6), false);
        w.close();
        for (const MessageRecord& m : messages.shown)
            std::printf("message: %s\n", qPrintable(m.text));
        delete DM;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
    return fine ? 0 : 1;
}
