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

// A new file at `target` (none there, or a regular file): a temporary file beside it,
// renamed over it when complete.
WriteResult replaceWhole(const fs::path& path, const fs::path& target, std::string_view content) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string at -O3.
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    int fd;
    {
        // A signal that ends the program finds the temporary file already announced.
        const BlockSignals block{SIGINT, SIGTERM};
        fd = ::mkstemp(name.data());
        if (fd < 0) {
            const int error = errno;
            // A folder that is there but takes no file: say which, and why. (Creating a
            // file in /proc fails with ENOENT, which alone would say the folder does not
            // exist.)
            std::error_code ec;
            if (!fs::is_directory(folder, ec)) return failure(path, error);
            return {false, "cannot write " + path.string() + ": the folder " + folder.string() +
                               " takes no new file (" + std::strerror(error) + ")"};
        }
        tellHook(name.data());
    }
    auto removeTemporary = [&] {
        const BlockSignals block{SIGINT, SIGTERM};
        ::unlink(name.data());
        tellHook(nullptr);
    };
    auto abandon = [&](int error) {
        ::close(fd);
        removeTemporary();
        return failure(path, error);
    };

    struct stat existing {};
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : newFileMode();
    if (::fchmod(fd, mode) != 0) return abandon(errno);
    if (const int error = writeAll(fd, content)) return abandon(error);
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        removeTemporary();
        return failure(path, error);
    }
    const BlockSignals block{SIGINT, SIGTERM};
    if (::rename(name.data(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(name.data());
        tellHook(nullptr);
        return failure(path, error);
    }
    tellHook(nullptr);
    return {};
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

}  // namespace

TemporaryFileHook setTemporaryFileHook(TemporaryFileHook hook) {
    return g_hook.exchange(hook);
}

WriteResult writeFileWhole(const fs::path& path, std::string_view content) {
    if (path.empty() || !path.has_filename()) return failure(path, EISDIR);
    fs::path target = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return replaceWhole(path, target, content);
            return failure(path, errno);
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks) return failure(path, ELOOP);
            std::error_code ec;
            const fs::path to = fs::read_symlink(target, ec);
            if (ec) return failure(path, ec.value());
            target = to.is_absolute() ? to : target.parent_path() / to;
            if (!target.has_filename()) return failure(path, EISDIR);
            continue;
        }
        if (S_ISREG(st.st_mode)) return replaceWhole(path, target, content);
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) ||
            S_ISSOCK(st.st_mode))
            return writeInPlace(path, target, content);
        return failure(path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
}

}  // namespace zarvel
