// The transfer window's 完成 on the five-year shop against the bare SQL writes of
// exactly the same rows.
//
// Each round moves one 20-line transfer per side (10 phone lines of 3 serials,
// each line's phones from one supplier, and 10 accessory lines drawn from one
// supplier row) out of the main store into another, on goods of its own; which
// side runs first alternates. The lines are entered beforehand, as the user
// enters them.
//   program: everything the user waits for after clicking 完成 in Tfrmkcdb: the
//            completion checks (serials in the source, stock held), the
//            confirmation (answered at once), the save, the window made ready for
//            the next transfer, the success message.
//   bare:    the rows that save writes, with values worked out beforehand (each
//            serial's supplier, each line's supplier row), by plain prepared
//            statements in one transaction.
// Both sides must change the same number of rows (SQLite's total_changes());
// the medians and their ratio are printed. The program exits with 1 when the
// ratio is above 2.
//     ./build/bench/bench_transfer_save [rounds] [scale] [--callgrind]
// The wall clock of a save moves with the commit's disk flush on a shared
// machine; with --callgrind the benchmark also runs itself under valgrind's
// callgrind, counting only the instructions inside the two clocks, and exits
// with 1 when the program's are above 2 times the bare side's too.
#include "Clock.h"
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "Tfrmkcdb.h"
#include "TransferSave.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <valgrind/callgrind.h>

namespace {
constexpr int kPhoneLines = 10, kAccessoryLines = 10, kSerials = 3;
const QString kComputer = QStringLiteral("BENCHPC");

// One line to move, with what the bare side needs to know beforehand.
struct Move {
    TransferLine line;
    QString supplier;     // the one supplier row the line's stock comes from
};

QSqlDatabase mainDb() { return QSqlDatabase::database(Sql::Main, false); }
qint64 totalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

// Under callgrind only what runs between a side's start and its end is counted,
// and each side's count is dumped under its name.
void countFrom() { CALLGRIND_TOGGLE_COLLECT; }
void countTo(const char* side)
{
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(side);
}

class Bench {
public:
    explicit Bench(const QString& source) : source_(source)
    {
        // Phones of one supplier with enough serials in the source; accessories
        // whose oldest stock row there holds enough for a line by itself.
        QSqlQuery p = Sql::exec(QStringLiteral("select spmc, xhgg, ys, cd, ghs from spch where ck = ? "
                                               "group by spmc, xhgg, ys, ghs having count(*) >= ? order by min(ID)"),
                                {source, kSerials});
        while (p.next())
            phones_ << QVariantList{p.value(0), p.value(1), p.value(2), p.value(3), p.value(4)};
        QSqlQuery a = Sql::exec(
            QStringLiteral("select r.spmc, r.xhgg, r.ys, r.cd, r.dw, r.ghs, r.rksl from sprkinfo r where r.ck = ? and "
                           "r.rksl >= 5 and not exists (select 1 from spch c where c.spmc = r.spmc and c.xhgg = r.xhgg "
                           "and c.ys = r.ys) and r.rowid = (select min(o.rowid) from sprkinfo o where o.spmc = r.spmc "
                           "and o.xhgg = r.xhgg and o.ys = r.ys and o.ck = r.ck and o.rksl > 0) order by r.rowid"),
            {source});
        while (a.next())
            accessories_ << QVariantList{a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5),
                                         a.value(6)};
        std::printf("goods to move from %s: %lld phone lines, %lld accessory lines\n", qPrintable(source),
                    static_cast<long long>(phones_.size()), static_cast<long long>(accessories_.size()));
    }

    // The rounds the goods suffice for: every transfer of the run on goods of its own.
    int roundsPossible() const
    {
        return int(std::min(phones_.size() / (2 * kPhoneLines), accessories_.size() / (2 * kAccessoryLines)));
    }

    // A transfer's lines on goods that no other transfer of the run uses.
    QList<Move> moves()
    {
        QList<Move> out;
        for (int k = 0; k < kPhoneLines; ++k) {
            const QVariantList& g = phones_[nextPhone_++];
            Move m;
            m.line.goods = {g[0].toString(), g[1].toString(), g[2].toString()};
            m.line.cd = g[3].toString();
            m.line.dw = QStringLiteral("台");
            m.supplier = g[4].toString();
            QStringList serials;
            for (const QVariantList& r : Sql::rows(QStringLiteral("select ch from spch where spmc = ? and xhgg = ? and "
                                                                  "ys = ? and ck = ? and ghs = ? order by ID limit ?"),
                                                   {g[0], g[1], g[2], source_, g[4], kSerials}))
                serials << r[0].toString();
            m.line.sl = serials.size();
            m.line.ch = StockTables::JoinSerials(serials);
            out << m;
        }
        for (int k = 0; k < kAccessoryLines; ++k) {
            const QVariantList& g = accessories_[nextAccessory_++];
            Move m;
            m.line.goods = {g[0].toString(), g[1].toString(), g[2].toString()};
            m.line.cd = g[3].toString();
            m.line.dw = g[4].toString();
            m.line.sl = std::min<qint64>(g[6].toLongLong(), 5);
            m.supplier = g[5].toString();
            out << m;
        }
        return out;
    }

