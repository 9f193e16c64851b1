// zarvel-calc's handling of the signals that end it: the pending temporary file of --output
// goes, and a file-size limit is a write error.
#pragma once

namespace zarvel {

/// The signals whose default action ends the program and that a handler can catch, but for
/// the faults of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, whose
/// handlers a sanitizer keeps): SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGPIPE, SIGALRM,
/// SIGTERM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSTKFLT and
/// the real-time signals.
bool removesTemporaryFile(int signal);

/// Installs handlers for those signals (but the ones ignored when the program started)
/// that remove the temporary file writeFileWhole is writing, if any, and then end the
/// program by the same signal; ignores SIGXFSZ, so that a write beyond the file-size limit
/// fails with EFBIG ("File too large") and is reported instead of ending the program.
/// For zarvel-calc's main only: a library installs no handlers.
void removeTemporaryFileOnInterrupt();

}  // namespace zarvel
