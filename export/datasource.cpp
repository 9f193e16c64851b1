// Where exported numbers come from: the DATASET file of a data folder and the program's version.
#include "export/datasource.h"

#include "attenuation/scattering.h"
#include "element/dataset.h"

namespace zarvel {

DataSource readDataSource(const std::filesystem::path& folder) {
    // The DATASET file has one reader, element's.
    const DataSetInfo set = readDataSet(folder);
    return {set.name, set.description, scatteringSource()};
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
