// The finder near an energy: what lies in the window, its order and its distances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/namedrow.h"
#include "lines/finder.h"

namespace zarvel {
namespace {

std::string label(const NearHit& h) {
    return std::to_string(h.z) + " " + (h.edge ? h.edge->name : h.line->name());
}

// At the Se K edge (xraylib: 12.6578 keV) within 20 eV: Se K 0.2 eV below, Tl L3 (12.6575)
// 0.5 eV below, Se K-N2 and Kβ2 (K-N3, 12.6522) 5.8 eV below; the L3 edges of Au (11.919),
// Hg (12.284) and Pb (13.035) outside.
TEST(Finder, SeleniumKEdgeAndItsNeighbours) {
    const auto hits = findNear(builtInLineTables(), 12.658, 20);
    ASSERT_GE(hits.size(), 4u);
    EXPECT_EQ(label(hits[0]), "34 K");
    EXPECT_EQ(hits[0].distanceEv, -0.2);
    EXPECT_EQ(hits[0].fluorescenceYield, 0.6019);
    EXPECT_EQ(label(hits[1]), "81 L3");
    EXPECT_EQ(hits[1].distanceEv, -0.5);
    EXPECT_EQ(label(hits[2]), "34 K-N2");
    EXPECT_EQ(label(hits[3]), "34 Kβ2");
    EXPECT_EQ(hits[3].distanceEv, -5.8);
    EXPECT_EQ(hits[3].fluorescenceYield, 0.6019);  // of the K vacancy the line fills
    double last = 0;
    for (const NearHit& h : hits) {
        EXPECT_LE(std::fabs(h.distanceEv), 20) << label(h);
        EXPECT_GE(std::fabs(h.distanceEv), last) << label(h);  // nearest first
        last = std::fabs(h.distanceEv);
        EXPECT_EQ(h.distanceEv, std::round((h.keV - 12.658) * 1e6) / 1000) << label(h);
        EXPECT_EQ(h.edge != nullptr, h.line == nullptr) << label(h);
        if (h.edge && h.edge->name == "L3") {
            EXPECT_TRUE(h.z != 79 && h.z != 80 && h.z != 82) << label(h);
        }
    }
}

struct WindowCase {
    const char* name;
    double keV;
    double withinEv;
    std::vector<int> elements;
    std::vector<std::string> expected;  // every hit, in order
};

class FinderWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FinderWindow, ListsWhatLiesInIt) {
    const WindowCase& c = GetParam();
    std::vector<std::string> got;
    for (const NearHit& h : findNear(builtInLineTables(), c.keV, c.withinEv, c.elements))
        got.push_back(label(h));
    EXPECT_EQ(got, c.expected);
}

// Fe K 7.112, Kβ3 and Kβ1 7.058 (in the table's order at equal distance); Co Kα1 6.9303,
// Kα2 6.9153; Se K 12.6578, K-N2 and Kβ2 12.6522.
INSTANTIATE_TEST_SUITE_P(
    Windows, FinderWindow,
    ::testing::Values(
        WindowCase{"OnlyTheElementsNamed", 12.658, 20, {26, 34}, {"34 K", "34 K-N2", "34 Kβ2"}},
        WindowCase{
            "EdgeOnTheWindowsBorder", 12.6578 - 0.0058, 5.8, {34}, {"34 K-N2", "34 Kβ2", "34 K"}},
        WindowCase{"NothingInTheWindow", 12.658, 20, {26}, {}},
        WindowCase{
            "EdgesBeforeLinesOfTheSameElement", 7.085, 27, {26}, {"26 K", "26 Kβ3", "26 Kβ1"}},
        WindowCase{"TwoElementsInterleaved",
                   7.0,
                   200,
                   {26, 27},
                   {"26 Kβ3", "26 Kβ1", "27 Kα1", "27 Kα2", "26 K"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Finder, WindowRefusal) {
    EXPECT_EQ(withinRefusal(20, "20"), "");
    EXPECT_EQ(withinRefusal(kMaxWithinEv, "1e5"), "");
    for (double bad : {0.0, -1.0, kMaxWithinEv * 1.01, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(withinRefusal(bad, "x"), "the window must be above 0 and at most 100000 eV: 'x'")
            << bad;
}

}  // namespace
}  // namespace zarvel
