// The number-reading and display-formatting rules of the window's entry and value fields.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zarvel {

/// Characters an entry or value field holds.
inline constexpr std::size_t kFieldChars = 7;

/// The number in an entry field's text: its first 7 characters, leading blanks (code 32)
/// skipped, the rest read in full as a decimal real (optional sign, digits with an optional
/// decimal point, optional exponent). Anything else, an empty text or a trailing blank
/// included, reads 0. A number too large for a double gives ±infinity; the caller clamps it.
double readFieldNumber(std::string_view text);

/// `value` rounded to `decimals` (0 to 20) fixed decimals in plain notation, or to as many
/// fewer as make it fit 7 characters (12345.678 with 2 decimals is "12345.7", 104062.6 is
/// " 104063"), padded with leading blanks to 7 characters. Only a value of more than 7 digits
/// before the point is cut to its first 7. Never shows a non-finite value: ±infinity is
/// written as the largest double would be (its first 7 characters, "1797693" or "-179769"),
/// NaN as seven blanks.
std::string formatField(double value, int decimals);

/// The number an entry field's text holds, as a user types it: its first 7 characters,
/// blanks before and after skipped, a decimal comma read as a decimal point ("1,54" is
/// 1.54) in every locale, the rest a decimal real as readFieldNumber reads it. Empty for a
/// text that holds no number (letters, nothing but blanks); ±infinity for one too large.
std::optional<double> parseEntryNumber(std::string_view text);

}  // namespace zarvel
