#pragma once
// The check a file chosen for a restore passes before it takes the books'
// place: what SQLite's integrity_check of the whole file finds, found on
// several connections at once where the machine has the cores for it.
#include "WorkThread.h"
#include <QString>
#include <optional>

namespace IntegrityCheck {
// What is wrong with the database file: empty when it is sound, every page in
// its place and used once, every row's NOT NULL and CHECK constraints kept and
// every index agreeing with its table. Otherwise what the check found first:
// the first line SQLite's check wrote of it ("row 12 missing from index
// ux_splb_lb_name", "Page 31 is never used"), or why the check could not run
// on the file ("file is not a database", a schema that cannot be read).
//
// The check runs on `connections` connections (0: one for each core this
// thread may use, CpuCores::ToUse(), that no other program keeps busy but one,
// left to the window; at least one), each on a thread of its own at this
// thread's priority; this thread waits. With three or more, the check is made
// of parts (each table's own check, the schema's, a quick check of the whole
// file) that the connections take one after the other, and the first to find
// the file unsound stops them all; with fewer, one connection checks the whole
// file at once, which reads every page once where the parts read it twice.
// report hears how far they have come together (the pages walked, then the
// rows read, each weighed by the time it has taken so far), on this thread.
// DbError naming the file when it cannot be opened.
QString FirstFault(const QString& file, const WorkThread::Report& report, int connections = 0);

// A database file shorter than its header says, as a copy that was
// interrupted leaves it: its size and the size its header names (the pages it
// counts times their size), both in bytes.
struct CutShort {
    qint64 size;
    qint64 named;
};
// The sizes of file where it is cut short. SQLite reads none of such a file
// (a file cut within its last page it reads with the missing bytes as zeros,
// which the check need not notice). Nothing where the file is whole, has no
// SQLite header, or a header whose count of pages SQLite does not go by (none
// counted, or written by a program that did not keep it: the change that
// wrote it is not the file's last). Not for a file the program's own
// connections have open: the file is opened and closed, which would drop
// their locks on it.
std::optional<CutShort> CutShortOf(const QString& file);
}
