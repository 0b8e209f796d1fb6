#pragma once
// Hands a file or a web address to the desktop's opener (xdg-open), which
// starts the program the desktop has set for it. That the opener started says
// nothing: where no program is set for such files it ends with an error ("no
// method available"), at once or after a while. So the opener runs beside the
// program, which goes on taking the clerk's keys and clicks meanwhile, and is
// watched to its end: a failure is told whenever it comes.
//
// A program took the target when the opener ends with code 0, or when a
// window of a program the opener started comes forward (xdg-open runs the
// program in its own place on a desktop it does not know, and then ends only
// with it, with whatever code it ends with). The clerk going to another
// program meanwhile is neither.
//
// An opener still running when the program ends goes on in its own: the
// program's end does not take the opening of the clerk's file with it.
#include <QUrl>
#include <functional>

namespace DesktopOpener {
// Hands target to the opener and returns at once. notTaken is called where no
// program of the desktop took it: at once where there is no opener, else from
// the event loop once the opener has ended without a program having taken it.
void Open(const QUrl& target, std::function<void()> notTaken);

// The openers still running as the program knows, and of them those whose
// program has come forward: what a test waits for before it goes on.
struct Watched {
    int running = 0;
    int cameForward = 0;
};
Watched Watching();
}
