// Edge labels from orbital names and the edge list of an element.
#include "curves/edges.h"

#include <gtest/gtest.h>

#include "common/namedrow.h"
#include "elements.h"

namespace zarvel {
namespace {

struct LabelCase {
    const char* name;
    const char* orbital;
    const char* label;
};

class EdgeLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(EdgeLabel, FromOrbitalName) {
    EXPECT_EQ(edgeLabel(GetParam().orbital), GetParam().label);
}

// Siegbahn's edge names: subshells in the order s1/2, p1/2, p3/2, d3/2, d5/2, f5/2, f7/2.
INSTANTIATE_TEST_SUITE_P(
    Names, EdgeLabel,
    ::testing::Values(LabelCase{"K", "1s1/2 ", "K"}, LabelCase{"L1", "2s1/2 ", "L1"},
                      LabelCase{"L2", "2p1/2 ", "L2"}, LabelCase{"L3", "2p3/2 ", "L3"},
                      LabelCase{"M1", "3s1/2", "M1"}, LabelCase{"M3", "3p3/2 ", "M3"},
                      LabelCase{"M4", "3d3/2 ", "M4"}, LabelCase{"M5", "3d5/2 ", "M5"},
                      LabelCase{"N6", "4f5/2 ", "N6"}, LabelCase{"N7", "4f7/2 ", "N7"},
                      LabelCase{"O3", "5p3/2 ", "O3"}, LabelCase{"P1", "6s1/2 ", "P1"},
                      LabelCase{"LAboveN", "2d3/2 ", "2d3/2"},
                      LabelCase{"JNotLPlusMinusHalf", "2p5/2 ", "2p5/2"},
                      LabelCase{"Unknown", " xyz  ", "xyz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementEdges, UraniumFromTheDataFile) {
    const TElement& u = test::dataElement(92);
    const auto edges = elementEdges(u);
    ASSERT_EQ(edges.size(), u.Orbitals.count());
    // Binding energies as data/XSECT.DAT gives them, keV.
    EXPECT_EQ(edges[0].label, "K");
    EXPECT_DOUBLE_EQ(edges[0].keV, 115.602);
    EXPECT_EQ(edges[1].label, "L1");
    EXPECT_DOUBLE_EQ(edges[1].keV, 21.758);
    EXPECT_EQ(edges[3].label, "L3");
    EXPECT_DOUBLE_EQ(edges[3].keV, 17.168);
    EXPECT_EQ(edges[8].label, "M5");
    EXPECT_DOUBLE_EQ(edges[8].keV, 3.55);
    for (std::size_t i = 1; i < edges.size(); ++i) EXPECT_GE(edges[i - 1].keV, edges[i].keV);
}

TEST(ElementEdges, WithinIsOpenAtBothEnds) {
    const std::vector<Edge> all{{"K", 20}, {"L1", 10}, {"L3", 5}};
    const auto in = edgesWithin(all, 5, 20);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].label, "L1");
}

}  // namespace
}  // namespace zarvel
