#include "ProgramEnd.h"
#include "yldata.h"
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)>& handler()
{
    static std::function<void(int)> h;
    return h;
}

QList<std::function<void()>>& endWork()
{
    static QList<std::function<void()>> w;
    return w;
}
}

void SetEndProgramHandler(std::function<void(int)> h) { handler() = std::move(h); }

void AtProgramEnd(std::function<void()> work) { endWork().append(std::move(work)); }

void EndProcess(int exitCode)
{
    // Everything saved is already committed; closing the connections lets
    // SQLite fold its journal back into the files before the process goes.
    if (DM) {
        DM->ADOC1.Disconnect();
        DM->ADOC2.Disconnect();
    }
    for (const auto& w : endWork())
        w();
    std::fflush(stdout);
    std::fflush(stderr);
    // The windows and dialogs on the stack are not unwound: the process ends here.
    std::_Exit(exitCode);
}

void EndProgram(int exitCode)
{
    if (handler()) {
        handler()(exitCode);
        return;
    }
    EndProcess(exitCode);
}
