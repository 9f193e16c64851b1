// Pixel columns of the Curves plot, at the corners of its area.
#include "curves/plotmapping.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zarvel
