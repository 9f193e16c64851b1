// Special files in a test's own folder: device nodes, FIFOs with a reader, Unix sockets.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace zarvel::test {

/// The kind of what stands at `p`, the link itself for a symbolic link.
inline mode_t fileKind(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

/// Makes the character device `major`:`minor` at `p` (1:3 the null device, 1:7 the full
/// one); empty, or why it cannot be made here (a test then skips with that message).
inline std::string makeDevice(const std::filesystem::path& p, unsigned major, unsigned minor) {
    if (::geteuid() != 0) return "making a device node (mknod) needs root privileges";
    if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(major, minor)) != 0)
        return std::string("mknod refused here: ") + std::strerror(errno);
    const int fd = ::open(p.c_str(), O_WRONLY);
    if (fd < 0)
        return std::string("the scratch folder's device nodes cannot be opened (nodev?): ") +
               std::strerror(errno);
    ::close(fd);
    return {};
}

/// A Unix socket bound at `p`, closed (the name stays) when this goes.
class BoundSocket {
  public:
    explicit BoundSocket(const std::filesystem::path& p) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, p.c_str(), sizeof a.sun_path - 1);
        m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~BoundSocket() { ::close(m_fd); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return m_bound; }

  private:
    int m_fd;
    bool m_bound = false;
};

/// A FIFO at `p` and a thread that reads it: all of it, or (`readNothing`) nothing, closing
/// it at once. text() waits for the reader to finish.
class FifoReader {
  public:
    explicit FifoReader(const std::filesystem::path& p, bool readNothing = false) : m_path(p) {
        ::mkfifo(p.c_str(), 0600);
        m_thread = std::thread([this, p, readNothing] {
            const int fd = ::open(p.c_str(), O_RDONLY);
            if (fd < 0) {
                m_done = true;
                return;
            }
            char buf[4096];
            ssize_t n;
            while (!readNothing && (n = ::read(fd, buf, sizeof buf)) > 0) m_text.append(buf, n);
            ::close(fd);
            m_done = true;
        });
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    const std::string& text() {
        finish();
        return m_text;
    }

  private:
    // A reader still waiting for a writer (one never came) is let go by one that opens and
    // closes at once.
    void finish() {
        if (!m_thread.joinable()) return;
        while (!m_done) {
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_thread.join();
    }

    std::filesystem::path m_path;
    std::thread m_thread;
    std::string m_text;
    std::atomic<bool> m_done{false};
};

}  // namespace zarvel::test
