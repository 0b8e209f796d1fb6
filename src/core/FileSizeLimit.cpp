/*
 * Keeps two records of writes that fail with EFBIG: a process-wide count of SIGXFSZ raised, kept
 * by a handler that does nothing else, and a per-thread note of whether the last failure passed
 * RLIMIT_FSIZE.
 */
#include "FileSizeLimit.h"
#include <atomic>
#include <csignal>
#include <sys/resource.h>

namespace {
// Counted from the handler: a lock-free atomic is safe to touch there.
std::atomic<unsigned> writesPastTheLimit{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

void counted(int) { writesPastTheLimit.fetch_add(1, std::memory_order_relaxed); }

// Noted by the writers, never from the handler.
thread_local bool lastTooBigPastTheLimit = false;
}

void LetWritesPastTheFileSizeLimitFail()
{
    struct sigaction action = {};
    action.sa_handler = counted;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}

bool PastTheFileSizeLimit(std::int64_t end)
{
    rlimit limit = {};
    // A limit unreadable, unset or beyond int64 is never passed; with limit 1000, end 1000 is not
    // past, 1001 is.
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > rlim_t(INT64_MAX))
        return false;
    return end > std::int64_t(limit.rlim_cur);
}

void NoteTooBigAt(std::int64_t end) { NoteTooBig(PastTheFileSizeLimit(end)); }

void NoteTooBig(bool pastTheLimit) { lastTooBigPastTheLimit = pastTheLimit; }

bool TooBigPastTheLimit() { return lastTooBigPastTheLimit; }

unsigned WritesPastTheFileSizeLimit() { return writesPastTheLimit.load(std::memory_order_relaxed); }