    // 完成 in the window, from the click to the success message.
    double program(Tfrmkcdb& w, ScriptedMessages& messages, const QList<Move>& moves, const QString& target,
                   qint64& changes)
    {
        w.FormShow();
        for (const Move& m : moves)
            TransferSave::AddLine(w.number(), m.line, source_, kComputer);
        w.ReopenLines();
        w.Cmbdcck->setCurrentIndex(w.Cmbdcck->findText(source_));
        w.Cmbdrck->setCurrentIndex(w.Cmbdrck->findText(target));
        w.Cmbjsr->setCurrentIndex(0);
        w.Edtdbsm->setText(QStringLiteral("门店补货"));
        messages.clear();
        messages.answers << Mb::IdYes;

        const qint64 before = totalChanges();
        QElapsedTimer t;
        t.start();
        countFrom();
        w.BtnSureClick();
        countTo("program");
        const double ms = t.nsecsElapsed() / 1e6;
        changes = totalChanges() - before;
        if (messages.lastText() != QStringLiteral("保存成功！如要查询请通过库存调拨单管理查询。"))
            throw DbError(QStringLiteral("the window did not save: ") + messages.texts().join(u" / "));
        return ms;
    }

    // The same rows by plain statements, every value worked out before the clock starts.
    double bare(const QList<Move>& moves, const QString& target, qint64& changes)
    {
        const QString number = NextDocumentNumber(QStringLiteral("DB"), QStringLiteral("dbd"), QStringLiteral("dbid"),
                                                  FiveYearShop::Today());
        QList<qint64> ids;
        for (const Move& m : moves)
            ids << TransferSave::AddLine(number, m.line, source_, kComputer);
        const QString date = DateText(FiveYearShop::Today()), op = CurrentOperator, handler = FiveYearShop::Staff(0);
        QSqlDatabase db = mainDb();
        auto prepare = [&](const char* sql) {
            QSqlQuery q(db);
            if (!q.prepare(QString::fromLatin1(sql)))
                throw DbError(q.lastError().text());
            return q;
        };
        auto run = [](QSqlQuery& q, std::initializer_list<QVariant> values) {
            int i = 0;
            for (const QVariant& v : values)
                q.bindValue(i++, v);
            if (!q.exec())
                throw DbError(q.lastError().text());
        };
        QSqlQuery serial = prepare("update spch set ck = ? where ch = ?");
        QSqlQuery take = prepare("update sprkinfo set rksl = rksl - ? where spmc = ? and xhgg = ? and ys = ? and ck = ? "
                                 "and ghs = ?");
        QSqlQuery add = prepare("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?) "
                                "on conflict (spmc, xhgg, ys, ck, ghs) do update set rksl = rksl + excluded.rksl");
        QSqlQuery line = prepare("update dbinfo set dbid = ?, dbid_bak = ?, dbrq = ?, jsr = ?, czy = ?, dcck = ?, "
                                 "bcxh = (select coalesce(max(ID), 0) from spzhd) where ID = ?");
        QSqlQuery header = prepare("insert into dbd (dbid, dcck, drck, dbrq, jsr, bz, czy) values (?,?,?,?,?,?,?)");
        QSqlQuery counter = prepare("update baseset set DB_Max = ?");
        QList<QStringList> serials;
        for (const Move& m : moves)
            serials << StockTables::SplitSerials(m.line.ch);
        const QString bak = number + kComputer, note = QStringLiteral("门店补货");

        const qint64 before = totalChanges();
        QElapsedTimer t;
        t.start();
        countFrom();
        if (!db.transaction())
            throw DbError(db.lastError().text());
        for (int i = 0; i < moves.size(); ++i) {
            const TransferLine& l = moves[i].line;
            for (const QString& s : serials[i])
                run(serial, {target, s});
            run(take, {l.sl, l.goods.spmc, l.goods.xhgg, l.goods.ys, source_, moves[i].supplier});
            run(add, {l.goods.spmc, l.goods.xhgg, l.goods.ys, l.cd, l.dw, l.sl, target, moves[i].supplier});
            run(line, {number, bak, date, handler, op, source_, ids[i]});
        }
        run(header, {number, source_, target, date, handler, note, op});
        run(counter, {DocumentNumberDigits(QStringLiteral("DB"), number)});
        if (!db.commit())
            throw DbError(db.lastError().text());
        countTo("bare");
        const double ms = t.nsecsElapsed() / 1e6;
        changes = totalChanges() - before;
        return ms;
    }

private:
    QString source_;
    QList<QVariantList> phones_, accessories_;
    int nextPhone_ = 0, nextAccessory_ = 0;
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
void print(const char* what, const QList<double>& v)
{
    std::printf("%-44s median %7.2f ms   min %7.2f   max %7.2f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

// Runs this benchmark again under callgrind (a few rounds) and returns the
// instructions per save of the program and of the bare side.
QPair<double, double> instructions(int rounds, double scale)
{
    QTemporaryDir out;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--collect-atstart=no"),
             QStringLiteral("--callgrind-out-file=") + out.filePath(QStringLiteral("cg.out")),
             QCoreApplication::applicationFilePath(), QString::number(rounds), QString::number(scale)});
    p.closeWriteChannel();
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() > 1)
        throw DbError(QStringLiteral("the run under callgrind failed: ") + QString::fromLocal8Bit(p.readAllStandardOutput().right(400)));
    double program = 0, bare = 0;
    int programDumps = 0, bareDumps = 0;
    static const QRegularExpression trigger(QStringLiteral("^desc: Trigger: Client Request: (\\w+)$"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression totals(QStringLiteral("^(?:summary|totals): ([0-9]+)"), QRegularExpression::MultilineOption);
    for (const QString& name : QDir(out.path()).entryList(QDir::Files)) {
        QFile f(out.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(f.readAll());
        const QRegularExpressionMatch side = trigger.match(text), count = totals.match(text);
        if (!side.hasMatch() || !count.hasMatch())
            continue;
        if (side.captured(1) == u"program") {
            program += count.captured(1).toDouble();
            ++programDumps;
        } else if (side.captured(1) == u"bare") {
            bare += count.captured(1).toDouble();
            ++bareDumps;
        }
    }
    if (programDumps != rounds || bareDumps != rounds)
        throw DbError(QStringLiteral("callgrind left %1 and %2 counts for %3 rounds").arg(programDumps).arg(bareDumps).arg(rounds));
    return {program / rounds, bare / rounds};
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool callgrind = !args.isEmpty() && args.last() == QStringLiteral("--callgrind");
    if (callgrind)
        args.removeLast();
    int rounds = !args.isEmpty() ? std::max(1, args[0].toInt()) : 20;
    const double scale = args.size() > 1 ? args[1].toDouble() : 1.0;
    InstallWindowServices();
    ScriptedMessages messages;
    SetComputerNameForTests(kComputer);
    Clock::setFixed(QDateTime(FiveYearShop::Today(), QTime(10, 0)));
    CurrentOperator = FiveYearShop::Operator();
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));
        Bench bench(FiveYearShop::Warehouse(0));
        // A smaller shop holds goods for fewer rounds: as many as it has, three at least.
        if (bench.roundsPossible() < std::min(rounds, 3))
            throw DbError(QStringLiteral("the shop holds too few goods for %1 rounds").arg(std::min(rounds, 3)));
        if (bench.roundsPossible() < rounds) {
            std::printf("the shop holds goods for %d rounds only\n", bench.roundsPossible());
            rounds = bench.roundsPossible();
        }
        auto window = std::make_unique<Tfrmkcdb>();
        Tfrmkcdb& w = *window;
        QList<double> program, bare;
        qint64 rows = -1;
        for (int r = 0; r < rounds; ++r) {
            const QString target = FiveYearShop::Warehouse(1 + r % (f.warehouses - 1));
            const QList<Move> mine = bench.moves(), other = bench.moves();
            qint64 programRows = 0, bareRows = 0;
            if (r % 2 == 0) {
                program << bench.program(w, messages, mine, target, programRows);
                bare << bench.bare(other, target, bareRows);
            } else {
                bare << bench.bare(other, target, bareRows);
                program << bench.program(w, messages, mine, target, programRows);
            }
            if (programRows != bareRows)
                throw DbError(QStringLiteral("round %1: the save changed %2 rows, the bare writes %3")
                                  .arg(r).arg(programRows).arg(bareRows));
            rows = programRows;
        }
        std::printf("%d rounds per side, %d lines / %d serials per transfer, %lld rows written per transfer "
                    "(the same on both sides)\n",
                    rounds, kPhoneLines + kAccessoryLines, kPhoneLines * kSerials, static_cast<long long>(rows));
        print("transfer 完成 (check + save + ready):", program);
        print("bare writes of the same rows:", bare);
        const double ratio = median(program) / median(bare);
        std::printf("ratio program / bare: %.2f (target: within 2)\n", ratio);
        w.FormClose();
        window.reset();
        delete DM;
        DM = nullptr;
        double counted = 0;
        if (callgrind) {
            const auto [p, b] = instructions(3, scale);
            counted = p / b;
            std::printf("instructions per transfer (callgrind, 3 rounds): program %.1f M, bare %.1f M, ratio %.2f "
                        "(target: within 2)\n",
                        p / 1e6, b / 1e6, counted);
        }
        return ratio <= 2.0 && counted <= 2.0 ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
