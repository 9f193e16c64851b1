// An element's symbol as window text.
#pragma once

#include <QString>

#include "element/element.h"

namespace zarvel {

/// The stored symbol, unformatted (a one-letter symbol keeps its blank).
inline QString symbolText(const TElement& el) {
    const auto s = el.Element.ElSym.view();
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace zarvel
