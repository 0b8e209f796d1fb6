// The four account lists on the five-year shop (50,000 stock-ins, the supplier
// refunds due of its returns, price protections and rebates, its sales) against
// the bare SQL of exactly the same rows, read through SQLite's own API as the
// lists read them (every value). The
// shop has no customer payables yet (no sales returns, no customer price
// protection or rebates), so the run seeds them into its copy: payable rows of
// the three kinds over the five years, a third of them with a payment or two.
// Each round runs every measure once on each side, which side first
// alternating; both sides must read the same number of rows.
//   open:        creating the list window and showing it: the newest documents
//                (the list reads the others while it is idle) and the first
//                one's money records;
//   first paint: in a fresh process (the main window shown as after the login),
//                from asking for the window until its list has painted rows
//                through the event loop, the time the user sees it; the bare
//                side in a fresh process too;
//   whole list:  the window opened and every document read;
//   partner:     查询 on one partner (exact), until every document found and the
//                first one's records are in;
//   records:     another document chosen: its money records in the lower grid.
// The medians, their ratios and the absolute times are printed, and again as
// rows of the README's tables; the program exits with 1 when a measure the
// targets cover lies beyond 1.5 times the bare SQL or beyond 100 ms.
//     ./build/bench/bench_accountlists [rounds] [payables] [scale]
#include "BenchSupport.h"
#include "DocumentMoney.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "TfrmMain.h"
#include "Tfrmghsyfk.h"
#include "Tfrmghsyfk_search.h"
#include "Tfrmghsysk.h"
#include "Tfrmghsysk_search.h"
#include "Tfrmkhysk.h"
#include "Tfrmkhysk_search.h"
#include "Tfrmkhytk.h"
#include "Tfrmkhytk_search.h"
#include "MessageService.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
struct Kind {
    const char* name;
    QString header, key, date, partner, records, recordKey;
    QString criterion;      // the search's partner criterion
    std::function<TAccountList*()> window;
    std::function<TManagerSearchDialog*(TDocumentManager*)> search;
};

// Reads every row of a statement (the first `limit`) as the program reads it (every value); returns the rows.
qint64 bare(const QString& sql, const QVariantList& values = {}, qint64 limit = -1)
{
    return BareRead(sql, values, limit);
}

QString first(const QString& sql, const QVariantList& values = {})
{
    return Sql::scalar(sql + QStringLiteral(" limit 1"), values).toString();
}

