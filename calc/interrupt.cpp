// Removing the temporary file of --output when SIGINT or SIGTERM ends zarvel-calc.
#include "calc/interrupt.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "export/safewrite.h"

namespace zarvel {

namespace {

// The one temporary file being written, kept where a signal handler can read it:
// writeFileWhole announces it with SIGINT and SIGTERM blocked, so the handler never sees
// the buffer half written.
char g_pending[PATH_MAX];
volatile std::sig_atomic_t g_hasPending = 0;

void remember(const char* path) {
    g_hasPending = 0;
    if (!path) return;
    const std::size_t n = std::strlen(path);
    if (n >= sizeof g_pending) return;  // no such path can be opened anyway
    std::memcpy(g_pending, path, n + 1);
    g_hasPending = 1;
}

// Async-signal-safe: unlink and raise only. The handler was reset on entry (SA_RESETHAND),
// so the raised signal ends the program as it would have without the handler.
extern "C" void onInterrupt(int signal) {
    if (g_hasPending) ::unlink(g_pending);
    ::raise(signal);
}

}  // namespace

void removeTemporaryFileOnInterrupt() {
    setTemporaryFileHook(remember);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace zarvel
