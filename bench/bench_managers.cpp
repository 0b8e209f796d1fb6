// The stock-in, purchase-return, sales, transfer and stocktaking managers on
// the five-year shop (50,000 stock-ins, 2,000 returns, the sales of 300,000
// lines, 1,000 transfers and 240 stocktakings) against the bare SQL of exactly
// the same rows, read through SQLite's own API as the lists read them (every
// value). Each round runs every measure once on each side, which side first
// alternating; both sides must read the same number of rows.
//   open:        creating the window and showing it: the newest documents (the
//                list reads the others while it is idle) and the first one's lines;
//   first paint: in a fresh process (the main window shown as after the login),
//                from asking for the window until its list has painted rows
//                through the event loop, the time the user sees it; the bare
//                side in a fresh process too;
//   whole list:  the window opened and every document read;
//   goods name:  查询 with a goods name typed, until the documents found (every
//                one of them) and the first one's lines are in;
//   date range:  查询 on a month of documents, likewise;
//   lines:       another document chosen: its lines in the lower grid.
// The medians, their ratios and the absolute times are printed, and again as
// rows of the README's tables; the program exits with 1 when a measure the
// targets cover lies beyond 1.5 times the bare SQL or beyond 100 ms.
//     ./build/bench/bench_managers [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmcgrk_manage.h"
#include "Tfrmcgrk_manage_search.h"
#include "Tfrmcgth_manage.h"
#include "Tfrmcgth_manage_search.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmxsck_manage_search.h"
#include "Tfrmkcdb_manage.h"
#include "Tfrmkcdb_manage_search.h"
#include "Tfrmkcpdmanage.h"
#include "Tfrmkcpdmanage_search.h"
#include "TextUtil.h"
#include "TfrmMain.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
struct Kind {
    const char* name;
    QString header, key, lines, stamp, lineFields;
    std::function<TDocumentManager*()> window;
    std::function<TManagerSearchDialog*(TDocumentManager*)> search;
    QString dateCriterion;     // 入库日期 …, on the header's date column (the lines' stamp)
    QDate from, to;            // a month of its documents
};

// Reads every row of a statement (the first `limit`) as the program reads it (every value); returns the rows.
qint64 bare(const QString& sql, const QVariantList& values = {}, qint64 limit = -1)
{
    return BareRead(sql, values, limit);
}

const QList<Kind>& kinds()
{
    static const QList<Kind> k{
        {"stock-in manager", "rkd", "rkid", "rkinfo", "rkrq", "*", [] { return new Tfrmcgrk_manage; },
         [](TDocumentManager* m) { return new Tfrmcgrk_manage_search(m); }, QStringLiteral("入库日期"),
         QDate(2025, 6, 1), QDate(2025, 6, 30)},
        {"purchase-return manager", "thd", "thid", "thinfo", "thrq", "thid,spmc,xhgg,ys,dw,cd,dj,sl,zje,ch",
         [] { return new Tfrmcgth_manage; }, [](TDocumentManager* m) { return new Tfrmcgth_manage_search(m); },
         QStringLiteral("退货日期"), QDate(2025, 6, 1), QDate(2025, 6, 30)},
        {"sales manager", "xsd", "xsid", "xsinfo", "xsrq", "xsid,spmc,xhgg,ys,dw,cd,dj,sl,zje,ch",
         [] { return new Tfrmxsck_manage; }, [](TDocumentManager* m) { return new Tfrmxsck_manage_search(m); },
         QStringLiteral("销售日期"), QDate(2025, 6, 1), QDate(2025, 6, 30)},
        // transfers and stocktakings lie in the last three months
        {"transfer manager", "dbd", "dbid", "dbinfo", "dbrq", "dbid, spmc, xhgg, ys, dw, cd, sl, ch",
         [] { return new Tfrmkcdb_manage; }, [](TDocumentManager* m) { return new Tfrmkcdb_manage_search(m); },
         QStringLiteral("调拨日期"), QDate(2025, 12, 1), QDate(2025, 12, 31)},
        {"stocktaking manager", "pdd", "pddh", "pddinfo", "pdrq", "*", [] { return new Tfrmkcpdmanage; },
         [](TDocumentManager* m) { return new Tfrmkcpdmanage_search(m); }, QStringLiteral("盘点日期"),
         QDate(2025, 12, 1), QDate(2025, 12, 31)},
    };
    return k;
}

struct Sample {
    double ms = 0;
    qint64 rows = 0;
};

template <class F>
Sample timed(F f)
{
    QElapsedTimer t;
    t.start();
    const qint64 rows = f();
    return {t.nsecsElapsed() / 1e6, rows};
}

qint64 shown() { return DM->AQRTemp->RecordCount() + (DM->AQRTemp2->Active() ? DM->AQRTemp2->RecordCount() : 0); }

struct Measure {
    QString name;
    bool ratioTarget = true, timeTarget = true;
    QList<double> program, bare;
    qint64 rows = 0;
};

