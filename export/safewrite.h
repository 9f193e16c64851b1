// Writing a file whole or not at all, and never destroying what stands at its path.
#pragma once

#include <filesystem>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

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

/// A file written piece by piece (as a std::streambuf) by the rules of writeFileWhole, so
/// that output of any length needs no memory of its own: a new path or a regular file gets
/// its temporary file at once, what is written goes into it, and commit() flushes it to disk
/// and renames it over the path; a device, FIFO or socket is written in place by commit()
/// with what was held for it in memory meanwhile, so that a run that fails sends it nothing.
/// Destroyed without a commit, it leaves nothing behind. Not copyable.
class WholeFileWriter : public std::streambuf {
  public:
    explicit WholeFileWriter(const std::filesystem::path& path);
    ~WholeFileWriter() override;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    /// The first failure so far (of opening or writing; the writes after it are dropped).
    const WriteResult& status() const { return m_status; }
    /// Completes the file (see above); the first failure of the whole write.
    WriteResult commit();

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool flushBuffer();
    void abandon();

    std::filesystem::path m_path, m_target;
    bool m_inPlace = false, m_done = false;
    int m_fd = -1;
    std::string m_temporary;  ///< its path while it exists
    std::string m_held;       ///< for a file written in place
    std::vector<char> m_buffer;
    WriteResult m_status;
};

/// Told the temporary file's path once it exists, and nullptr once it is renamed into place
/// or removed; SIGINT and SIGTERM are blocked in the calling thread meanwhile. A program
/// that removes the file when a signal ends it (zarvel-calc) keeps the path here.
using TemporaryFileHook = void (*)(const char* path);

/// Installs `hook` (nullptr: none) for every later writeFileWhole; returns the previous one.
TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook);

}  // namespace zarvel
