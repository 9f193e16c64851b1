// The program's version, passed in by the build.
#include "element/version.h"

namespace zarvel {

std::string zarvelVersion() {
    return ZARVEL_VERSION;
}

std::string versionText(const DataSetInfo& set) {
    return "Zarvel " + zarvelVersion() + "\nData set: " + dataSetText(set) + "\n";
}

}  // namespace zarvel
