// Where exported numbers come from: the DATASET file of a data folder and the program's version.
#include "export/dataset.h"

#include "attenuation/scattering.h"
#include "element/dataset.h"

namespace zarvel {

std::string zarvelVersion() {
    return ZARVEL_VERSION;
}

namespace {

std::string trimmedLine(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    const std::size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

}  // namespace

DataSource readDataSource(const std::filesystem::path& folder) {
    // The DATASET file has one reader, element's; blanks around its lines are dropped here.
    const DataSetInfo set = readDataSet(folder);
    DataSource source;
    source.scattering = scatteringSource();
    source.dataSet = trimmedLine(set.name);
    source.description = trimmedLine(set.description);
    if (source.dataSet.empty()) {  // a name line of blanks: named by the folder, as without one
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
        source.dataSet = (ec ? folder : absolute.lexically_normal()).string();
    }
    return source;
}

std::string shortSourceText(const DataSource& source) {
    return "Zarvel " + zarvelVersion() + ", data set " + source.dataSet;
}

std::string sourceText(const DataSource& source) {
    std::string s = shortSourceText(source);
    if (!source.description.empty()) s += " (" + source.description + ")";
    return s;
}

}  // namespace zarvel
