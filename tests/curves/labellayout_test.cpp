// Placing edge labels.
#include "curves/labellayout.h"
#include "common/namedrow.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<double> centres;
    int maxRows;
    std::vector<LabelPlace> places;
};

class PlaceLabels : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PlaceLabels, RowsAndLeftEdges) {
    const LayoutCase& c = GetParam();
    const std::vector<double> widths(c.centres.size(), 20);
    EXPECT_EQ(placeLabels(c.centres, widths, 4, c.maxRows, 0, 200), c.places);
}

// Labels 20 wide, a gap of 4, inside 0..200: centres 24 apart just fit in one row.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceLabels,
    ::testing::Values(LayoutCase{"ApartShareARow", {10, 34, 58}, 3, {{0, 0}, {0, 24}, {0, 48}}},
                      LayoutCase{"CloseGoesDown", {10, 33}, 3, {{0, 0}, {1, 23}}},
                      LayoutCase{"UnsortedInput", {33, 10}, 3, {{1, 23}, {0, 0}}},
                      LayoutCase{
                          "BackUpWhenThereIsRoom", {10, 20, 40}, 3, {{0, 0}, {1, 10}, {0, 30}}},
                      // Rows full: the third moves right in the row where it moves least.
                      LayoutCase{"CrowdSpreadsRight", {10, 11, 12}, 2, {{0, 0}, {1, 1}, {0, 24}}},
                      LayoutCase{"HeldInsideTheArea", {2, 199}, 3, {{0, 0}, {0, 180}}},
                      LayoutCase{"Empty", {}, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
