/*
 * Installs a do-nothing SIGXFSZ handler with SA_RESTART, so that oversized writes fail instead of
 * ending the program.
 */
#include "FileSizeLimit.h"
#include <csignal>

namespace {
void nothing(int) {}
}

void LetWritesPastTheFileSizeLimitFail()
{
    struct sigaction action = {};
    action.sa_handler = nothing;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
}
