// 32-bit colour references: plain RGB or an entry of the system palette.
#pragma once

#include <cstdint>

namespace zarvel {

/// 0x00BBGGRR for a plain colour; 0x01000000 + n for entry n of the system palette.
using ColorRef = std::uint32_t;

inline constexpr ColorRef kPaletteIndexFlag = 0x01000000;

constexpr ColorRef rgbRef(int r, int g, int b) {
    return ColorRef(r & 0xFF) | (ColorRef(g & 0xFF) << 8) | (ColorRef(b & 0xFF) << 16);
}
constexpr ColorRef paletteIndexRef(int n) {
    return kPaletteIndexFlag + ColorRef(n & 0xFFFF);
}

inline constexpr ColorRef kBlackRef = rgbRef(0, 0, 0);
inline constexpr ColorRef kWhiteRef = rgbRef(255, 255, 255);

/// Entries of the default 20-colour system palette: 0 black, 1 dark red, 2 dark green,
/// 3 dark yellow, 4 dark blue, 5 dark magenta, 6 dark cyan, 7 light grey, ... 19 white.
inline constexpr int kSystemPaletteSize = 20;

/// Red, green and blue components, 0..255 each.
struct RgbColor {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

/// The colour a reference stands for. A palette index beyond the palette gives black,
/// as does any other form of reference.
RgbColor rgbFromRef(ColorRef ref);

}  // namespace zarvel
