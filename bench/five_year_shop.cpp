// Builds the five-year shop into its cache (when missing), prints its figures
// and checks the books' invariants on a copy:
//     ./build/bench/five_year_shop [scale]
#include "CheckBooks.h"
#include "FiveYearShop.h"
#include "Sql.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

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
        std::printf("books checked in %.1f s: %s\n", t.elapsed() / 1000.0,
                    broken.isEmpty() ? "sound" : qPrintable(broken.join(QLatin1Char('\n'))));
        delete DM;
        return broken.isEmpty() ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
