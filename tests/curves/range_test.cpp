// Typed ranges, presets, zoom and pan.
#include "curves/range.h"
#include "common/namedrow.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

struct TypedCase {
    const char* name;
    Axis axis;
    const char *from, *to;
    double fromKeV, toKeV;  ///< expected range; 0 when a message is expected
    const char* message;    ///< a part of the expected message
};

class TypedRange : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedRange, CheckedOrSaid) {
    const TypedCase& c = GetParam();
    const auto r = parseRange(c.axis, c.from, c.to);
    if (c.message) {
        ASSERT_TRUE(std::holds_alternative<std::string>(r));
        EXPECT_NE(std::get<std::string>(r).find(c.message), std::string::npos)
            << std::get<std::string>(r);
    } else {
        ASSERT_TRUE(std::holds_alternative<EnergyRange>(r)) << std::get<std::string>(r);
        EXPECT_NEAR(std::get<EnergyRange>(r).fromKeV, c.fromKeV, 1e-9 * c.fromKeV);
        EXPECT_NEAR(std::get<EnergyRange>(r).toKeV, c.toKeV, 1e-9 * c.toKeV);
    }
}

// Energies of wavelengths from h·c = 12.398419843 keV·Å (CODATA 2018).
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRange,
    ::testing::Values(
        TypedCase{"Energy", Axis::Energy, "5", "15", 5, 15, nullptr},
        TypedCase{"WholeRange", Axis::Energy, "1", "200", 1, 200, nullptr},
        TypedCase{"EitherOrder", Axis::Energy, "15", " 5 ", 5, 15, nullptr},
        TypedCase{"DecimalComma", Axis::Energy, "12,5", "+13,0", 12.5, 13, nullptr},
        TypedCase{"Wavelength", Axis::Wavelength, "0.5", "2", 12.398419843 / 2, 12.398419843 / 0.5,
                  nullptr},
        TypedCase{"BelowOneKeV", Axis::Energy, "0.5", "10", 0, 0, "outside the range 1–200 keV"},
        TypedCase{"AboveTwoHundred", Axis::Energy, "10", "250", 0, 0, "250 keV is outside"},
        TypedCase{"LongWavelength", Axis::Wavelength, "20", "1", 0, 0, "20 Å is outside"},
        TypedCase{"NotANumber", Axis::Energy, "abc", "10", 0, 0, "From is not a number: \"abc\""},
        TypedCase{"EmptyTo", Axis::Energy, "10", "", 0, 0, "To is not a number"},
        TypedCase{"Infinite", Axis::Energy, "inf", "10", 0, 0, "Not a positive number"},
        TypedCase{"Zero", Axis::Wavelength, "0", "1", 0, 0, "Not a positive number"},
        TypedCase{"Narrow", Axis::Energy, "12.658", "12.66", 0, 0, "at least 10 eV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Range, MainWindowRangeIsThreeToPointSixteenAngstrom) {
    const EnergyRange r = mainWindowRange();
    EXPECT_DOUBLE_EQ(wavelengthOfKeV(r.fromKeV), 3.0);
    EXPECT_DOUBLE_EQ(wavelengthOfKeV(r.toKeV), 0.16);
}

TEST(Range, AroundAnEdge) {
    // ±1 % of the Se K edge; ±50 eV for a low edge; moved inside, its width kept, near 200 keV.
    EXPECT_EQ(rangeAroundEdge(12.658).fromKeV, 12.658 - 0.12658);
    EXPECT_EQ(rangeAroundEdge(3.0), (EnergyRange{2.95, 3.05}));
    EXPECT_DOUBLE_EQ(rangeAroundEdge(199.0).toKeV, 200.0);
    EXPECT_DOUBLE_EQ(rangeAroundEdge(199.0).fromKeV, 200 - 2 * 1.99);  // width kept
}

TEST(Range, ZoomKeepsThePointUnderTheMouse) {
    const EnergyRange z = zoomedRange({10, 20}, Axis::Energy, 12, 0.5);
    EXPECT_DOUBLE_EQ(z.fromKeV, 11);
    EXPECT_DOUBLE_EQ(z.toKeV, 16);
    // In wavelength: 1 to 2 Å about 1.5 Å by 1/2 gives 1.25 to 1.75 Å.
    const EnergyRange w =
        zoomedRange({keVOfWavelength(2), keVOfWavelength(1)}, Axis::Wavelength, 1.5, 0.5);
    EXPECT_DOUBLE_EQ(wavelengthOfKeV(w.toKeV), 1.25);
    EXPECT_DOUBLE_EQ(wavelengthOfKeV(w.fromKeV), 1.75);
}

TEST(Range, ZoomStopsAtTheLimits) {
    EXPECT_EQ(zoomedRange({2, 100}, Axis::Energy, 50, 10), (EnergyRange{1, 200}));
    const EnergyRange in = zoomedRange({12, 12.1}, Axis::Energy, 12.05, 1e-6);
    EXPECT_NEAR(in.toKeV - in.fromKeV, kRangeMinWidthKeV, 1e-12);
    EXPECT_NEAR(in.fromKeV, 12.045, 1e-12);
}

TEST(Range, PanMovesByAFractionAndStopsWithItsWidth) {
    const EnergyRange p = pannedRange({10, 20}, Axis::Energy, 0.1);
    EXPECT_DOUBLE_EQ(p.fromKeV, 11);
    EXPECT_DOUBLE_EQ(p.toKeV, 21);
    EXPECT_EQ(pannedRange({190, 199}, Axis::Energy, 1.0), (EnergyRange{191, 200}));
    EXPECT_EQ(pannedRange({1.5, 3}, Axis::Energy, -1.0), (EnergyRange{1, 2.5}));
    // Towards longer wavelengths is towards lower energies.
    EXPECT_LT(pannedRange({10, 20}, Axis::Wavelength, 0.1).toKeV, 20);
}

}  // namespace
}  // namespace zarvel
