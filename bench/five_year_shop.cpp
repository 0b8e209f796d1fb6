// Builds the five-year shop into its cache (when missing), prints its figures
// and checks the books' invariants on a copy, timed: the check must finish
// within a minute (the program exits with 1 when the books are out of balance
// or the check took longer):
//     ./build/bench/five_year_shop [scale]
#include "CheckBooks.h"
#include "FiveYearShop.h"
#include "Sql.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kTargetSeconds = 60;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const double scale = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 1.0;
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("%s\n", qPrintable(f.text()));
        QElapsedTimer t;
        t.start();
        const QStringList broken = CheckBooks();
        const double seconds = t.elapsed() / 1000.0;
        std::printf("books checked in %.1f s (target: within %d s): %s\n", seconds, kTargetSeconds,
                    broken.isEmpty() ? "sound" : qPrintable(broken.join(QLatin1Char('\n'))));
        delete DM;
        return broken.isEmpty() && seconds <= kTargetSeconds ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
