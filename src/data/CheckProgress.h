#pragma once
// How far the check of a restore's copy (IntegrityCheck) has come, as its
// connections walk the pages of the file and step through its rows. SQLite's
// check walks the pages of the file (each in its place and used once) in one
// step of its machine before it reads the rows, so the pages are counted as
// the walk reads them, the steps as SQLite's progress handler hears of them,
// and the two are weighed by the time each takes.
#include <QtGlobal>
#include <atomic>

namespace IntegrityCheck {
// How many steps of its own a connection takes between two calls of its
// progress handler.
constexpr int kStepsPerCall = 1000;
// Walking a page takes as long as about 24 steps of a table's check on a
// quiet machine (the file in the system's cache, as a copy just made is: 2.3 s
// of the 51 s the whole file took on the five-year shop), until the check has
// measured it.
constexpr qint64 kStepsPerPage = 24;

// The progress of all connections together. Safe to count into from several
// threads at once, and it takes no lock.
class CheckProgress {
public:
    // pages: those the check walks; steps: those of a table's check it is
    // expected to take besides.
    CheckProgress(qint64 pages, qint64 steps);

    // The progress is told as a share of this: the pages at kStepsPerPage
    // each and the steps, so that it is told as before where the pace is not
    // measured yet.
    qint64 expected() const { return expected_; }
    // How much of it passes between two reports: a hundredth, as much as the
    // bar shows, or kStepsPerCall where that is more. Each time the thread
    // that waits for the check wakes to tell it, the scheduler counts it to
    // the program's share of that core, which the check's threads then lack
    // beside other sessions' busy programs: woken at each thousandth, the
    // check on one connection took 1.01 to 1.2 times as long there as one on
    // the thread that asked for it.
    qint64 perReport() const { return perReport_; }
    // How many reports' worth the check has passed: never fewer than before,
    // and never all of expected (the end is told when the check has ended).
    qint64 passed() const { return passed_; }

    // Counts pages walked and steps taken, and the nanoseconds they took since
    // the last ones of the same connection: the walk's where walking, else the
    // steps'. True where the check has passed another report's worth.
    bool advance(qint64 pages, qint64 steps, qint64 ns, bool walking);

private:
    double stepsPerPage() const;

    const qint64 pages_, steps_, expected_, perReport_, stepsToMeasure_;
    std::atomic<qint64> pagesDone_{0}, stepsDone_{0};
    std::atomic<qint64> walkNs_{0}, pagesTimed_{0}, stepNs_{0}, stepsTimed_{0};
    std::atomic<qint64> passed_{0};
};
}
