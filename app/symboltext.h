// An element's symbol as window text.
#pragma once

#include <QString>
#include <string_view>

#include "element/element.h"

namespace zarvel {

/// A symbol text of the data files or the symbol table as window text.
inline QString symbolText(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

/// The stored symbol, unformatted (a one-letter symbol keeps its blank).
inline QString symbolText(const TElement& el) {
    return symbolText(el.Element.ElSym.view());
}

}  // namespace zarvel
