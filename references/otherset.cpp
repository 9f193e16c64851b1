// Finding the other data set beside the one in use.
#include "references/otherset.h"

#include <string_view>

#include "element/datafiles.h"

namespace zarvel {

namespace {

// The older set's folder below the default set's (kConventions of zarvel-calc names it too).
constexpr std::string_view kOtherSet = "cromer-liberman-1981";

bool hasBothFiles(const std::filesystem::path& folder) {
    const DataFiles f = DataFiles::inFolder(folder);
    std::error_code ec;
    return std::filesystem::exists(f.atomData, ec) && std::filesystem::exists(f.xsect, ec);
}

}  // namespace

std::optional<std::filesystem::path> otherDataSetFolder(const std::filesystem::path& dataDir) {
    const std::filesystem::path here = dataDir.empty() ? std::filesystem::path(".") : dataDir;
    if (hasBothFiles(here / kOtherSet)) return here / kOtherSet;
    const std::filesystem::path name = std::filesystem::absolute(here).lexically_normal();
    const std::filesystem::path last =
        name.has_filename() ? name.filename() : name.parent_path().filename();
    const std::filesystem::path parent =
        name.has_filename() ? name.parent_path() : name.parent_path().parent_path();
    if (last == kOtherSet && hasBothFiles(parent)) return parent;
    return std::nullopt;
}

}  // namespace zarvel
