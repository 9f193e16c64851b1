// The DATASET file of a data folder: the short name, description and revision of its data set.
#pragma once

#include <filesystem>
#include <string>

namespace zarvel {

/// The file of a data folder that names its set: name, description and revision, a line each.
inline constexpr char kDataSetFile[] = "DATASET";

struct DataSetInfo {
    std::string name;         ///< "kissel-pratt", "cromer-liberman-1981"; the folder if no file
    std::string description;  ///< one line; empty without a DATASET file
    /// When and from what the generator made the set: "2026-12-22 from xraylib 4.0.0, …";
    /// empty when the file has no third line (a user's own set, or one made before)
    std::string revision;
};

/// Reads `dir`/DATASET (line 1 the short name, line 2 the description, line 3 the revision,
/// blanks around each dropped). A folder without one, or whose name line is blank, is a
/// user's own set, named by its path (the working directory when `dir` is empty).
DataSetInfo readDataSet(const std::filesystem::path& dir);

/// "kissel-pratt (description), revision 2026-12-22 from …": the set as every output names
/// it, with as much as its DATASET file gives.
std::string dataSetText(const DataSetInfo& set);

}  // namespace zarvel
