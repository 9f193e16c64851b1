// Data files with the real layout for benchmarking where the real ones are absent.
#pragma once

#include <filesystem>

namespace zarvel::bench {

/// Writes ATOMDATA.ASC and XSECT.DAT for Z = 3..98 into `dir`: records of eight lines and
/// roughly as many orbital blocks per element as real atoms have subshells.
void writeSyntheticDataFiles(const std::filesystem::path& dir);

}  // namespace zarvel::bench
