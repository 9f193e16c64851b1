// Writing a file whole or not at all, and never destroying what stands at its path.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvel {

/// The outcome of a write: ok, or the one-line reason it failed.
struct WriteResult {
    bool ok = true;
    std::string error;  ///< "cannot write /a/b.cif: No such file or directory"
    explicit operator bool() const { return ok; }
};

/// Writes `content` to `path` as the shell's '>' would, but never leaving a partial file:
/// - a path that does not exist, or a regular file, gets a temporary file in the same folder,
///   flushed to disk, then renamed over it (an existing file keeps its permissions); on
///   failure nothing is left behind;
/// - a symbolic link is followed (to any depth) and its target written by these rules, the
///   temporary file then lies in the target's folder and the link stays;
/// - a device, FIFO or socket is opened and written in place, with its write errors
///   reported ("No space left on device", "Broken pipe"); a FIFO waits for its reader;
/// - a folder (anything else) is refused.
/// The error names `path` as given and the system's reason (strerror).
WriteResult writeFileWhole(const std::filesystem::path& path, std::string_view content);

/// Told the temporary file's path once it exists, and nullptr once it is renamed into place
/// or removed; SIGINT and SIGTERM are blocked in the calling thread meanwhile. A program
/// that removes the file when a signal ends it (zarvel-calc) keeps the path here.
using TemporaryFileHook = void (*)(const char* path);

/// Installs `hook` (nullptr: none) for every later writeFileWhole; returns the previous one.
TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook);

}  // namespace zarvel
