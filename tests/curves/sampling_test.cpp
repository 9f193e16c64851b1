// Curve sampling over a range.
#include "curves/sampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zarvel {
namespace {

TEST(Sampling, EvenPointsWithBothEnds) {
    const auto e = sampleEnergies({5, 15}, Axis::Energy, {});
    ASSERT_EQ(e.size(), 2000u);
    EXPECT_EQ(e.front(), 5);
    EXPECT_EQ(e.back(), 15);
    EXPECT_NEAR(e[1] - e[0], 10.0 / 1999, 1e-12);
    EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
}

TEST(Sampling, EvenInWavelengthOnTheWavelengthAxis) {
    // 1 to 3 Å: half the points lie between 1 and 2 Å.
    const auto e = sampleEnergies({keVOfWavelength(3), keVOfWavelength(1)}, Axis::Wavelength, {});
    const auto n =
        std::count_if(e.begin(), e.end(), [](double k) { return k >= keVOfWavelength(2); });
    EXPECT_NEAR(static_cast<double>(n), 1000, 1);
}

TEST(Sampling, EdgesBracketedAndKeptClear) {
    // Se K at 12.6578 keV inside, Fe K at 7.112 keV outside.
    const std::vector<double> edges{12.6578, 7.112};
    const auto e = sampleEnergies({12.6, 12.7}, Axis::Energy, edges);
    EXPECT_GE(e.size(), 2000u);
    for (double d : kEdgeBracketsKeV) {
        EXPECT_TRUE(std::binary_search(e.begin(), e.end(), 12.6578 - d)) << d;
        EXPECT_TRUE(std::binary_search(e.begin(), e.end(), 12.6578 + d)) << d;
    }
    for (double k : e) EXPECT_GE(std::abs(k - 12.6578), kEdgeGapKeV * (1 - 1e-9)) << k;
}

TEST(Sampling, EnoughPointsWhenZoomedCloseToAnEdge) {
    // A 10 eV range about an edge loses the even points within 0.1 eV of it.
    const auto e = sampleEnergies({12.6528, 12.6628}, Axis::Energy, std::vector<double>{12.6578});
    EXPECT_GE(e.size(), 2000u);
    for (double k : e) EXPECT_GE(std::abs(k - 12.6578), kEdgeGapKeV * (1 - 1e-9));
}

}  // namespace
}  // namespace zarvel