class Bench {
public:
    explicit Bench(const Kind& k) : k_(k) {}

    QString linesSql() const
    {
        return QStringLiteral("select %1 from %2 where %3 = ? and %4 <> '' order by ID")
            .arg(k_.lineFields, k_.lines, k_.key, k_.stamp);
    }
    QString firstNumber(const QString& sql, const QVariantList& values = {}) const
    {
        return Sql::scalar(sql + QStringLiteral(" limit 1"), values).toString();
    }
    QString list() const { return QStringLiteral("select * from %1 order by %2 desc").arg(k_.header, k_.key); }
    QString newest() const
    {
        return firstNumber(QStringLiteral("select %1 from %2 order by %1 desc").arg(k_.key, k_.header));
    }
    // What the window reads before its first paint: the newest documents and the first one's lines.
    qint64 bareFirstScreen(const QString& newestNumber) const
    {
        return bare(list(), {}, TADOQuery::FirstScreen) + bare(linesSql(), {newestNumber});
    }

    void round(int r, QList<Measure>& m, const QString& goodsName, const QString& folder, int kind)
    {
        const QDate from = k_.from, to = k_.to;
        const bool programFirst = r % 2 == 0;
        const QString list = this->list();
        const QString newest = this->newest();

        // open: the window shown with its first rows and lines, then first paint, then the whole list
        pair(m[0], programFirst,
             [&] {
                 const Sample s = timed([&] {
                     window_.reset(k_.window());
                     window_->resize(1280, 720);
                     window_->show();
                     return shown();
                 });
                 return s;
             },
             [&] { return timed([&] { return bareFirstScreen(newest); }); });
        close();
        const auto firstPaint = [&](bool program) {
            const ChildReading c = ManagerFirstPaint(folder, kind, program);
            return Sample{c.ms, c.rows};
        };
        pair(m[1], programFirst, [&] { return firstPaint(true); }, [&] { return firstPaint(false); });
        // The whole list as the user meets it: the window reads on while idle
        // and answers keys meanwhile (a Down key held down; the longest wait
        // is the stall); then once more with a title clicked at once.
        for (const bool titleClick : {false, true}) {
            if (titleClick)
                close();
            pair(m[titleClick ? 7 : 2], programFirst,
                 [&] {
                     const ListReading reading = ReadThroughEventLoop(
                         [&] {
                             window_.reset(k_.window());
                             window_->resize(1280, 720);
                             window_->show();
                             return window_->DBGridEh1;
                         },
                         titleClick ? 0 : -1);
                     m[titleClick ? 8 : 6].program << reading.longestWait;
                     DM->AQRTemp->setRecNo(0);   // the keys moved on; the newest document's lines again
                     return Sample{reading.ms, shown()};
                 },
                 [&] { return timed([&] { return bare(list) + bare(linesSql(), {newest}); }); });
        }

        // searches on the open window; the dialog is filled before the click
        const auto search = [&](Measure& measure, const QString& criterion, const std::function<void(TManagerSearchDialog&)>& fill,
                                const QString& sql, const QVariantList& values) {
            std::unique_ptr<TManagerSearchDialog> d(k_.search(window_.get()));
            d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(criterion));
            fill(*d);
            const QString first = firstNumber(QStringLiteral("select %1 from (%2)").arg(k_.key, sql), values);
            pair(measure, programFirst,
                 [&] {
                     const ListReading reading = ReadThroughEventLoop([&] {
                         d->SearchBtn->click();
                         return window_->DBGridEh1;
                     });
                     return Sample{reading.ms, shown()};
                 },
                 [&] { return timed([&] { return bare(sql, values) + bare(linesSql(), {first}); }); });
            window_->TBtnRefreshClick();
        };
        const QString byGoods = QStringLiteral("select * from %1 where %2 in (select %2 from %3 where %4 <> '' and "
                                               "(spmc, xhgg, ys) in (select pp, xh, ys from kcxx where pp like ? "
                                               "escape '\\')) order by %2 desc")
                                    .arg(k_.header, k_.key, k_.lines, k_.stamp);
        search(m[3], QStringLiteral("商品名称"), [&](TManagerSearchDialog& d) { d.SearchStrEdt->setText(goodsName); },
               byGoods, {u'%' + goodsName + u'%'});
        const QString dateColumn = k_.stamp;
        search(m[4], k_.dateCriterion,
               [&](TManagerSearchDialog& d) {
                   d.DTP1->setDate(from);
                   d.DTP2->setDate(to);
               },
               QStringLiteral("select * from %1 where %2 between ? and ? order by %3 desc").arg(k_.header, dateColumn, k_.key),
               {DateText(from), DateText(to)});

        // lines: another document of the list
        const int row = 1 + r % 20;
        const QString number = DM->AQRTemp->Value(row, k_.key).toString();
        pair(m[5], programFirst,
             [&] {
                 return timed([&] {
                     DM->AQRTemp->setRecNo(row);
                     return DM->AQRTemp2->RecordCount();
                 });
             },
             [&] { return timed([&] { return bare(linesSql(), {number}); }); });
        DM->AQRTemp->setRecNo(0);
        close();
    }

