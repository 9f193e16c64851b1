// Numbers of zarvel-calc's table as printf's %.*g writes them, through std::to_chars.
#pragma once

#include <charconv>
#include <stdexcept>

namespace zarvel {

/// Largest text formatG writes: sign, 17 digits, point, exponent "e-308".
inline constexpr int kMaxGChars = 32;

/// Writes `v` at `first` as std::snprintf("%.*g", precision, v) does (1 <= precision <= 17)
/// and returns the end; `first` must have kMaxGChars bytes of room.
inline char* formatG(char* first, double v, int precision) {
    auto r = std::to_chars(first, first + kMaxGChars, v, std::chars_format::general, precision);
    if (r.ec != std::errc()) [[unlikely]]
        throw std::length_error("formatG: no room");
    return r.ptr;
}

}  // namespace zarvel
