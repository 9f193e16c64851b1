// The program's version: the CMake project version, the one place it is written.
#pragma once

#include <string>

#include "element/dataset.h"

namespace zarvel {

/// The version the build states ("1.1"), as CMakeLists.txt's project() gives it; what
/// every output, the About box and the command lines name. CHANGELOG.md says what each
/// version changed.
std::string zarvelVersion();

/// What `zarvel-calc --version`, `zarvel --version` and the Python module's version_text()
/// print: "Zarvel 1.1\nData set: kissel-pratt (…), revision 2026-12-22 from …\n", the
/// second line as dataSetText gives the set in use.
std::string versionText(const DataSetInfo& set);

}  // namespace zarvel
