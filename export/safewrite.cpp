// Writing a file as '>' would, whole or not at all: a temporary file renamed over a new or
// regular file, a file of several links, a device or pipe written in place, a symbolic link
// followed.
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

// The bytes of a file go out in pieces of this size.
constexpr std::size_t kPiece = 1 << 16;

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

// Blocks every signal in this thread for its lifetime: a handler that removes the temporary
// file (zarvel-calc's) then never sees its name half announced or the file half renamed.
class BlockSignals {
  public:
    BlockSignals() {
        sigset_t set;
        sigfillset(&set);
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

// All of `content` to `fd`; 0, or the errno of the failed write. A reader that leaves a pipe
// gives EPIPE instead of ending the program by SIGPIPE.
int writeAll(int fd, const char* data, std::size_t size) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    int error = 0;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += std::size_t(n);
    }
    if (error == EPIPE && !sigismember(&old, SIGPIPE)) {
        // The SIGPIPE of this thread's write is pending: take it, so that it does not arrive
        // once the signal is unblocked.
        const timespec now{0, 0};
        while (::sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return error;
}

// A temporary file beside `target`, removed unless released.
struct Temporary {
    int fd = -1;
    std::string name;  ///< empty once renamed or removed
};

void removeTemporary(Temporary& t) {
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
    if (t.name.empty()) return;
    const BlockSignals block;
    ::unlink(t.name.c_str());
    tellHook(nullptr);
    t.name.clear();
}

// The temporary file of `target` (none there, or the regular file `existing`), beside it and
// announced, with the permissions, owner and group the file will have (an existing one's,
// else the umask's and the process's); or the failure, with nothing left behind.
WriteResult createTemporary(const fs::path& path, const fs::path& target,
                            const struct stat* existing, Temporary& t) {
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
        const BlockSignals block;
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
    struct stat made {};
    int error = ::fstat(t.fd, &made) != 0 ? errno : 0;
    // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
    if (error == 0 && existing &&
        (made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
        ::fchown(t.fd, existing->st_uid, existing->st_gid) != 0)
        error = errno;
    if (error == 0 && ::fchmod(t.fd, existing ? existing->st_mode & 07777 : newFileMode()) != 0)
        error = errno;
    if (error != 0) {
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
    const BlockSignals block;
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

// Where a write of `path` goes: links followed, then nothing there, or what is there (a
// regular file, a device, FIFO or socket); anything else is refused.
struct Target {
    fs::path path;
    bool exists = false;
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
        if (S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ||
            S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))
            return {target, true, {}};
        return {target, false, failure(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL)};
    }
}

}  // namespace

TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook) {
    return g_hook.exchange(hook);
}

WriteResult writeFileWhole(const fs::path& path, std::string_view content) {
    WholeFileWriter file(path);
    if (file.status()) file.sputn(content.data(), static_cast<std::streamsize>(content.size()));
    return file.commit();
}

WholeFileWriter::WholeFileWriter(const fs::path& path) : m_path(path) {
    const Target t = resolveTarget(path);
    m_target = t.path;
    m_status = t.refusal;
    if (!m_status) return;
    Temporary temporary;
    if (!t.exists) {
        m_status = createTemporary(m_path, m_target, nullptr, temporary);
    } else {
        // Opened as '>' opens it (without emptying it yet), so that what '>' refuses is
        // refused with the same reason; a FIFO waits here for its reader.
        const int fd = ::open(m_target.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            m_status = failure(m_path, errno);
            if (fd >= 0) ::close(fd);
            return;
        }
        // A regular file of one name is replaced whole when its owner, group and mode can
        // be kept (a temporary file beside it can be made and given them); else it is
        // written in place, as every other kind of file is.
        if (!S_ISREG(st.st_mode) || st.st_nlink != 1 ||
            !createTemporary(m_path, m_target, &st, temporary)) {
            m_fd = fd;
            m_inPlace = true;
            m_truncate = S_ISREG(st.st_mode);
            m_syncs = S_ISREG(st.st_mode) || S_ISBLK(st.st_mode);
        } else {
            ::close(fd);
        }
    }
    if (!m_status) return;
    if (!m_inPlace) {
        m_fd = temporary.fd;
        m_temporary = temporary.name;
    }
    m_buffer.resize(kPiece);
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

WholeFileWriter::~WholeFileWriter() {
    abandon();
}

void WholeFileWriter::abandon() {
    if (m_inPlace) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    } else {
        Temporary t{m_fd, m_temporary};
        removeTemporary(t);
        m_fd = -1;
        m_temporary.clear();
    }
    setp(nullptr, nullptr);
}

bool WholeFileWriter::writeOut(const char* s, std::size_t n) {
    int error = 0;
    if (m_truncate) {
        error = ::ftruncate(m_fd, 0) == 0 ? 0 : errno;
        m_truncate = false;
    }
    if (error == 0) error = writeAll(m_fd, s, n);
    if (error == 0) return true;
    m_status = failure(m_path, error);
    abandon();
    return false;
}

bool WholeFileWriter::flushBuffer() {
    if (!m_status) return false;
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return n == 0 || writeOut(m_buffer.data(), n);
}

WholeFileWriter::int_type WholeFileWriter::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : c;
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize WholeFileWriter::xsputn(const char* s, std::streamsize n) {
    if (!m_status || m_done || n <= 0) return m_status && !m_done ? n : 0;
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    if (!flushBuffer()) return 0;
    if (size >= m_buffer.size()) return writeOut(s, size) ? n : 0;
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
}

int WholeFileWriter::sync() {
    if (m_done) return m_status ? 0 : -1;
    return flushBuffer() ? 0 : -1;
}

WriteResult WholeFileWriter::commit() {
    if (m_done || !m_status) {
        m_done = true;
        return m_status;
    }
    if (!flushBuffer() || !writeOut(nullptr, 0)) {  // an empty text still empties the file
        m_done = true;
        return m_status;
    }
    m_done = true;
    setp(nullptr, nullptr);
    if (m_inPlace) {
        const int fd = m_fd;
        m_fd = -1;
        int error = m_syncs && ::fsync(fd) != 0 ? errno : 0;
        if (::close(fd) != 0 && error == 0) error = errno;
        if (error != 0) m_status = failure(m_path, error);
        return m_status;
    }
    Temporary t{m_fd, m_temporary};
    m_fd = -1;
    m_temporary.clear();
    m_status = finishTemporary(m_path, m_target, t);
    return m_status;
}

}  // namespace zarvel
