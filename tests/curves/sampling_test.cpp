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

TEST(Sampling, ADenseZoneTakesItsGridInPlaceOfTheEvenPoints) {
    // 0.2 eV finest step, ±50.03 eV about 12.6578 keV; the range ends inside the zone, off
    // its grid.
    const DenseZone z{12.6578, 0.05003, 2e-4};
    const std::vector<DenseZone> zones{z};
    const EnergyRange r{12.6, 12.69001};
    const auto e = sampleEnergies(r, Axis::Energy, {}, 2000, zones);
    EXPECT_EQ(e.front(), r.fromKeV);
    EXPECT_EQ(e.back(), r.toKeV);
    // The even spacing, 0.045 eV, is finer than 0.2 eV: the finest step itself.
    EXPECT_DOUBLE_EQ(denseStepKeV(z, r, Axis::Energy), 2e-4);
    int inZone = 0;
    for (double k : e) {
        if (k == r.toKeV || std::abs(k - z.centreKeV) > z.halfWidthKeV) continue;
        ++inZone;
        const double m = (k - z.centreKeV) / z.finestStepKeV;
        EXPECT_NEAR(m, std::round(m), 1e-6) << k;
    }
    // From −250 to +161 steps of the centre.
    EXPECT_EQ(inZone, 412);
    // Outside the zone the even points stay.
    EXPECT_GT(std::count_if(e.begin(), e.end(), [](double k) { return k < 12.6078; }), 100);
}

TEST(Sampling, ACoarserGridIsPartOfTheFinerOne) {
    // Zoomed out, the zone's step doubles until it is no finer than the even spacing, and its
    // points are among the finer grid's: a cached value is found again at every zoom.
    const std::vector<DenseZone> zones{{12.6578, 0.05, 2e-4}};
    const auto fine = sampleEnergies({12.64, 12.68}, Axis::Energy, {}, 2000, zones);
    const EnergyRange wide{11, 14};
    const double step = denseStepKeV(zones[0], wide, Axis::Energy);
    EXPECT_GE(step, 3.0 / 1999);
    EXPECT_LT(step, 2 * 3.0 / 1999);
    const auto coarse = sampleEnergies(wide, Axis::Energy, {}, 2000, zones);
    int shared = 0;
    for (double k : coarse)
        if (k > 12.64 && k < 12.68) {
            EXPECT_TRUE(std::binary_search(fine.begin(), fine.end(), k)) << k;
            ++shared;
        }
    EXPECT_GT(shared, 10);
}

}  // namespace
}  // namespace zarvel
