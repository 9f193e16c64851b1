// The program's version: the CMake project version, the one place it is written.
#pragma once

#include <string>

namespace zarvel {

/// The version the build states ("1.1"), as CMakeLists.txt's project() gives it; what
/// every output, the About box and the command lines name. CHANGELOG.md says what each
/// version changed.
std::string zarvelVersion();

}  // namespace zarvel
