// Doubles read from and written to text with the same bytes on every platform and toolchain.
#pragma once

#include <charconv>

namespace zarvel {

// Each function has the contract of the std::from_chars or std::to_chars call named beside
// it, as GCC's libstdc++ implements it, without needing a standard library that has the
// floating-point forms (emscripten's has none). Reading is fast_float's, writing {fmt}'s:
// both exact, so the same double and the same text come out of every build.

/// std::from_chars(first, last, value) in chars_format::general: an optional '-', decimal
/// digits with an optional point and exponent, or inf, infinity, nan; no blank, no '+'.
/// A text whose nearest double is an infinity, or a zero though it has a non-zero digit,
/// is result_out_of_range and leaves `value` as it was.
std::from_chars_result readDouble(const char* first, const char* last, double& value);

/// std::to_chars(first, last, value): the shortest text that reads back as `value`, in
/// fixed or exponent form, whichever is shorter (fixed on a tie): "0.1", "1e+05", "1e-05".
std::to_chars_result writeShortest(char* first, char* last, double value);

/// std::to_chars(first, last, value, chars_format::fixed, decimals): printf's %.*f.
std::to_chars_result writeFixed(char* first, char* last, double value, int decimals);

/// std::to_chars(first, last, value, chars_format::general, precision): printf's %.*g.
std::to_chars_result writeGeneral(char* first, char* last, double value, int precision);

}  // namespace zarvel
