#pragma once
// Long work on the shop's files (a backup, a restore, a compaction, the indexes
// an older shop's books get at the start) runs on a thread of its own while the
// thread that asked for it goes on handling its events: the windows repaint,
// timers fire and a progress bar moves. The caller keeps the user from starting
// anything else meanwhile (a modal window that cannot be closed before the work
// has ended), and the work opens connections of its own: a connection belongs
// to the thread that opened it.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace WorkThread {
// How far the work has come, told from the work's thread (or from threads of
// its own it runs, one at a time): done of total, in any unit (pages, bytes).
using Report = std::function<void(qint64 done, qint64 total)>;
// The percentage done, on the thread that asked for the work.
using Shown = std::function<void(int percent)>;

// Runs work on a new thread and returns once it has ended, throwing what it
// threw. Meanwhile the events of this thread are handled, and shown gets the
// percentage done whenever it moves, in order, every one before run returns.
// Where no event loop of the application can turn (no application, or a
// thread other than its own) the work runs where it was called.
void run(const std::function<void(const Report&)>& work, const Shown& shown = {});

// The percentage done of total, from 0 to 100 (0 while total is unknown).
int percent(qint64 done, qint64 total);
}

// A notice that the program is busy with long work the user did not start
// (the first start after an update builds the books' new indexes), shown while
// the scope lasts. The windows register what shows it; without that nothing
// shows.
class BusyNotice {
public:
    // Called with the notice's text when it begins and with an empty text when it ends.
    static void setIndicator(std::function<void(const QString& text)> show);
    explicit BusyNotice(const QString& text);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

private:
    bool shown_ = false;
};
