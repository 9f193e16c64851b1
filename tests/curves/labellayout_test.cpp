// Rows of edge labels.
#include "curves/labellayout.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<double> centres, widths;
    int maxRows;
    std::vector<int> rows;
};

class LabelRows : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LabelRows, Rows) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(labelRows(c.centres, c.widths, 4, c.maxRows), c.rows);
}

// Widths 20 and a gap of 4: centres 24 apart just fit in one row.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelRows,
    ::testing::Values(LayoutCase{"ApartShareARow", {0, 24, 48}, {20, 20, 20}, 3, {0, 0, 0}},
                      LayoutCase{"CloseGoesDown", {0, 23}, {20, 20}, 3, {0, 1}},
                      LayoutCase{"UnsortedInput", {23, 0}, {20, 20}, 3, {1, 0}},
                      LayoutCase{"ThirdReturnsUp", {0, 10, 30}, {20, 20, 20}, 3, {0, 1, 0}},
                      LayoutCase{"RowsFullLeftmostEnd", {0, 10, 15}, {20, 20, 20}, 2, {0, 1, 0}},
                      LayoutCase{"Empty", {}, {}, 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
