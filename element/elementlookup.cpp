// The message of an element that a data file lacks.
#include "element/elementlookup.h"

#include "element/symbols.h"

namespace zarvel {

std::string missingDataText(const ElementLookup& found, int z) {
    if (found.missing == MissingData::None) return {};
    return found.file.string() + " has no " +
           (found.missing == MissingData::XSect ? "block" : "record") + " for " +
           std::string(elementSymbol(z)) + " (Z = " + std::to_string(z) + ")";
}

std::string notInDataFilesText(std::string_view symbol) {
    return std::string(symbol) + " is not in the data files";
}

}  // namespace zarvel
