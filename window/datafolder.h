// The data folder the window reads: chosen on the command line, else the working directory,
// else the installed one; and what to tell the user when a file is not there.
#pragma once

#include <filesystem>
#include <string>

#include "element/datafiles.h"
#include "element/dataset.h"

namespace zarvel {

/// Where the window reads ATOMDATA.ASC and XSECT.DAT.
struct DataFolder {
    /// The folder; empty for the working directory, whose files are then named bare
    /// ("ATOMDATA.ASC"), as the messages of the readers name them.
    std::filesystem::path dir;

    DataFiles files() const { return dir.empty() ? DataFiles{} : DataFiles::inFolder(dir); }
    /// The folder as an absolute path, for messages and the About box.
    std::filesystem::path shownPath() const;
    /// Its DATASET file's name and description (a user's own set: its path).
    DataSetInfo dataSet() const { return readDataSet(dir); }
};

/// The folder the window reads: `given` (--data) when not empty, made absolute; else the
/// working directory when it holds either file; else `installed` when it holds both; else
/// the working directory.
DataFolder chooseDataFolder(const std::filesystem::path& given,
                            const std::filesystem::path& installed);

/// "kissel-pratt (its description)\n  in /usr/local/share/zarvel": the data set and its folder.
std::string dataFolderText(const DataFolder& folder);

/// One paragraph per data file that `folder` lacks: which file, which folder was searched
/// and how to name another (--data DIR). Empty when both are there.
std::string missingDataFilesText(const DataFolder& folder);

}  // namespace zarvel
