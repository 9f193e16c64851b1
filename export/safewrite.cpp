// Writing a file whole or not at all, through a temporary file renamed into place.
#include "export/safewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zarvel {

namespace {

WriteResult failure(const std::filesystem::path& path, int error) {
    return {false, "cannot write " + path.string() + ": " + std::strerror(error)};
}

// The permissions a new file gets from the process's umask (which can only be read by
// setting it).
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

WriteResult writeFileWhole(const std::filesystem::path& path, std::string_view content) {
    if (path.empty() || !path.has_filename()) return failure(path, EISDIR);
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string at -O3.
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    const std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        const int error = errno;
        // A folder that is there but takes no file: say which, and why. (Creating a file in
        // /proc fails with ENOENT, which alone would say the folder does not exist.)
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) return failure(path, error);
        return {false, "cannot write " + path.string() + ": the folder " + folder.string() +
                           " takes no new file (" + std::strerror(error) + ")"};
    }
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(name.data());
        return failure(path, error);
    };

    struct stat existing {};
    const mode_t mode = ::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)
                            ? existing.st_mode & 07777
                            : newFileMode();
    if (::fchmod(fd, mode) != 0) return abandon(errno);

    for (std::size_t done = 0; done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.data());
        return failure(path, error);
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(name.data());
        return failure(path, error);
    }
    return {};
}

}  // namespace zarvel
