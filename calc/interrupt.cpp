// Removing the temporary file of --output when a signal ends zarvel-calc.
#include "calc/interrupt.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "export/safewrite.h"

namespace zarvel {

namespace {

// The one temporary file being written, kept where a signal handler can read it:
// writeFileWhole announces it with every signal blocked in its thread; the flag, set after
// the name and cleared first, keeps a handler on another thread from reading a name half
// written.
char g_pending[PATH_MAX];
std::atomic<bool> g_hasPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

void remember(const char* path) {
    g_hasPending = false;
    if (!path) return;
    const std::size_t n = std::strlen(path);
    if (n >= sizeof g_pending) return;  // no such path can be opened anyway
    std::memcpy(g_pending, path, n + 1);
    g_hasPending = true;
}

// Async-signal-safe: unlink and raise only. The handler was reset on entry (SA_RESETHAND),
// so the raised signal ends the program as it would have without the handler.
extern "C" void onInterrupt(int signal) {
    if (g_hasPending.exchange(false)) ::unlink(g_pending);
    ::raise(signal);
}

}  // namespace

bool removesTemporaryFile(int signal) {
    switch (signal) {
        case SIGHUP:
        case SIGINT:
        case SIGQUIT:
        case SIGABRT:
        case SIGPIPE:
        case SIGALRM:
        case SIGTERM:
        case SIGUSR1:
        case SIGUSR2:
        case SIGXCPU:
        case SIGVTALRM:
        case SIGPROF:
        case SIGPOLL:
        case SIGPWR:
        case SIGSTKFLT:
            return true;
        default:
            return signal >= SIGRTMIN && signal <= SIGRTMAX;
    }
}

void removeTemporaryFileOnInterrupt() {
    setTemporaryFileHook(remember);
    ::signal(SIGXFSZ, SIG_IGN);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (!removesTemporaryFile(signal)) continue;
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
