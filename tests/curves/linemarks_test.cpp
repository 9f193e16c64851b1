// Which emission lines the Curves window marks at each zoom.
#include "curves/linemarks.h"
#include "common/namedrow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zarvel {
namespace {

struct ZoomCase {
    const char* name;
    double widthKeV;
    double weakest;  ///< the weakest rate marked
};

class MarkedRate : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(MarkedRate, ByRangeWidth) {
    EXPECT_EQ(weakestMarkedRate(GetParam().widthKeV), GetParam().weakest);
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkedRate,
                         ::testing::Values(ZoomCase{"WholeRange", 199, kStrongLineRate},
                                           ZoomCase{"AtStrongOnlyWidth", 2.0, kStrongLineRate},
                                           ZoomCase{"JustBelowIt", 1.999, kZoomedLineRate},
                                           ZoomCase{"AboveAllLinesWidth", 0.201, kZoomedLineRate},
                                           ZoomCase{"AtAllLinesWidth", 0.2, 0},
                                           ZoomCase{"NarrowestRange", 0.01, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarksCase {
    const char* name;
    std::vector<int> zs;
    EnergyRange range;
    std::vector<std::string> expected;  ///< the labels, lowest energy first
};

class Marks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(Marks, InRangeAtZoom) {
    std::vector<std::string> labels;
    for (const LineMark& m : lineMarks(builtInLineTables(), GetParam().zs, GetParam().range))
        labels.push_back(m.label);
    EXPECT_EQ(labels, GetParam().expected);
}

// Se: Kα2 11.1816, Kα1 11.222 (rate 0.569), Kβ3 12.4896 (0.044, under the strong lines'
// 5 %), Kβ1 12.4959 (0.086), K-N2 and Kβ2 at 12.6522 (0.0024 and 0.0047); Fe Kα2 6.3909, Kα1
// 6.4039, Kβ3 and Kβ1 at 7.058 (0.040 and 0.079).
INSTANTIATE_TEST_SUITE_P(
    Cases, Marks,
    ::testing::Values(
        MarksCase{"WideShowsStrongLinesOnly", {34}, {10, 13}, {"Se Kα2", "Se Kα1", "Se Kβ1"}},
        MarksCase{"ZoomedShowsKBeta3Too", {34}, {12.4, 12.7}, {"Se Kβ3", "Se Kβ1"}},
        MarksCase{"NarrowShowsEveryLine", {34}, {12.6, 12.7}, {"Se K-N2", "Se Kβ2"}},
        MarksCase{
            "TwoElementsByEnergy", {34, 26}, {6, 11.2}, {"Fe Kα2", "Fe Kα1", "Fe Kβ1", "Se Kα2"}},
        MarksCase{"ElementTwiceOnce", {26, 26}, {6.3, 6.5}, {"Fe Kα2", "Fe Kα1"}},
        MarksCase{"NoLinesInRange", {34}, {13, 14}, {}},
        MarksCase{"OutsideTablesSkipped", {1, 104}, {1, 200}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
