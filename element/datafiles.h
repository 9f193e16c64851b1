// Where the two data files are found.
#pragma once

#include <filesystem>

namespace zarvel {

/// Paths of the atom data file and the cross-section file. By default their bare names,
/// so they are looked up in the working directory.
struct DataFiles {
    std::filesystem::path atomData{"ATOMDATA.ASC"};
    std::filesystem::path xsect{"XSECT.DAT"};

    /// Both files in `dir`.
    static DataFiles inFolder(const std::filesystem::path& dir) {
        return {dir / "ATOMDATA.ASC", dir / "XSECT.DAT"};
    }
};

}  // namespace zarvel
