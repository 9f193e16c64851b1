// Where exported numbers come from: the DATASET file of a data folder and the program's version.
#include "export/datasource.h"

#include "attenuation/scattering.h"
#include "element/dataset.h"
#include "export/textformat.h"

namespace zarvel {

DataSource readDataSource(const std::filesystem::path& folder) {
    // The DATASET file has one reader, element's.
    const DataSetInfo set = readDataSet(folder);
    // Every format prints the name as it stands: one line of UTF-8, whatever the file (or
    // the folder's name) holds.
    return {plainText(set.name), plainText(set.description), scatteringSource(),
            plainText(set.revision)};
}

std::string shortSourceText(const DataSource& source) {
    return "Zarvel " + zarvelVersion() + ", data set " + source.dataSet;
}

std::string sourceText(const DataSource& source) {
    return "Zarvel " + zarvelVersion() + ", data set " +
           dataSetText({source.dataSet, source.description, source.revision});
}

}  // namespace zarvel
