#include "IntegrityCheck.h"
#include "CheckProgress.h"
#include "CpuCores.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include "SqliteConnection.h"
#include <QFile>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <thread>
#include <vector>

namespace IntegrityCheck {
namespace {
// What a connection of the check hears of the pages it reads from the
// database file.
class PageReads {
public:
    virtual void pageRead() = 0;

protected:
    ~PageReads() = default;
};

// SQLite's check walks the pages of the file (each in its place and used
// once) in one instruction of its machine, and its progress handler, called
// between instructions, hears nothing until the walk is over. So the
// connections of the check open their file through a VFS of their own: the
// system's, with each read of the database file itself (not of its log or
// journal) told to the PageReads its connection gives it
// (SQLITE_FCNTL_FILE_POINTER). The system's file sits right behind.
struct CountedFile {
    sqlite3_file file;                 // its methods: kCountedMethods
    PageReads* reads;                  // null until the connection gives one
    sqlite3_file* system() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* systemFile(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->system(); }

const sqlite3_io_methods kCountedMethods = {
    3,
    [](sqlite3_file* f) { return systemFile(f)->pMethods->xClose(systemFile(f)); },
    [](sqlite3_file* f, void* to, int amount, sqlite3_int64 offset) {
        if (PageReads* reads = reinterpret_cast<CountedFile*>(f)->reads)
            reads->pageRead();
        return systemFile(f)->pMethods->xRead(systemFile(f), to, amount, offset);
    },
    [](sqlite3_file* f, const void* from, int amount, sqlite3_int64 offset) {
        return systemFile(f)->pMethods->xWrite(systemFile(f), from, amount, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return systemFile(f)->pMethods->xTruncate(systemFile(f), size); },
    [](sqlite3_file* f, int flags) { return systemFile(f)->pMethods->xSync(systemFile(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return systemFile(f)->pMethods->xFileSize(systemFile(f), size); },
    [](sqlite3_file* f, int lock) { return systemFile(f)->pMethods->xLock(systemFile(f), lock); },
    [](sqlite3_file* f, int lock) { return systemFile(f)->pMethods->xUnlock(systemFile(f), lock); },
    [](sqlite3_file* f, int* held) { return systemFile(f)->pMethods->xCheckReservedLock(systemFile(f), held); },
    [](sqlite3_file* f, int op, void* arg) { return systemFile(f)->pMethods->xFileControl(systemFile(f), op, arg); },
    [](sqlite3_file* f) { return systemFile(f)->pMethods->xSectorSize(systemFile(f)); },
    [](sqlite3_file* f) { return systemFile(f)->pMethods->xDeviceCharacteristics(systemFile(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** at) {
        return systemFile(f)->pMethods->xShmMap(systemFile(f), region, size, extend, at);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
        return systemFile(f)->pMethods->xShmLock(systemFile(f), offset, n, flags);
    },
    [](sqlite3_file* f) { systemFile(f)->pMethods->xShmBarrier(systemFile(f)); },
    [](sqlite3_file* f, int remove) { return systemFile(f)->pMethods->xShmUnmap(systemFile(f), remove); },
    [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** at) {
        return systemFile(f)->pMethods->xFetch(systemFile(f), offset, amount, at);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* at) {
        return systemFile(f)->pMethods->xUnfetch(systemFile(f), offset, at);
    },
};

// The name of the check's VFS, registered with SQLite the first time.
const char* countingVfs()
{
    static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *system;
        v.pNext = nullptr;
        v.zName = "ylmobile-check";
        v.szOsFile = int(sizeof(CountedFile)) + system->szOsFile;
        v.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
            // Any other file is the system's own, in the room given.
            if (!(flags & SQLITE_OPEN_MAIN_DB))
                return system->xOpen(system, name, f, flags, outFlags);
            auto* counted = reinterpret_cast<CountedFile*>(f);
            f->pMethods = nullptr;
            counted->reads = nullptr;
            sqlite3_file* file = counted->system();
            file->pMethods = nullptr;
            const int rc = system->xOpen(system, name, file, flags, outFlags);
            if (rc != SQLITE_OK || file->pMethods->iVersion < kCountedMethods.iVersion) {
                // Not opened, or with fewer methods than these forward to.
                if (file->pMethods)
                    file->pMethods->xClose(file);
                return rc != SQLITE_OK ? rc : system->xOpen(system, name, f, flags, outFlags);
            }
            f->pMethods = &kCountedMethods;
            return rc;
        };
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

// A connection of SQLite's own to file (one that cannot be opened throws,
// naming the file), with the program's own SQL functions registered
// (Sql::AddFunctions): the check computes serial_key() again for every row of
// an index built on it. Opened for one of the check's threads, its reads of
// the file are told to reads.
class Connection : public SqliteConnection {
public:
    explicit Connection(const QString& file, PageReads* reads = nullptr)
        : SqliteConnection(file, SqliteNaming(file), reads ? countingVfs() : nullptr)
    {
        Sql::AddFunctions(handle());
        sqlite3_file* opened = nullptr;
        if (reads && sqlite3_file_control(handle(), "main", SQLITE_FCNTL_FILE_POINTER, &opened) == SQLITE_OK &&
            opened && opened->pMethods == &kCountedMethods)
            reinterpret_cast<CountedFile*>(opened)->reads = reads;
    }

    // What a check of SQLite's says of the file: empty when it says "ok". Else
    // the first line of what it found (SQLite heads what it found in the pages
    // with "*** in database main ***", which says nothing of the file), or why
    // it did not run: the file is no database, its schema cannot be read, or
    // the check was stopped. stepping is called once the check is prepared,
    // before it runs.
    QString fault(const QByteArray& check, const std::function<void()>& stepping) const
    {
        sqlite3_stmt* stmt = nullptr;
        QString found;
        int rc = sqlite3_prepare_v2(handle(), check.constData(), -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            stepping();
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const QString said = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            if (said != QLatin1String("ok")) {
                for (const QString& line : said.split(u'\n', Qt::SkipEmptyParts))
                    if (!line.startsWith(QLatin1String("*** in database "))) {
                        found = line.trimmed();
                        break;
                    }
                if (found.isEmpty())
                    found = said.trimmed();
            }
        } else if (rc != SQLITE_DONE) {
            found = QString::fromUtf8(sqlite3_errmsg(handle()));
        }
        sqlite3_finalize(stmt);
        return found;
    }
};

// The progress of the check is counted in steps of SQLite's machine as it
// checks a table: the steps of the quick check, and the pages the check of the
// whole file and the quick check walk, count as many as take as long
// (CheckProgress).
//
// A table's check takes about 7.6 steps for each row it reads, in the table or
// in one of its indexes (7.58 on the five-year shop).
constexpr double kStepsPerLookup = 7.6;
// The quick check takes about 34.5 steps of its own for each row (on the
// five-year shop), but 14 of them take as long as one of a table's check: it
// looks nothing up in an index.
constexpr double kQuickStepsPerRow = 34.5;
constexpr int kQuickStepsPerStep = 14;

// One part of the check, for one connection: its statement, the steps it is
// expected to take besides its walk, the pages of the file it walks where it
// walks all of them (they are counted as it reads them), and how many steps
// of its own make one step of a table's check.
struct Part {
    QByteArray sql;
    qint64 steps;
    qint64 walk = 0;
    int ownStepsPerStep = 1;
};

// With fewer connections than this the whole file is checked at once on one:
// the parts read every page twice (the quick check and the tables' own), so on
// one or two cores they take as long as the check of the whole file or longer.
constexpr int kFewestForParts = 3;

// What the check is made of, on file's schema.
struct Plan {
    QList<Part> parts;   // empty when the schema cannot be read
    QString fault;       // why it cannot
};

// The parts the check is made of, the longest first. SQLite's integrity_check
// of the whole file does two things: it walks the pages of every table and
// index (each page well formed and used once, by one of them or the list of
// free pages, and every page of the file used) and then reads every row of
// each table, looking it up in each of the table's indexes and checking its
// NOT NULL and CHECK constraints. integrity_check(T) does both for T and its
// indexes, but not whether a page is used by another table as well, or by
// none; quick_check of the whole file does the walk of all pages with the
// constraints, but looks no row up in an index. So each table has its own
// part, the largest first; the schema, a table of its own, has one; and one
// quick_check of the whole file finds the pages that no table or index uses,
// or that two use, and checks the list of free pages. Together they find what
// integrity_check of the whole file finds. With fewer connections than
// kFewestForParts, that is the one part: the parts' rows stand for its steps.
Plan planFor(const Connection& db, int connections)
{
    // The pages the walk reads: all but the free ones.
    const auto number = [&db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        qint64 n = 0;
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            n = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return n;
    };
    const qint64 pages = qMax<qint64>(0, number("PRAGMA page_count") - number("PRAGMA freelist_count"));
    QList<Part> tables;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db.handle(),
                           "SELECT t.name, (SELECT count(*) FROM sqlite_schema i WHERE i.type = 'index' AND "
                           "i.tbl_name = t.name) FROM sqlite_schema t WHERE t.type = 'table'",
                           -1, &list, nullptr) != SQLITE_OK) {
        sqlite3_finalize(list);
        return {{}, QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    }
    qint64 rows = 0;
    int rc;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        const QString table = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        // The largest rowid, found at once, stands for the number of rows (a
        // damaged table may not tell it: its check says why).
        sqlite3_stmt* largest = nullptr;
        qint64 tableRows = 0;
        if (sqlite3_prepare_v2(db.handle(), (QStringLiteral("SELECT max(rowid) FROM ") + Sql::quotedName(table)).toUtf8(),
                               -1, &largest, nullptr) == SQLITE_OK &&
            sqlite3_step(largest) == SQLITE_ROW)
            tableRows = sqlite3_column_int64(largest, 0);
        sqlite3_finalize(largest);
        rows += tableRows;
        tables << Part{(QStringLiteral("PRAGMA integrity_check(") + Sql::quotedName(table) + u')').toUtf8(),
                       qint64(double(tableRows) * double(1 + sqlite3_column_int64(list, 1)) * kStepsPerLookup)};
    }
    sqlite3_finalize(list);
    if (rc != SQLITE_DONE)
        return {{}, QString::fromUtf8(sqlite3_errmsg(db.handle()))};
    if (connections < kFewestForParts) {
        qint64 steps = 0;
        for (const Part& table : tables)
            steps += table.steps;
        return {{{"PRAGMA integrity_check", steps, pages}}, {}};
    }
    std::stable_sort(tables.begin(), tables.end(), [](const Part& a, const Part& b) { return a.steps > b.steps; });
    // The quick check, which reads every page once, starts with the largest
    // tables' checks.
    return {QList<Part>{{"PRAGMA quick_check", qint64(double(rows) * kQuickStepsPerRow / kQuickStepsPerStep), pages,
                         kQuickStepsPerStep}} +
                tables + QList<Part>{{"PRAGMA integrity_check(sqlite_schema)", 0}},
            {}};
}

// Sets a connection for the check: pages kept at hand, which a table's check
// reads again as it looks its rows up in the indexes; 64 MB where one
// connection checks the whole file (it takes about a third off that check),
// 16 MB each where several check parts. The file is not mapped into memory:
// with several connections reading through maps of it, the window's thread
// stood still for 150 to 350 ms on the five-year shop (15 to 40 ms without),
// and the check took no less time.
void forReading(const Connection& db, bool wholeFile)
{
    sqlite3_exec(db.handle(), wholeFile ? "PRAGMA cache_size=-65536" : "PRAGMA cache_size=-16384", nullptr, nullptr,
                 nullptr);
}

// How many connections check by default: one on each core this thread may use
// that no other program keeps busy but one, which is left to the window and
// the rest of the desktop, and as many where the system does not tell. The
// cores it may use are those it may run on, and no more of them than its
// control group's quota of CPU time keeps busy (CpuCores): in a container
// given one CPU of eight, the eight cores stand idle, yet the threads get one
// core's time among them. On a quiet machine the window's thread, woken by its
// events, shares a core with the check's threads at the same priority
// otherwise: on eight cores with eight connections it stood still up to 92 ms.
// The parts pay off only on idle cores. Beside programs that keep every core
// busy, the threads of the check together get hardly more time than one (the
// scheduler shares the cores among the sessions first, and among the threads
// of a session after), while the parts read every page twice and wait at the
// end for the largest table's own check: on the five-year shop with as many
// busy programs as cores, each of a session of its own, the parts took 1.03 to
// 1.41 times as long as one connection checking the whole file.
int defaultConnections()
{
    // With a core left to the window, the parts need more than these.
    const CpuCores::Usable usable = CpuCores::ToUse();
    if (usable.count <= kFewestForParts)
        return 1;
    const int idle = CpuCores::Idle(usable);
    return std::clamp((idle < 0 ? usable.count : idle) - 1, 1, usable.count);
}

// What the connections share while they check.
struct Shared {
    QList<Part> parts;
    bool wholeFile = false;
    std::optional<CheckProgress> progress;
    std::atomic<qsizetype> next{0};      // the first part no connection has taken yet
    std::atomic<int> tells{0};           // how often a report's worth was passed, or a connection ended
    std::atomic<bool> unsound{false};    // a part found something, or could not be run
    const WorkThread::Report* report = nullptr;   // where the progress is told as the connection steps
    std::mutex mutex;                    // what was found
    QString fault;                       // what a part found first
    QString error;                       // a connection that could not be opened, told

    // Kept when it is the first: the parts stopped by it find nothing of their own.
    void found(const QString& what)
    {
        const std::lock_guard lock(mutex);
        if (!unsound) {
            fault = what;
            unsound = true;
        }
    }

    void tell()
    {
        ++tells;
        tells.notify_one();
    }

    // Counts pages walked and steps taken into the progress of all
    // connections, with the time they took. Passing a report's worth wakes
    // the thread that waits for the check, which tells it (where that is this
    // thread, it is told at once).
    void advance(qint64 pages, qint64 steps, qint64 ns, bool walking)
    {
        if (!progress->advance(pages, steps, ns, walking))
            return;
        if (report)
            (*report)(progress->passed() * progress->perReport(), progress->expected());
        else
            tell();
    }
};

// How far one connection has come in the part it runs, counted into the
// progress of all of them: the pages of the file as its walk reads them, then
// the steps of SQLite's machine, each with the time it took since the last.
// The walk is one step of the machine; once the machine steps on, the walk is
// over, and the pages it did not read (a page still at hand from the schema)
// are counted with it.
class ConnectionProgress : public PageReads {
public:
    explicit ConnectionProgress(Shared& shared) : shared_(shared) {}

    void start(const Part& part)
    {
        walking_ = part.walk > 0;
        pagesLeft_ = part.walk;
        last_ = std::chrono::steady_clock::now();
    }
    void stop() { walking_ = false; }
    void pageRead() override
    {
        if (walking_ && pagesLeft_ > 0) {
            --pagesLeft_;
            shared_.advance(1, 0, lap(), true);
        }
    }
    void stepped()
    {
        // The call that ends the walk: its time is the end of the walk's.
        shared_.advance(walking_ ? pagesLeft_ : 0, kStepsPerCall, lap(), walking_);
        walking_ = false;
        pagesLeft_ = 0;
    }
    Shared& shared() const { return shared_; }

private:
    // The time since the last page or step, in nanoseconds.
    qint64 lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count();
        last_ = now;
        return ns;
    }

    Shared& shared_;
    qint64 pagesLeft_ = 0;   // of the part's walk, not yet read
    bool walking_ = false;   // the part's statement is walking the pages
    std::chrono::steady_clock::time_point last_;
};

// One connection's work: parts, one after the other, until none is left or
// one has found the file unsound, its progress counted into that of all
// connections. Meanwhile it takes no lock that a thread outside the check
// takes too: a thread of the check may wait long for a core while it holds
// one (other programs keep every core busy), and whoever waited for the lock
// would wait as long. A report would take one: it posts an event to the
// window's thread, whose queue of events the window's thread locks as well.
void checkParts(const QString& file, Shared& shared)
{
    try {
        ConnectionProgress progress(shared);
        const Connection db(file, &progress);
        forReading(db, shared.wholeFile);
        for (qsizetype i; !shared.unsound && (i = shared.next++) < shared.parts.size();) {
            const Part& part = shared.parts[i];
            sqlite3_progress_handler(
                db.handle(), kStepsPerCall * part.ownStepsPerStep,
                [](void* p) {
                    auto* progress = static_cast<ConnectionProgress*>(p);
                    progress->stepped();
                    // The others stop once the answer is known.
                    return progress->shared().unsound ? 1 : 0;
                },
                &progress);
            const QString fault = db.fault(part.sql, [&] { progress.start(part); });
            progress.stop();
            if (!fault.isEmpty())
                shared.found(fault);
        }
    } catch (const DbError& e) {
        const std::lock_guard lock(shared.mutex);
        shared.error = e.message();
        shared.unsound = true;
    }
}
}

QString FirstFault(const QString& file, const WorkThread::Report& report, int connections)
{
    if (connections <= 0)
        connections = defaultConnections();
    // Held open until the check has ended: the log of the file is read into
    // its index once, and written back only when the last connection goes.
    const Connection db(file);
    Shared shared;
    const Plan plan = planFor(db, connections);
    if (plan.parts.isEmpty()) {
        report(1, 1);
        return plan.fault;
    }
    shared.parts = plan.parts;
    shared.wholeFile = connections < kFewestForParts;
    qint64 pages = 0, steps = 0;
    for (const Part& part : shared.parts) {
        pages += part.walk;
        steps += part.steps;
    }
    CheckProgress& progress = shared.progress.emplace(pages, steps);
    connections = int(std::clamp<qsizetype>(connections, 1, shared.parts.size()));
    {
        // The threads run at this thread's priority, as the window's do. A
        // lower one (nice) weighs only against the threads of the same
        // session, which the scheduler shares the cores among before it looks
        // at nice values: beside busy programs started from the same desktop
        // the check all but stopped, and against other sessions' programs it
        // gained the window nothing. A thread that wakes after sleeping, as
        // the window's does between its events, gets a core soon enough at
        // the same priority. Every one is waited for.
        std::vector<std::thread> threads;
        std::atomic<int> running{0};
        const auto waitForThem = qScopeGuard([&] {
            for (std::thread& t : threads)
                t.join();
        });
        for (int i = 0; i < connections; ++i) {
            try {
                ++running;
                threads.emplace_back([&file, &shared, &running] {
                    checkParts(file, shared);
                    --running;
                    shared.tell();
                });
            } catch (const std::system_error&) {
                --running;
                break;   // as many as the system gives
            }
        }
        if (threads.empty()) {
            shared.report = &report;
            checkParts(file, shared);
        } else {
            // The progress, short of the end until the check has ended, is
            // told from this thread, at its own priority: each hundredth the
            // connections have passed, however late this thread comes to it.
            qint64 told = 0;
            const auto tellUpToNow = [&] {
                for (const qint64 passed = progress.passed(); told < passed;)
                    report(++told * progress.perReport(), progress.expected());
            };
            for (int seen = 0; running > 0;) {
                shared.tells.wait(seen);
                seen = shared.tells;
                tellUpToNow();
            }
            tellUpToNow();
        }
    }
    if (!shared.error.isEmpty())
        throw DbError(shared.error);
    report(progress.expected(), progress.expected());
    return shared.fault;
}

std::optional<CutShort> CutShortOf(const QString& file)
{
    // SQLite's header: the first 100 bytes, "SQLite format 3" and a zero byte
    // first. The page size is at 16 (1 for 65536), the change counter at 24,
    // the count of pages at 28, and at 92 the change counter of the program
    // that last wrote the count.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = f.read(100);
    const qint64 size = f.size();
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 pageSize = qFromBigEndian<quint16>(bytes + 16) == 1 ? 65536 : qFromBigEndian<quint16>(bytes + 16);
    const quint32 pages = qFromBigEndian<quint32>(bytes + 28);
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!pageSizeValid || pages == 0 || qFromBigEndian<quint32>(bytes + 24) != qFromBigEndian<quint32>(bytes + 92))
        return std::nullopt;
    const qint64 named = qint64(pages) * pageSize;
    if (size >= named)
        return std::nullopt;
    return CutShort{size, named};
}
}
