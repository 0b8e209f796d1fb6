/*
 * Holds one handler in a function-local static; reach passes each point's name to it, or does
 * nothing while none is set.
 */
#include "StopPoint.h"

namespace StopPoint {
namespace {
std::function<void(const char*)>& handler()
{
    static std::function<void(const char*)> h;
    return h;
}
}

void reach(const char* name)
{
    if (handler())
        handler()(name);
}

void setHandler(std::function<void(const char*)> h) { handler() = std::move(h); }
}
