#pragma once
// Hands a file or a web address to the desktop's opener (xdg-open), which
// starts the program the desktop has set for it, and tells whether one took
// it. That the opener started says nothing: where no program is set for such
// files it ends with an error ("no method available"), so it is waited for.
#include <QUrl>

namespace DesktopOpener {
// The longest wait. An opener still running then, or one whose program has
// come up in front of ours meanwhile, is taken to run that program in its own
// place (xdg-open does so on a desktop it does not know), which has the file.
constexpr int kWaitMs = 10000;
// Whether a program of the desktop took target; false where there is no
// opener. The windows are painted while it waits; what the user types or
// clicks meanwhile comes to them after it.
bool Open(const QUrl& target);
}
