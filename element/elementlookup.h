// The result of looking an element up in the two data files: the element, or the file
// that has no data for it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

/// What a failed lookup of atomic number `z` says, as zarvel-calc and the Python module
/// report it: "data/XSECT.DAT has no block for Fe (Z = 26)", "ATOMDATA.ASC has no record
/// for Cu (Z = 29)". Empty for a lookup that found the element.
std::string missingDataText(const ElementLookup& found, int z);

/// What the page, the crystal and the optical constants say of an element the data set
/// lacks: "Es is not in the data files".
std::string notInDataFilesText(std::string_view symbol);

}  // namespace zarvel
