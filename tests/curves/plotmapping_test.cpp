// Pixel columns of the Curves plot, at the corners of its area.
#include "curves/plotmapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace zarvel {
namespace {

TEST(PlotMapping, CornersAndMiddle) {
    // An area from column 50, 400 pixels wide, showing 5 to 15 keV.
    EXPECT_DOUBLE_EQ(valueAtPixel(50, 50, 400, 5, 15), 5);
    EXPECT_DOUBLE_EQ(valueAtPixel(450, 50, 400, 5, 15), 15);
    EXPECT_DOUBLE_EQ(valueAtPixel(250, 50, 400, 5, 15), 10);
    EXPECT_DOUBLE_EQ(pixelOfValue(5, 50, 400, 5, 15), 50);
    EXPECT_DOUBLE_EQ(pixelOfValue(15, 50, 400, 5, 15), 450);
    EXPECT_DOUBLE_EQ(pixelOfValue(valueAtPixel(123, 50, 400, 5, 15), 50, 400, 5, 15), 123);
}

TEST(PlotMapping, EmptyAreaOrRangeStaysAtItsStart) {
    EXPECT_DOUBLE_EQ(valueAtPixel(100, 50, 0, 5, 15), 5);
    EXPECT_DOUBLE_EQ(pixelOfValue(7, 50, 400, 5, 5), 50);
}

// Tick labels carry the decimals of their step, so that neighbours differ: a 1 eV step at
// 12.654 keV needs three, a 0.25 eV step five; and no label of 0.1 + 0.2 reads 0.30000000000000004.
TEST(PlotMapping, TickDecimalsComeFromTheStep) {
    const std::pair<double, int> cases[] = {{2, 0},         {10, 0},     {0.5, 1},
                                            {0.1 + 0.2, 1}, {0.001, 3},  {0.0005, 4},
                                            {0.00025, 5},   {2.5e-7, 8}, {1e-30, kMaxTickDecimals}};
    for (const auto& [step, decimals] : cases) EXPECT_EQ(tickDecimals(step), decimals) << step;
    EXPECT_EQ(tickDecimals(0), 0);
    EXPECT_EQ(tickDecimals(std::nan("")), 0);
}

}  // namespace
}  // namespace zarvel
