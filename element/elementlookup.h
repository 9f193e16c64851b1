// The result of looking an element up in the two data files: the element, or the file
// that has no data for it.
#pragma once

#include <filesystem>
#include <memory>

#include "element/element.h"

namespace zarvel {

/// Which data file lacks an element.
enum class MissingData {
    None,      ///< the element was found
    AtomData,  ///< no record of its atomic number in ATOMDATA.ASC
    XSect,     ///< a record in ATOMDATA.ASC, but no block of its number in XSECT.DAT
};

/// An element as read from the data files, or which file lacks it. A lookup that fails for
/// a malformed or unreadable file throws DataFileError instead.
struct ElementLookup {
    std::unique_ptr<TElement> element;  ///< null when a file has no data for the element
    MissingData missing = MissingData::None;
    std::filesystem::path file;  ///< the file that lacks it, as DataFiles names it; else empty

    explicit operator bool() const { return element != nullptr; }
};

}  // namespace zarvel
