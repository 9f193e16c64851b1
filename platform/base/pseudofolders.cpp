// The kernel's pseudo file systems by their mount points.
#include "platform/base/pseudofolders.h"

#include <array>
#include <string_view>
#include <system_error>

namespace zarvel {

bool onPseudoFileSystem(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path p =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) p = std::filesystem::absolute(path, ec).lexically_normal();
    auto part = p.begin();
    if (part == p.end() || *part != p.root_path()) return false;
    if (++part == p.end()) return false;
    constexpr std::array<std::string_view, 3> kMounts{"proc", "sys", "dev"};
    for (std::string_view m : kMounts)
        if (part->native() == m) return true;
    return false;
}

}  // namespace zarvel
