// The DATASET file of a data folder: the short name and description of its data set.
#pragma once

#include <filesystem>
#include <string>

namespace zarvel {

struct DataSetInfo {
    std::string name;         ///< "kissel-pratt", "cromer-liberman-1981"; the folder if no file
    std::string description;  ///< one line; empty without a DATASET file
};

/// Reads `dir`/DATASET (line 1 the short name, line 2 the description, blanks around each
/// dropped). A folder without one, or whose name line is blank, is a user's own set, named
/// by its path (the working directory when `dir` is empty).
DataSetInfo readDataSet(const std::filesystem::path& dir);

}  // namespace zarvel
