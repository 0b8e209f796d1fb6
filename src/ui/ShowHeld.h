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

// A program-wide value (share) that an opener hands to the window it opens and
// the dialogs that window opens in turn: set for as long as the hand-off lives,
// within the opener's one call that creates, shows and frees the window, and
// cleared again (a text empty) when that call ends, so that no later window
// reads a value meant for this one.
template <class V>
class [[nodiscard]] HandOff {
public:
    HandOff(V& global, V value) : global_(global) { global_ = std::move(value); }
    ~HandOff() { global_ = V(); }
    HandOff(const HandOff&) = delete;
    HandOff& operator=(const HandOff&) = delete;

private:
    V& global_;
};
