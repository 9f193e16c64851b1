// The number grammar of the data files and entry fields, and the lenient fixed-field rule.
#pragma once

#include <optional>
#include <string_view>

namespace zarvel {

/// Parses `s` in full as a decimal real: optional sign, digits with an optional decimal
/// point and fraction (at least one digit), optional exponent (E or e, optional sign,
/// digits). Nothing may precede or follow. A well-formed number too large for a double
/// yields ±infinity; callers decide what that means.
std::optional<double> parseReal(std::string_view s);

/// Parses `s` in full as an optionally signed integer that fits 16 bits.
std::optional<short> parseShort(std::string_view s);

/// Fixed-position real field: leading blanks (code 32) skipped, the rest must be exactly
/// one finite number, else 0. Characters [first, first + width) of `line`, cut at its end.
double fixedReal(std::string_view line, std::size_t first, std::size_t width);

/// Fixed-position 16-bit integer field under the same rule.
short fixedShort(std::string_view line, std::size_t first, std::size_t width);

}  // namespace zarvel
