// Numbers of zarvel-calc's table as printf's %.*g writes them.
#pragma once

namespace zarvel {

/// Largest text formatG writes: sign, 17 digits, point, exponent "e-308".
inline constexpr int kMaxGChars = 32;

/// Writes `v` at `first` as std::snprintf("%.*g", precision, v) does (1 <= precision <= 17)
/// and returns the end; `first` must have kMaxGChars bytes of room (a few bytes past the
/// end may be overwritten). Correctly rounded through 128-bit powers of ten; the few values
/// too close to a rounding tie for those (and infinities, NaNs) go through writeGeneral, so
/// the bytes are always std::to_chars's.
char* formatG(char* first, double v, int precision);

/// The same through writeGeneral (std::to_chars's %g) alone: the reference formatG is tested
/// against.
char* formatGToChars(char* first, double v, int precision);

}  // namespace zarvel
