#include "FileSizeLimit.h"
#include <atomic>
#include <csignal>

namespace {
// Counted from the handler: a lock-free atomic is safe to touch there.
std::atomic<unsigned> writesPastTheLimit{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

void counted(int) { writesPastTheLimit.fetch_add(1, std::memory_order_relaxed); }
}

void LetWritesPastTheFileSizeLimitFail()
{
    struct sigaction action = {};
    action.sa_handler = counted;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

unsigned WritesPastTheFileSizeLimit() { return writesPastTheLimit.load(std::memory_order_relaxed); }
