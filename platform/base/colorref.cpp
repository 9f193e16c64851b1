// The default system palette and the colours that references stand for.
#include "platform/base/colorref.h"

#include <iterator>

namespace zarvel {

namespace {

// The default system palette: the 16 colours of the VGA set (components 0, 128, 192 or
// 255) with four reserved colours between the dark and the bright halves.
constexpr RgbColor kSystemPalette[] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
static_assert(std::size(kSystemPalette) == kSystemPaletteSize,
              "one entry for each colour of the system palette");

}  // namespace

RgbColor rgbFromRef(ColorRef ref) {
    const ColorRef form = ref & 0xFF000000u;
    if (form == 0) return {int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)};
    if (form == kPaletteIndexFlag) {
        const ColorRef n = ref & 0xFFFF;
        if (n < std::size(kSystemPalette)) return kSystemPalette[n];
    }
    return {};
}

}  // namespace zarvel
