// Choosing the window's data folder and saying which data file is missing from it.
#include "window/datafolder.h"

#include <system_error>

namespace zarvel {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

fs::path absoluteOf(const fs::path& p) {
    std::error_code ec;
    const fs::path a = fs::absolute(p.empty() ? fs::path(".") : p, ec);
    return (ec ? p : a).lexically_normal();
}

}  // namespace

fs::path DataFolder::shownPath() const {
    fs::path p = absoluteOf(dir);
    // "/data/" reads as "/data" in a message.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
    return p;
}

DataFolder chooseDataFolder(const fs::path& given, const fs::path& installed) {
    if (!given.empty()) return {absoluteOf(given)};
    const DataFiles here;
    if (present(here.atomData) || present(here.xsect)) return {};
    if (!installed.empty()) {
        const DataFiles there = DataFiles::inFolder(installed);
        if (present(there.atomData) && present(there.xsect)) return {absoluteOf(installed)};
    }
    return {};
}

std::string dataFolderText(const DataFolder& folder) {
    return dataSetText(folder.dataSet()) + "\n  in " + folder.shownPath().string();
}

std::string missingDataFilesText(const DataFolder& folder) {
    const DataFiles files = folder.files();
    std::string text;
    for (const fs::path& file : {files.atomData, files.xsect}) {
        if (present(file)) continue;
        if (!text.empty()) text += "\n\n";
        text += "The data file " + file.filename().string() + " was not found in " +
                folder.shownPath().string() + ".";
    }
    if (text.empty()) return text;
    text +=
        "\n\nNo element can be added until it is there. To read the data files of another "
        "folder, start Zarvel with --data DIR (for example: zarvel --data "
        "/usr/local/share/zarvel).";
    return text;
}

}  // namespace zarvel
