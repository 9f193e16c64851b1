// Reading the DATASET file of a data folder.
#include "element/dataset.h"

#include <fstream>

namespace zarvel {

namespace {
std::string withoutCr(std::string s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}
}  // namespace

DataSetInfo readDataSet(const std::filesystem::path& dir) {
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(".") : dir;
    std::ifstream in(folder / "DATASET");
    DataSetInfo info;
    if (in && std::getline(in, info.name)) {
        info.name = withoutCr(info.name);
        if (std::getline(in, info.description)) info.description = withoutCr(info.description);
        if (!info.name.empty()) return info;
    }
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(folder, ec);
    return {(ec ? folder : absolute).lexically_normal().string(), ""};
}

}  // namespace zarvel
