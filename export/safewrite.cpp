// Writing a file whole or not at all: a temporary file renamed over a regular file, a
// device or pipe written in place, a symbolic link followed.
#include "export/safewrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace zarvel {

namespace {

namespace fs = std::filesystem;

std::atomic<TemporaryFileHook> g_hook{nullptr};

// Links followed at most, as the system's own limit on a path (ELOOP) is usually 40.
constexpr int kMaxLinks = 40;

WriteResult failure(const fs::path& path, int error) {
    return {false, "cannot write " + path.string() + ": " + std::strerror(error)};
}

// The permissions a new file gets from the process's umask (which can only be read by
// setting it).
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Blocks `signals` in this thread for its lifetime.
class BlockSignals {
  public:
    explicit BlockSignals(std::initializer_list<int> signals) {
        sigset_t set;
        sigemptyset(&set);
        for (int s : signals) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~BlockSignals() { pthread_sigmask(SIG_SETMASK, &m_old, nullptr); }
    BlockSignals(const BlockSignals&) = delete;
    BlockSignals& operator=(const BlockSignals&) = delete;

  private:
    sigset_t m_old;
};

void tellHook(const char* path) {
    if (const TemporaryFileHook hook = g_hook.load()) hook(path);
}

// All of `content` to `fd`; 0, or the errno of the failed write.
int writeAll(int fd, std::string_view content) {
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += std::size_t(n);
    }
    return 0;
}

// The temporary file of a new file at `target` (none there, or a regular file), beside it:
// created with the permissions the file will have (an existing one's, else the umask's) and
// announced, or the failure with nothing left behind.
struct Temporary {
    int fd = -1;
    std::string name;  ///< empty once renamed or removed
};

void removeTemporary(Temporary& t) {
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
    if (t.name.empty()) return;
    const BlockSignals block{SIGINT, SIGTERM};
    ::unlink(t.name.c_str());
    tellHook(nullptr);
    t.name.clear();
}

WriteResult createTemporary(const fs::path& path, const fs::path& target, Temporary& t) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    {
        // A signal that ends the program finds the temporary file already announced.
        const BlockSignals block{SIGINT, SIGTERM};
        t.fd = ::mkstemp(name.data());
        if (t.fd < 0) {
            const int error = errno;
            // A folder that is there but takes no file: say which, and why. (Creating a
            // file in /proc fails with ENOENT, which alone would say the folder does not
            // exist.)
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) return failure(path, error);
            return {false, "cannot write " + path.string() + ": the folder " + folder.string() +
                               " takes no new file (" + std::strerror(error) + ")"};
        }
        t.name = name.data();
        tellHook(t.name.c_str());
    }
    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : newFileMode();
    if (::fchmod(t.fd, mode) != 0) {
        const int error = errno;
        removeTemporary(t);
        return failure(path, error);
    }
    return {};
}

// The complete temporary file flushed to disk, closed and renamed over `target`.
WriteResult finishTemporary(const fs::path& path, const fs::path& target, Temporary& t) {
    if (::fsync(t.fd) != 0) {
        const int error = errno;
        removeTemporary(t);
        return failure(path, error);
    }
    const int fd = t.fd;
    t.fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        removeTemporary(t);
        return failure(path, error);
    }
    const BlockSignals block{SIGINT, SIGTERM};
    if (::rename(t.name.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(t.name.c_str());
        tellHook(nullptr);
        t.name.clear();
        return failure(path, error);
    }
    tellHook(nullptr);
    t.name.clear();
    return {};
}

// A new file at `target` (none there, or a regular file): a temporary file beside it,
// renamed over it when complete.
WriteResult replaceWhole(const fs::path& path, const fs::path& target, std::string_view content) {
    Temporary t;
    if (WriteResult r = createTemporary(path, target, t); !r) return r;
    if (const int error = writeAll(t.fd, content)) {
        removeTemporary(t);
        return failure(path, error);
    }
    return finishTemporary(path, target, t);
}

// A device, FIFO or socket written where it stands, as '>' would. A reader that leaves a
// pipe gives "Broken pipe" instead of ending the program by SIGPIPE.
WriteResult writeInPlace(const fs::path& path, const fs::path& target, std::string_view content) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(path, error);
    }
    if (S_ISREG(st.st_mode)) {  // replaced by a regular file since it was looked at
        ::close(fd);
        return replaceWhole(path, target, content);
    }
    int error;
    {
        const BlockSignals block{SIGPIPE};
        error = writeAll(fd, content);
        if (error == EPIPE) {
            // The SIGPIPE of this thread's write is pending: take it, so that it does not
            // arrive once the signal is unblocked.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{0, 0};
            while (::sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
            }
        }
    }
    if (error == 0 && S_ISBLK(st.st_mode) && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error ? failure(path, error) : WriteResult{};
}

