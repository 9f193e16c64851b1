// Writing a file as the shell's '>' would, whole or not at all wherever that is safe.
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

/// Writes `content` to `path` as the shell's '>' would: refused where '>' is refused, with
/// the system's reason ("Permission denied": the file is opened for writing as '>' opens
/// it), and never leaving a partial file where that can be avoided:
/// - a path that does not exist, or a regular file of one link whose owner and group a new
///   file can be given, gets a temporary file in the same folder, flushed to disk, then
///   renamed over it (owner, group and permissions kept); on failure nothing is left behind;
/// - a regular file of several names (hard links), or one whose owner or group cannot be
///   kept, or in a folder that takes no new file, is written in place, as '>' writes it: its
///   other names see the new text, and a failed write can leave part of it;
/// - a symbolic link is followed (to any depth) and its target written by these rules, the
///   temporary file then lies in the target's folder and the link stays;
/// - a device, FIFO or socket is opened and written in place, with its write errors
///   reported ("No space left on device", "Broken pipe"); a FIFO waits for its reader;
/// - a folder (anything else) is refused.
/// The error names `path` as given and the system's reason (strerror).
WriteResult writeFileWhole(const std::filesystem::path& path, std::string_view content);

/// A file written piece by piece (as a std::streambuf) by the rules of writeFileWhole, in
/// pieces of 64 KiB whatever its length: the path is opened (or its temporary file made) at
/// once, as '>' opens it before the command runs; what is written goes into the temporary
/// file, or straight to a file written in place (a FIFO or device too), and commit()
/// completes it: flushed to disk and renamed over the path, or closed. Destroyed without a
/// commit, it leaves no temporary file and an existing file as it was, except one written in
/// place, which keeps what reached it (nothing, while less than a piece was written); a FIFO
/// is closed, which its reader sees as the end of the file. Not copyable.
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
    bool writeOut(const char* s, std::size_t n);
    void abandon();

    std::filesystem::path m_path, m_target;
    bool m_inPlace = false, m_done = false;
    bool m_truncate = false;  ///< a regular file written in place, not yet emptied
    bool m_syncs = false;     ///< a regular file or block device: fsync() before closing
    int m_fd = -1;
    std::string m_temporary;  ///< its path while it exists
    std::vector<char> m_buffer;
    WriteResult m_status;
};

/// Told the temporary file's path once it exists, and nullptr once it is renamed into place
/// or removed; every signal is blocked in the calling thread meanwhile. A program that
/// removes the file when a signal ends it (zarvel-calc) keeps the path here.
using TemporaryFileHook = void (*)(const char* path);

/// Installs `hook` (nullptr: none) for every later writeFileWhole; returns the previous one.
TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook);

}  // namespace zarvel
