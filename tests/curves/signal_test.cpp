// Bijvoet and dispersive ratios.
#include "curves/signal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "curves/curvedata.h"
#include "curves/range.h"
#include "elements.h"

namespace zarvel {
namespace {

TEST(Signal, CrambinBijvoetRatio) {
    // Hendrickson & Teeter (1981): the 6 S of crambin among about 400 atoms at Cu Kα,
    // f″(S) = 0.56, give a Bijvoet ratio of about 1.4 %: √(6/800)·2·0.55/6.7 = 1.422 %.
    const auto r = bijvoetRatio(6, 400, 0.55);
    ASSERT_TRUE(r);
    EXPECT_NEAR(*r, 0.01422, 1e-5);
}

TEST(Signal, CrambinWithOurSulphur) {
    // The same with f″ of S at Cu Kα (1.54051 Å) from our data files: near 0.55.
    auto s = copyForComputation(test::dataElement(16));
    const CurvePoint p = computePoint(*s, keVOfWavelength(1.54051));
    EXPECT_NEAR(p.fpp, 0.55, 0.03);
    EXPECT_NEAR(*bijvoetRatio(6, 400, p.fpp), 0.014, 0.001);
}

TEST(Signal, DispersiveRatioUsesTheDifferenceOfFPrime) {
    // 1 Se among 1000 atoms, f′ −10 at the inflection and −3 at the remote:
    // √(1/2000)·7/6.7 = 2.336 %, in either order.
    EXPECT_NEAR(*dispersiveRatio(1, 1000, -10, -3), std::sqrt(1.0 / 2000) * 7 / 6.7, 1e-12);
    EXPECT_EQ(*dispersiveRatio(1, 1000, -3, -10), *dispersiveRatio(1, 1000, -10, -3));
}

TEST(Signal, ResiduesAtTheirAverageAtomCount) {
    EXPECT_DOUBLE_EQ(atomsOfResidues(100), 780);
}

TEST(Signal, CountsThatAreNotPositiveGiveNothing) {
    for (auto [na, np] : {std::pair{0.0, 400.0}, {6.0, 0.0}, {-1.0, 400.0}, {6.0, NAN}}) {
        EXPECT_FALSE(bijvoetRatio(na, np, 0.5)) << na << " " << np;
        EXPECT_FALSE(dispersiveRatio(na, np, -1, -2)) << na << " " << np;
    }
}

}  // namespace
}  // namespace zarvel
