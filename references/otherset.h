// Zarvel's other data set, for the spread of --references and zarvel.dispersion(references=True).
#pragma once

#include <filesystem>
#include <optional>

namespace zarvel {

/// The folder of Zarvel's other data set beside the one in `dataDir` (empty: the working
/// directory): the default set's cromer-liberman-1981 subfolder, or the parent of that
/// subfolder; nullopt when it is not there with both files.
std::optional<std::filesystem::path> otherDataSetFolder(const std::filesystem::path& dataDir);

}  // namespace zarvel
