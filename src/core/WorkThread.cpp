#include "WorkThread.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <memory>

namespace WorkThread {
int percent(qint64 done, qint64 total)
{
    if (total <= 0 || done <= 0)
        return 0;
    return done >= total ? 100 : int(done * 100 / total);
}

void run(const std::function<void(const Report&)>& work, const Shown& shown)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        int last = -1;
        work([&](qint64 done, qint64 total) {
            const int p = percent(done, total);
            if (shown && p != last)
                shown(last = p);
        });
        return;
    }

    // The reports go to this thread as events of their own, so the bar takes
    // every value the work passes through, in order, however fast it runs.
    QObject receiver;
    std::atomic<int> last{-1};
    const Report report = [&](qint64 done, qint64 total) {
        const int p = percent(done, total);
        if (!shown || last.exchange(p) == p)
            return;
        QMetaObject::invokeMethod(&receiver, [&shown, p] { shown(p); }, Qt::QueuedConnection);
    };
    std::exception_ptr failure;
    QEventLoop loop;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(report);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec();
    // The loop also ends when the application is told to quit: the work is
    // never left half done all the same.
    thread->wait();
    QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    if (failure)
        std::rethrow_exception(failure);
}
}

namespace {
std::function<void(const QString&)>& noticeIndicator()
{
    static std::function<void(const QString&)> show;
    return show;
}
}

void BusyNotice::setIndicator(std::function<void(const QString&)> show) { noticeIndicator() = std::move(show); }

BusyNotice::BusyNotice(const QString& text)
{
    if (noticeIndicator()) {
        noticeIndicator()(text);
        shown_ = true;
    }
}

BusyNotice::~BusyNotice()
{
    if (shown_ && noticeIndicator())
        noticeIndicator()(QString());
}
