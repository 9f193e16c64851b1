// Reading the DATASET file of a data folder, and the text that names its set.
#include "element/dataset.h"

#include <fstream>

namespace zarvel {

namespace {
// A line without its line end and the blanks around it.
std::string trimmedLine(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    const std::size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}
}  // namespace

DataSetInfo readDataSet(const std::filesystem::path& dir) {
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(".") : dir;
    std::ifstream in(folder / kDataSetFile);
    DataSetInfo info;
    if (in && std::getline(in, info.name)) {
        info.name = trimmedLine(info.name);
        if (std::getline(in, info.description)) info.description = trimmedLine(info.description);
        if (std::getline(in, info.revision)) info.revision = trimmedLine(info.revision);
        if (!info.name.empty()) return info;
    }
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec);
    return {(ec ? folder : absolute).lexically_normal().string(), "", ""};
}

std::string dataSetText(const DataSetInfo& set) {
    std::string text = set.name;
    if (!set.description.empty()) text += " (" + set.description + ")";
    if (!set.revision.empty()) text += ", revision " + set.revision;
    return text;
}

}  // namespace zarvel