// Where a write of `path` goes: links followed, then a regular file or none (replaced
// whole) or a device, FIFO or socket (written in place); anything else is refused.
struct Target {
    fs::path path;
    bool inPlace = false;
    WriteResult refusal;
};

Target resolveTarget(const fs::path& path) {
    if (path.empty() || !path.has_filename()) return {path, false, failure(path, EISDIR)};
    fs::path target = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return {target, false, {}};
            return {target, false, failure(path, errno)};
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks) return {target, false, failure(path, ELOOP)};
            std::error_code ec;
            const fs::path to = fs::read_symlink(target, ec);
            if (ec) return {target, false, failure(path, ec.value())};
            target = to.is_absolute() ? to : target.parent_path() / to;
            if (!target.has_filename()) return {target, false, failure(path, EISDIR)};
            continue;
        }
        if (S_ISREG(st.st_mode)) return {target, false, {}};
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) ||
            S_ISSOCK(st.st_mode))
            return {target, true, {}};
        return {target, false, failure(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL)};
    }
}

}  // namespace

TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook) {
    return g_hook.exchange(hook);
}

WriteResult writeFileWhole(const fs::path& path, std::string_view content) {
    const Target t = resolveTarget(path);
    if (!t.refusal) return t.refusal;
    return t.inPlace ? writeInPlace(path, t.path, content) : replaceWhole(path, t.path, content);
}

// The bytes of a streamed file go out in pieces of this size.
constexpr std::size_t kStreamBuffer = 1 << 16;

WholeFileWriter::WholeFileWriter(const fs::path& path) : m_path(path) {
    const Target t = resolveTarget(path);
    m_target = t.path;
    m_inPlace = t.inPlace;
    m_status = t.refusal;
    if (!m_status || m_inPlace) return;
    Temporary temporary;
    m_status = createTemporary(m_path, m_target, temporary);
    if (!m_status) return;
    m_fd = temporary.fd;
    m_temporary = temporary.name;
    m_buffer.resize(kStreamBuffer);
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

WholeFileWriter::~WholeFileWriter() {
    abandon();
}

void WholeFileWriter::abandon() {
    Temporary t{m_fd, m_temporary};
    removeTemporary(t);
    m_fd = -1;
    m_temporary.clear();
    setp(nullptr, nullptr);
}

bool WholeFileWriter::flushBuffer() {
    if (!m_status) return false;
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    if (const int error = writeAll(m_fd, {m_buffer.data(), n})) {
        m_status = failure(m_path, error);
        abandon();
        return false;
    }
    return true;
}

WholeFileWriter::int_type WholeFileWriter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize WholeFileWriter::xsputn(const char* s, std::streamsize n) {
    if (!m_status || m_done || n <= 0) return m_status && !m_done ? n : 0;
    const auto size = static_cast<std::size_t>(n);
    if (m_inPlace) {
        m_held.append(s, size);
        return n;
    }
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    if (!flushBuffer()) return 0;
    if (size >= m_buffer.size()) {
        if (const int error = writeAll(m_fd, {s, size})) {
            m_status = failure(m_path, error);
            abandon();
            return 0;
        }
        return n;
    }
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
}

int WholeFileWriter::sync() {
    if (m_inPlace || m_done) return m_status ? 0 : -1;
    return flushBuffer() ? 0 : -1;
}

WriteResult WholeFileWriter::commit() {
    if (m_done || !m_status) {
        m_done = true;
        return m_status;
    }
    if (m_inPlace) {
        m_done = true;
        m_status = writeInPlace(m_path, m_target, m_held);
        std::string().swap(m_held);
        return m_status;
    }
    if (!flushBuffer()) {
        m_done = true;
        return m_status;
    }
    m_done = true;
    setp(nullptr, nullptr);
    Temporary t{m_fd, m_temporary};
    m_fd = -1;
    m_temporary.clear();
    m_status = finishTemporary(m_path, m_target, t);
    return m_status;
}

}  // namespace zarvel
