#pragma once
// Named moments inside file work that takes several steps (the first start,
// a backup). The program passes them without effect; a test installs a handler
// to stop the process at one of them, as a power cut or a kill would, and then
// shows that the shop's files are still whole and usable.
#include <functional>

namespace StopPoint {
void reach(const char* name);
// Called with the name of every point reached; an empty handler removes it.
void setHandler(std::function<void(const char*)> handler);
}
