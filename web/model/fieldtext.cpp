// The page's typed numbers.
#include "web/model/fieldtext.h"

#include <cmath>

#include "curves/range.h"
#include "element/quoting.h"

namespace zarvel {

// Turns typed text into a number, with an infinity or NaN treated like unreadable text, and words
// the message for both.
std::optional<double> finiteNumber(const std::string& text) {
    const auto v = parseNumber(text);
    return v && std::isfinite(*v) ? v : std::nullopt;
}

std::string notANumber(const std::string& text) {
    return "Not a number: " + quotedText(text);
}

}  // namespace zarvel
