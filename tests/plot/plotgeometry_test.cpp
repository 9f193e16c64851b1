// The pixel mapping of both plots at its corners: truncation, the limits, the marker's hold.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "dispersion/wavegrid.h"
#include "plot/plotgeometry.h"

namespace zarvel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TruncPixels, TruncatesTowardZeroAndHoldsAtTheLimit) {
    EXPECT_EQ(truncPixels(0.0), 0);
    EXPECT_EQ(truncPixels(2.999), 2);
    EXPECT_EQ(truncPixels(-2.999), -2) << "toward zero, not down";
    EXPECT_EQ(truncPixels(-0.5), 0);
    EXPECT_EQ(truncPixels(999999.9), 999999);
    EXPECT_EQ(truncPixels(-999999.9), -999999);
    EXPECT_EQ(truncPixels(1e6), kPixelLimit);
    EXPECT_EQ(truncPixels(-1e6), -kPixelLimit);
    EXPECT_EQ(truncPixels(1e300), kPixelLimit);
    EXPECT_EQ(truncPixels(kInf), kPixelLimit);
    EXPECT_EQ(truncPixels(-kInf), -kPixelLimit);
    EXPECT_EQ(truncPixels(kNaN), -kPixelLimit);
}

TEST(PlotRow, LowerEndOnTheBottomRowUpperEndOnRowZero) {
    // Range −1..1 electrons over 260 rows: 130 pixels per electron.
    EXPECT_EQ(plotRow(-1.0, -1.0, 130.0, kFPPlotBottom), 260);
    EXPECT_EQ(plotRow(1.0, -1.0, 130.0, kFPPlotBottom), 0);
    EXPECT_EQ(plotRow(0.0, -1.0, 130.0, kFPPlotBottom), 130);
    EXPECT_EQ(plotRow(-0.999, -1.0, 130.0, kFPPlotBottom), 260) << "0.13 px truncates to 0";
    EXPECT_EQ(plotRow(-1.5, -1.0, 130.0, kFPPlotBottom), 260 + 65) << "below: outside, clipped";
    EXPECT_EQ(plotRow(kNaN, -1.0, 130.0, kRealPlotBottom), kRealPlotBottom + kPixelLimit);
    EXPECT_EQ(plotRow(kInf, -1.0, 130.0, kRealPlotBottom), kRealPlotBottom - kPixelLimit);
}

struct ColumnCase {
    const char* name;
    double wave;  ///< Å
    int column;
    friend void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }
};

class MarkerColumnCorner : public ::testing::TestWithParam<ColumnCase> {};

// Grid 0.16 Å in steps of 2.84/540 Å: columns 1..539.
TEST_P(MarkerColumnCorner, HeldWithinOneTo539) {
    const ColumnCase& c = GetParam();
    EXPECT_EQ(markerColumn(c.wave, kGridLMin, kGridStep), c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, MarkerColumnCorner,
    ::testing::Values(ColumnCase{"AtLMin", kGridLMin, 1}, ColumnCase{"BelowLMin", 0.0, 1},
                      ColumnCase{"FirstStep", kGridLMin + kGridStep * 1.5, 1},
                      ColumnCase{"SecondStep", kGridLMin + kGridStep * 2.5, 2},
                      ColumnCase{"AtLMax", kGridLMax, 539}, ColumnCase{"FarAbove", 1e9, 539},
                      ColumnCase{"Infinite", kInf, 539}, ColumnCase{"NotANumber", kNaN, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
