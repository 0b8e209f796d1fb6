#pragma once
// A modal window kept in its global for as long as it is shown: the window's
// own code and the dialogs it opens reach it through that global, which is
// cleared, and the window deleted, when it closes (also when it throws).
#include <QScopeGuard>
#include <utility>

template <class T, class G, class... Args>
void ShowHeld(G*& global, Args&&... args)
{
    global = new T(std::forward<Args>(args)...);
    const auto done = qScopeGuard([&global] {
        delete global;
        global = nullptr;
    });
    global->exec();
}
