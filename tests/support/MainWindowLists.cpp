/*
 * Opens main-window functions through a fresh TfrmMain on each call. Each modal window it opens is
 * caught by the static TfrmMain::ModalHook, which is set for the call and cleared afterwards so
 * later windows open as usual. Every window is shut through Close, which answers any question with
 * No while it closes.
 */
#include "MainWindowLists.h"
#include "MessageService.h"
#include "TDBGrid.h"
#include "TfrmMain.h"
#include "yldata.h"
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QtTest>

namespace MainWindowLists {

QList<std::pair<QString, QString>> Find(ScriptedMessages& messages)
{
    QList<std::pair<QString, QString>> windows;
    TfrmMain main;
    TfrmMain::ModalHook = [&](QDialog* d) {
        if (!d->findChildren<TDBGrid*>().isEmpty())
            windows << std::pair{QString(), d->objectName()};
        Close(d, messages);
    };
    messages.defaultAnswer = Mb::IdNo;
    // Only enabled actions with a non-empty right from FunctionRight are tried. The menu item's
    // name is filled in once trigger returns, and only when the hook added a window with a grid.
    for (QAction* a : main.findChildren<QAction*>()) {
        if (TfrmMain::FunctionRight(a->objectName()).isEmpty() || !a->isEnabled())
            continue;
        const qsizetype before = windows.size();
        a->trigger();
        if (windows.size() > before)
            windows.last().first = a->objectName();
    }
    TfrmMain::ModalHook = nullptr;
    messages.defaultAnswer = -1;
    messages.clear();
    return windows;
}

bool Open(const QString& item, ScriptedMessages& messages, const std::function<void(QDialog*)>& work)
{
    TfrmMain main;
    bool opened = false;
    TfrmMain::ModalHook = [&](QDialog* d) {
        d->show();
        // work and ReadAll run only once the window is exposed; it is closed either way.
        opened = QTest::qWaitForWindowExposed(d);
        if (opened) {
            ReadAll(d);
            work(d);
        }
        Close(d, messages);
    };
    if (QAction* a = main.MenuItem(item))
        a->trigger();
    TfrmMain::ModalHook = nullptr;
    return opened;
}

void ReadAll(QWidget* w)
{
    QDeadlineTimer deadline(30000);
    for (;;) {
        QCoreApplication::processEvents();
        bool reading = false;
        // A grid whose data set can still fetch more is still reading; after 30 s the wait ends
        // anyway, and 20 ms more of events follow.
        for (TDBGrid* g : w->findChildren<TDBGrid*>())
            if (g->DataSet() && g->DataSet()->CanFetchMore())
                reading = true;
        if (!reading || deadline.hasExpired())
            break;
        QTest::qWait(5);
    }
    QTest::qWait(20);
}

void Close(QDialog* d, ScriptedMessages& messages)
{
    messages.defaultAnswer = Mb::IdNo;
    d->close();
    messages.defaultAnswer = -1;
}
}