private:
    template <class P, class B>
    void pair(Measure& m, bool programFirst, P program, B bareSide)
    {
        Sample p, b;
        if (programFirst) {
            p = program();
            b = bareSide();
        } else {
            b = bareSide();
            p = program();
        }
        if (p.rows != b.rows)
            throw DbError(QStringLiteral("%1 %2: the window holds %3 rows, the bare SQL read %4")
                              .arg(QLatin1String(k_.name), m.name).arg(p.rows).arg(b.rows));
        m.program << p.ms;
        m.bare << b.ms;
        m.rows = p.rows;
    }
    void close()
    {
        if (window_)
            window_->close();
        window_.reset();
    }

    const Kind& k_;
    std::unique_ptr<TDocumentManager> window_;
};
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallWindowServices();
    ScriptedMessages messages;
    if (IsChild(argc, argv) && argc > 4)
        return ManagerFirstPaintChild(
            argv, [](int kind) { return kinds().at(kind).window(); },
            [](int kind) {
                const Bench b(kinds().at(kind));
                return b.bareFirstScreen(b.newest());
            });
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, FiveYearShop::ComputerName());
        // The windows open over the main window, as in the program.
        std::unique_ptr<TfrmMain> main = ShowMainWindow();
        // A goods name as the user types it (a whole name: one goods item).
        const QString goodsName = FiveYearShop::Goods(3).spmc;
        bool within = true;
        QList<TableRow> table;
        for (int kind = 0; kind < kinds().size(); ++kind) {
            const Kind& k = kinds()[kind];
            QList<Measure> m{{"open (newest rows and lines)", false, true},
                             {"first paint", false, true},
                             {"whole list read", true, false},
                             {"search by goods name", true, true},
                             {"search by date range", true, true},
                             {"lines of a document", true, true},
                             {"longest stall while read", false, true},
                             {"whole list, title clicked", true, false},
                             {"longest stall, title clicked", false, true}};
            Bench bench(k);
            for (int r = 0; r < rounds; ++r)
                bench.round(r, m, goodsName, dir.path(), kind);
            std::printf("\n%s, %d rounds per side (goods name \"%s\", %s to %s):\n", k.name, rounds,
                        qPrintable(goodsName), qPrintable(DateText(k.from)), qPrintable(DateText(k.to)));
            for (const Measure& x : m) {
                const QString what = QLatin1String(k.name) + QStringLiteral(": ") + x.name;
                if (x.bare.isEmpty()) {
                    // a stall: the longest a key waited while the list was read
                    const double p = *std::max_element(x.program.begin(), x.program.end());
                    const bool ok = p <= 50.0;
                    within = within && ok;
                    std::printf("  %-30s               window %8.2f ms  (the most of any round; target 50 ms)  %s\n",
                                qPrintable(x.name), p, ok ? "within" : "BEYOND TARGET");
                    table << TableRow{what + QStringLiteral(" (the most of any round)"), -1, p, -1,
                                      QStringLiteral("50 ms"), ok};
                    continue;
                }
                const double p = Median(x.program), b = Median(x.bare), ratio = p / b;
                const bool ok = (!x.ratioTarget || ratio <= 1.5) && (!x.timeTarget || p < 100.0);
                within = within && ok;
                std::printf("  %-30s %7lld rows  window %8.2f ms  bare %8.2f ms  ratio %5.2f  %s\n",
                            qPrintable(x.name), static_cast<long long>(x.rows), p, b, ratio,
                            ok ? "within" : "BEYOND TARGET");
                const QString target = x.ratioTarget && x.timeTarget ? QStringLiteral("within 1.5, under 100 ms")
                                       : x.ratioTarget              ? QStringLiteral("within 1.5")
                                                                    : QStringLiteral("under 100 ms");
                table << TableRow{what, x.rows, p, b, target, ok};
            }
            // A title clicked while the list is read puts the rows read then in
            // order and each step's rows into their places: the reading takes
            // about as long as without the click (sorting the whole list again at
            // every step took three times as long).
            {
                const double plain = Median(m[2].program), clicked = Median(m[7].program);
                const bool ok = clicked <= 1.25 * plain;
                within = within && ok;
                std::printf("  %-30s window %8.2f ms, without the click %8.2f ms  (target 1.25 times)  %s\n",
                            "whole list, title clicked", clicked, plain, ok ? "within" : "BEYOND TARGET");
                table << TableRow{QLatin1String(k.name) +
                                      QStringLiteral(": whole list, title clicked (bare: without the click)"),
                                  m[7].rows, clicked, plain, QStringLiteral("within 1.25"), ok};
            }
        }
        std::printf("\ntargets: within 1.5 times the bare SQL where the database work is what the user waits for, "
                    "and under 100 ms where the window is shown\n");
        PrintTable(QStringLiteral("bench_managers"), rounds, table);
        main.reset();
        delete DM;
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
