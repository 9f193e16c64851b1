// The program's version, passed in by the build.
#include "element/version.h"

namespace zarvel {

std::string zarvelVersion() {
    return ZARVEL_VERSION;
}

}  // namespace zarvel
