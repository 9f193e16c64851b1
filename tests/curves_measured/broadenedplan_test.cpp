// Planning on broadened curves, against a Lorentzian-broadened step whose answers are known.
#include "curves/measured/broadenedplan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zarvel {
namespace {

constexpr double kPi = std::numbers::pi;

// A step of A electrons at B keV broadened by a Lorentzian of half width γ eV:
// f″ = A·(1/2 + arctan(x/γ)/π), f′ = (A/2π)·ln(x² + γ²), x = E − B in eV, on a constant.
// f′ is smallest at x = 0; f″'s slope A·γ/(π(x² + γ²)) is a tenth of its largest at x = 3γ.
struct BroadStep {
    double A = 3.25, B = 12.6578, gamma = 1.14;
    double slope = 0;  ///< e/eV, a rise of f″ that goes on
    CurvePoint operator()(double keV) const {
        const double x = (keV - B) * 1000;
        return {keV, -6 + A / (2 * kPi) * std::log(x * x + gamma * gamma),
                0.5 + A * (0.5 + std::atan(x / gamma) / kPi) + slope * x, 0};
    }
};

TEST(BroadenedPlan, LorentzianStepHasItsInflectionAtTheEdgeAndItsPeakThreeHalfWidthsAbove) {
    for (double gamma : {0.6, 1.14, 2.77}) {
        const BroadStep step{3.25, 12.6578, gamma};
        const EdgePlan p = planBroadenedEdge(step, {"K", step.B}, 2 * gamma);
        EXPECT_NEAR((p.inflection.keV - step.B) * 1000, 0, 1e-3 * gamma) << gamma;
        // The grid step is a tenth of γ; its interpolation is good to a hundredth of it.
        EXPECT_NEAR((p.peak.keV - step.B) * 1000, 3 * gamma, 0.01 * gamma) << gamma;
        EXPECT_FALSE(p.peakAtSearchEnd);
        // Each value is the curve's at the energy given.
        EXPECT_EQ(p.peak.fpp, step(p.peak.keV).fpp);
        EXPECT_EQ(p.inflection.fp, step(p.inflection.keV).fp);
        EXPECT_EQ(p.remote.keV, step.B + kRemoteOffsetKeV);
        EXPECT_EQ(p.remote.fp, step(p.remote.keV).fp);
        // 90 % of the jump there: A·(1/2 + arctan(3)/π) on the constant 0.5.
        EXPECT_NEAR(p.peak.fpp - 0.5, 3.25 * (0.5 + std::atan(3.0) / kPi), 1e-3);
    }
}

TEST(BroadenedPlan, AWhiteLineIsPeakedJustBelowItsMaximum) {
    // A Lorentzian line of half width 1.5 eV, 2 eV above the edge, on the step.
    const BroadStep step;
    auto curve = [&step](double keV) {
        CurvePoint p = step(keV);
        const double x = (keV - step.B) * 1000 - 2;
        p.fpp += 8 / kPi * 1.5 / (x * x + 2.25);
        return p;
    };
    const EdgePlan p = planBroadenedEdge(curve, {"K", step.B}, 2 * step.gamma);
    double top = step.B, best = -1;
    for (double x = -5; x <= 10; x += 0.001)
        if (curve(step.B + x / 1000).fpp > best) best = curve(step.B + x / 1000).fpp, top = x;
    const double peakEv = (p.peak.keV - step.B) * 1000;
    EXPECT_LE(peakEv, top);
    EXPECT_GT(peakEv, top - 0.5);
    EXPECT_GT(p.peak.fpp, 0.97 * best);
}

TEST(BroadenedPlan, ARiseThatGoesOnIsSaid) {
    // f″ rising at 1 e/eV beyond the step never levels off within the search.
    BroadStep step;
    step.slope = 1;
    const EdgePlan p = planBroadenedEdge(step, {"K", step.B}, 2 * step.gamma);
    EXPECT_TRUE(p.peakAtSearchEnd);
    EXPECT_GT(p.peak.keV, step.B + kPeakReachWidths * 2 * step.gamma / 1000 * 0.99);
}

}  // namespace
}  // namespace zarvel
