// The nine-coefficient form factor.
#include "dispersion/scatfac.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarvel {
namespace {

TValence fit(Vec9 c) {
    ValRec v;
    v.ValCoff = c;
    return TValence(v);
}

TEST(ScatFac, SumOfGaussiansPlusConstant) {
    const TValence v = fit({10.5, 5.25, 7.125, 0.375, 3.25, 14.5, 2.125, 70.25, 1.5});
    EXPECT_DOUBLE_EQ(ScatFac(v, 0), 24.5);  // a1 + a2 + a3 + a4 + c
    const double s = 0.4;
    const double expected = 1.5 + 10.5 * std::exp(-5.25 * s * s) +
                            7.125 * std::exp(-0.375 * s * s) + 3.25 * std::exp(-14.5 * s * s) +
                            2.125 * std::exp(-70.25 * s * s);
    EXPECT_NEAR(ScatFac(v, s), expected, 1e-13);
    EXPECT_EQ(ScatFac(v, -s), ScatFac(v, s));  // only s² enters
}

TEST(ScatFac, ThresholdAndSpecialExponents) {
    // b·s² exactly 35 is left out; just below it the term is added (exp(-35) ≈ 6.3e-16).
    EXPECT_EQ(ScatFac(fit({1e6, 35, 0, 0, 0, 0, 0, 0, 0}), 1.0), 0.0);
    EXPECT_NEAR(ScatFac(fit({1e6, 34.9999, 0, 0, 0, 0, 0, 0, 0}), 1.0), 1e6 * std::exp(-34.9999),
                1e-22);
    EXPECT_EQ(ScatFac(fit({2, 0, 0, 0, 0, 0, 0, 0, 0}), 3.0), 2.0);  // b = 0: a at every s
    EXPECT_NEAR(ScatFac(fit({1, -1, 0, 0, 0, 0, 0, 0, 0}), 2.0), std::exp(4.0), 1e-12);
}

}  // namespace
}  // namespace zarvel
