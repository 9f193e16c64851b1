// Writing a file whole or not at all.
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

/// Writes `content` to `path` whole or not at all: into a temporary file in the same folder,
/// flushed to disk, then renamed over `path`. An existing file is replaced only by the
/// complete new one (keeping its permissions); on failure nothing is left behind and the error
/// names the file and the system's reason (strerror).
WriteResult writeFileWhole(const std::filesystem::path& path, std::string_view content);

}  // namespace zarvel
