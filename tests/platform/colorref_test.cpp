// Colour references: palette indices of the default system palette and plain RGB.
#include <gtest/gtest.h>

#include <string>

#include "common/namedrow.h"
#include "platform/base/colorref.h"

namespace zarvel {
namespace {

// The components are int, as in the RgbColor they are compared with; name becomes the suffix of
// the test's name.
struct PaletteCase {
    const char* name;
    ColorRef ref;
    int r, g, b;
};

class CurveColour : public ::testing::TestWithParam<PaletteCase> {};

// Entries 1..6 of the default 20-colour palette, as the curve colours are defined:
// components 0 or 128, exact.
TEST_P(CurveColour, PaletteIndexMapsToDarkColour) {
    const PaletteCase& c = GetParam();
    EXPECT_EQ(rgbFromRef(c.ref), (RgbColor{c.r, c.g, c.b}));
}

// The high byte 0x01 marks a palette index, held in the low bits: 0x01000004 is entry 4.
// GoogleTest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Curves, CurveColour,
                         ::testing::Values(PaletteCase{"DarkRed", 0x01000001, 128, 0, 0},
                                           PaletteCase{"DarkGreen", 0x01000002, 0, 128, 0},
                                           PaletteCase{"DarkYellow", 0x01000003, 128, 128, 0},
                                           PaletteCase{"DarkBlue", 0x01000004, 0, 0, 128},
                                           PaletteCase{"DarkMagenta", 0x01000005, 128, 0, 128},
                                           PaletteCase{"DarkCyan", 0x01000006, 0, 128, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three different components show a swapped order: red 0x11 is the low byte of 0x00332211 and blue
// 0x33 the third, while equal ones, as in white, would hide it.
TEST(ColorRef, PlainRgbIsBlueGreenRedFromHighToLow) {
    EXPECT_EQ(rgbFromRef(0x00332211), (RgbColor{0x11, 0x22, 0x33}));
    EXPECT_EQ(rgbRef(0x11, 0x22, 0x33), 0x00332211u);
    EXPECT_EQ(rgbFromRef(kWhiteRef), (RgbColor{255, 255, 255}));
    EXPECT_EQ(paletteIndexRef(3), 0x01000003u);
}

// Entries 0 and 19 are the ends of the palette. Index 20 gives black, and so does a high byte of
// 2, although the low three bytes of 0x02FFFFFF would be white as plain RGB.
TEST(ColorRef, PaletteEndsAndOutOfRange) {
    EXPECT_EQ(rgbFromRef(paletteIndexRef(0)), (RgbColor{0, 0, 0}));
    EXPECT_EQ(rgbFromRef(paletteIndexRef(19)), (RgbColor{255, 255, 255}));
    EXPECT_EQ(rgbFromRef(paletteIndexRef(20)), (RgbColor{0, 0, 0}));
    EXPECT_EQ(rgbFromRef(0x02FFFFFF), (RgbColor{0, 0, 0}));
}

}  // namespace
}  // namespace zarvel