const QList<Kind>& kinds()
{
    static const QList<Kind> k{
        {"supplier payables", "rkd", "rkid", "rkrq", "ghs", "ghsyfkinfo", "rkid", QStringLiteral("供货商"),
         [] { return new Tfrmghsyfk; }, [](TDocumentManager* l) { return new Tfrmghsyfk_search(l); }},
        {"supplier refunds due", "ghsytk", "djid", "kdrq", "ghs", "ghsytkinfo", "djid", QStringLiteral("供货商"),
         [] { return new Tfrmghsysk; }, [](TDocumentManager* l) { return new Tfrmghsysk_search(l); }},
        {"customer receivables", "xsd", "xsid", "xsrq", "kh", "khyskinfo", "xsid", QStringLiteral("客户"),
         [] { return new Tfrmkhysk; }, [](TDocumentManager* l) { return new Tfrmkhysk_search(l); }},
        {"customer payables", "khyfk", "djid", "kdrq", "kh", "khyfkinfo", "djid", QStringLiteral("客户"),
         [] { return new Tfrmkhytk; }, [](TDocumentManager* l) { return new Tfrmkhytk_search(l); }},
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

    QString order() const { return QStringLiteral(" order by %1 desc, %2 desc").arg(k_.date, k_.key); }
    QString recordsSql() const
    {
        return QStringLiteral("select * from %1 where %2 = ? order by rowid").arg(k_.records, k_.recordKey);
    }

    QString list() const { return QStringLiteral("select * from ") + k_.header + order(); }
    QString newest() const { return first(QStringLiteral("select %1 from %2%3").arg(k_.key, k_.header, order())); }
    // What the window reads before its first paint: the newest documents and the first one's records.
    qint64 bareFirstScreen(const QString& newestNumber) const
    {
        return bare(list(), {}, TADOQuery::FirstScreen) + bare(recordsSql(), {newestNumber});
    }

    void round(int r, QList<Measure>& m, const QString& partner, const QString& folder, int kind)
    {
        const bool programFirst = r % 2 == 0;
        const QString list = this->list();
        const QString newest = this->newest();
        pair(m[0], programFirst,
             [&] {
                 return timed([&] {
                     window_.reset(k_.window());
                     window_->resize(1280, 720);
                     window_->show();
                     return shown();
                 });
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
            close();
            pair(m[titleClick ? 6 : 2], programFirst,
                 [&] {
                     const ListReading reading = ReadThroughEventLoop(
                         [&] {
                             window_.reset(k_.window());
                             window_->resize(1280, 720);
                             window_->show();
                             return window_->DBGridEh1;
                         },
                         titleClick ? 0 : -1);
                     m[titleClick ? 7 : 5].program << reading.longestWait;
                     DM->AQRTemp->setRecNo(0);   // the keys moved on; the newest document's records again
                     return Sample{reading.ms, shown()};
                 },
                 [&] { return timed([&] { return bare(list) + bare(recordsSql(), {newest}); }); });
        }

        // 查询 on one partner, exact; the dialog is filled before the click.
        {
            std::unique_ptr<TManagerSearchDialog> d(k_.search(window_.get()));
            d->Opt2->setChecked(true);
            d->TiaoJianCmb->setCurrentIndex(d->TiaoJianCmb->findText(k_.criterion));
            if (d->ListBox->isVisibleTo(d.get()))
                d->ListBox->setEditText(partner);
            else
                d->SearchStrEdt->setText(partner);
            const QString sql = QStringLiteral("select * from %1 where %2 = ?%3").arg(k_.header, k_.partner, order());
            const QString found = first(QStringLiteral("select %1 from (%2)").arg(k_.key, sql), {partner});
            pair(m[3], programFirst,
                 [&] {
                     const ListReading reading = ReadThroughEventLoop([&] {
                         d->SearchBtn->click();
                         return window_->DBGridEh1;
                     });
                     return Sample{reading.ms, shown()};
                 },
                 [&] { return timed([&] { return bare(sql, {partner}) + bare(recordsSql(), {found}); }); });
            window_->TBtnRefreshClick();
        }

        // records: another document of the list
        const int row = 1 + r % 20;
        const QString number = DM->AQRTemp->Value(row, k_.key).toString();
        pair(m[4], programFirst,
             [&] {
                 return timed([&] {
                     DM->AQRTemp->setRecNo(row);
                     return DM->AQRTemp2->RecordCount();
                 });
             },
             [&] { return timed([&] { return bare(recordsSql(), {number}); }); });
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
                              .arg(QLatin1String(k_.name), m.name)
                              .arg(p.rows)
                              .arg(b.rows));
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
    std::unique_ptr<TAccountList> window_;
};

// Customer payables of the three kinds over the five years, a third of them
// with payments: rows as the saves leave them in khyfk and khyfkinfo.
void seedPayables(int count)
{
    const qint64 have = Sql::scalar(QStringLiteral("select count(*) from khyfk")).toLongLong();
    if (have >= count)
        return;
    const QStringList customers = [] {
        QStringList c;
        QSqlQuery q = Sql::exec(QStringLiteral("select khmc from khxx order by rowid"));
        while (q.next())
            c << q.value(0).toString();
        return c;
    }();
    const QDate from = FiveYearShop::Today().addYears(-5);
    const int days = int(from.daysTo(FiveYearShop::Today()));
    const char* kinds[] = {"退货单", "价保单", "返利单"};
    const char* prefixes[] = {"TS", "KJB", "KFL"};
    DM->Transaction([&] {
        QSqlQuery doc = Prepare("insert into khyfk (djlx, djid, kdrq, kh, fkfs, yfje, yf, wfje, jsr, czy, bz) "
                                "values (?,?,?,?,?,?,?,?,'李四','系统管理员','')");
        QSqlQuery pay = Prepare("insert into khyfkinfo (fkid, fkrq, kh, fkje, jsr, czy, bz, djid) "
                                "values (?,?,?,?,'李四','系统管理员','',?)");
        int payment = 0;
        for (int i = 0; i < count - have; ++i) {
            const int k = i % 3;
            const QDate day = from.addDays(qint64(i) * days / (count - have));
            const QString number = QStringLiteral("%1%2%3").arg(QLatin1String(prefixes[k]), day.toString("yyyyMMdd"))
                                       .arg(i % 10000, 4, 10, QLatin1Char('0'));
            const QString customer = customers.value(i % customers.size());
            const qint64 due = 50 + (i * 37) % 950;
            const qint64 paid = i % 3 == 0 ? due / 2 : 0;
            Run(doc, {kinds[k], number, DateText(day), customer, paid == due ? PayInFull : PayOnAccount, due, paid,
                      due - paid});
            for (int p = 0; p < (paid ? 1 + i % 2 : 0); ++p) {
                const qint64 part = i % 2 && p == 0 ? paid / 2 : paid - (i % 2 ? paid / 2 : 0);
                Run(pay, {QStringLiteral("FK%1%2").arg(day.toString("yyyyMMdd")).arg(5000 + payment++ % 5000, 4, 10,
                                                                                          QLatin1Char('0')),
                          DateText(day), customer, part, number});
            }
        }
    });
}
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
    const int payables = argc > 2 ? std::max(1, atoi(argv[2])) : 20000;
    const double scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toDouble() : 1.0;
    QTemporaryDir dir;
    try {
        OpenBenchShop(dir.path(), scale, FiveYearShop::ComputerName());
        seedPayables(payables);
        // The windows open over the main window, as in the program.
        std::unique_ptr<TfrmMain> main = ShowMainWindow();
        bool within = true;
        QList<TableRow> table;
        for (int kind = 0; kind < kinds().size(); ++kind) {
            const Kind& k = kinds()[kind];
            // The partner of the newest document, as the user would look one up.
            const QString partner = first(QStringLiteral("select %1 from %2 order by %3 desc, %4 desc")
                                              .arg(k.partner, k.header, k.date, k.key));
            QList<Measure> m{{"open (newest rows and records)", false, true},
                             {"first paint", false, true},
                             {"whole list read", true, false},
                             {"search by partner", true, true},
                             {"records of a document", true, true},
                             {"longest stall while read", false, true},
                             {"whole list, title clicked", true, false},
                             {"longest stall, title clicked", false, true}};
            Bench bench(k);
            for (int r = 0; r < rounds; ++r)
                bench.round(r, m, partner, dir.path(), kind);
            std::printf("\n%s, %d rounds per side (partner \"%s\"):\n", k.name, rounds, qPrintable(partner));
            for (const Measure& x : m) {
                const QString what = QLatin1String(k.name) + QStringLiteral(": ") + x.name;
                if (x.bare.isEmpty()) {
                    // a stall: the longest a key waited while the list was read
                    const double p = *std::max_element(x.program.begin(), x.program.end());
                    const bool ok = p <= 50.0;
                    within = within && ok;
                    std::printf("  %-32s               window %8.2f ms  (the most of any round; target 50 ms)  %s\n",
                                qPrintable(x.name), p, ok ? "within" : "BEYOND TARGET");
                    table << TableRow{what + QStringLiteral(" (the most of any round)"), -1, p, -1,
                                      QStringLiteral("50 ms"), ok};
                    continue;
                }
                const double p = Median(x.program), b = Median(x.bare), ratio = p / b;
                const bool ok = (!x.ratioTarget || ratio <= 1.5) && (!x.timeTarget || p < 100.0);
                within = within && ok;
                std::printf("  %-32s %7lld rows  window %8.2f ms  bare %8.2f ms  ratio %5.2f  %s\n",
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
                const double plain = Median(m[2].program), clicked = Median(m[6].program);
                const bool ok = clicked <= 1.25 * plain;
                within = within && ok;
                std::printf("  %-32s window %8.2f ms, without the click %8.2f ms  (target 1.25 times)  %s\n",
                            "whole list, title clicked", clicked, plain, ok ? "within" : "BEYOND TARGET");
                table << TableRow{QLatin1String(k.name) +
                                      QStringLiteral(": whole list, title clicked (bare: without the click)"),
                                  m[6].rows, clicked, plain, QStringLiteral("within 1.25"), ok};
            }
        }
        std::printf("\ntargets: within 1.5 times the bare SQL where the database work is what the user waits for, "
                    "and under 100 ms where the window is shown\n");
        PrintTable(QStringLiteral("bench_accountlists"), rounds, table);
        main.reset();
        delete DM;
        return within ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
