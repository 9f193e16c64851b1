// Number and text formatting shared by every export format.
#pragma once

#include <string>
#include <string_view>

namespace zarvel {

/// `v` as printf's %.*g with `precision` significant digits: the columns of zarvel-calc.
std::string generalNumber(double v, int precision);

/// `v` with `decimals` decimals (%.*f), right-aligned in `width` characters when the text is
/// shorter. A value that rounds to zero prints without a minus sign ("0.000", never "-0.000").
std::string fixedNumber(double v, int decimals, int width = 0);

/// `v` in fixed notation with `significant` significant digits and at least `minDecimals`
/// decimals, never in exponent form: 27699.7, 3446.5, 0.65432 for 5 digits.
std::string significantFixed(double v, int significant, int minDecimals = 1);

/// The shortest text that reads back as the same double ("0.1", "1.540562"): a value the
/// user gave, carried to every output as given. `v` must be finite.
std::string shortestNumber(double v);

/// The shortest text that reads back as the same double ("0.1", "-1.1678812"); "null" for
/// NaN or infinity, which JSON cannot hold.
std::string jsonNumber(double v);

/// `s` as a JSON string literal, quotes included: always valid UTF-8 (RFC 8259), control
/// characters escaped, each byte that is not part of a UTF-8 character as U+FFFD.
std::string jsonString(std::string_view s);

/// `s` as one line of valid UTF-8, for a text a format prints as it stands (a TSV cell, a
/// comment line): tabs and line breaks become blanks, other control characters and bytes
/// that are not part of a UTF-8 character become U+FFFD.
std::string plainText(std::string_view s);

/// `s` with every character outside printable ASCII replaced: dashes by '-', primes by ' and
/// ", Å by A, line breaks and tabs by a blank, anything else by '?'. The Fortran-era formats
/// (SHELXL, CIF 1.1, REFMAC) take ASCII only.
std::string asciiText(std::string_view s);

/// Splits `text` at blanks into lines of at most `width` characters, `prefix` included, each
/// line starting with `prefix` and ending in '\n'. A word longer than a line's room is cut
/// into pieces that fit (for bytes, so meant for ASCII text).
std::string wrappedLines(std::string_view prefix, std::string_view text, std::size_t width);

}  // namespace zarvel
