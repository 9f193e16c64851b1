// Elements of the project's data files for the Curves tests, read once per test program.
#pragma once

#include <map>
#include <memory>

#include "element/atomdata.h"

namespace zarvel::test {

/// Element `z` from data/ (the default data set); the same object on every call.
inline const TElement& dataElement(int z) {
    static std::map<int, std::unique_ptr<TElement>> cache;
    auto& el = cache[z];
    if (!el) el = NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
    return *el;
}

}  // namespace zarvel::test
