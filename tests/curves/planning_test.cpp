// Peak, inflection and remote at an edge.
#include "curves/planning.h"

#include <gtest/gtest.h>

#include "elements.h"

namespace zarvel {
namespace {

TEST(Planning, SeleniumKEdge) {
    auto se = copyForComputation(test::dataElement(34));
    const Edge k{"K", 12.6578};  // data/XSECT.DAT, keV
    const EdgePlan p = planEdge(*se, k);
    // The free atom's f″ jumps at the edge and falls above it; f′ dips to the edge from both
    // sides. So the peak is the first scan point above the edge and the inflection the last
    // below (0.1 eV), and the remote sits 150 eV above.
    EXPECT_NEAR(p.peak.keV, k.keV + kPlanStepKeV, 1e-12);
    EXPECT_NEAR(p.inflection.keV, k.keV - kPlanStepKeV, 1e-12);
    EXPECT_NEAR(p.remote.keV, k.keV + 0.15, 1e-12);
    // MAD's ordering: f″ largest at the peak, f′ deepest at the inflection.
    EXPECT_GT(p.peak.fpp, p.remote.fpp);
    EXPECT_GT(p.remote.fpp, p.inflection.fpp);
    EXPECT_LT(p.inflection.fp, p.peak.fp);
    EXPECT_LT(p.peak.fp, p.remote.fp);
    // Tabulated free-atom f″ of Se just above its K edge is near 3.8–3.9 e (Sasaki, KEK Report
    // 88-14 (1989)); the edge-side f′ of an unbroadened calculation goes far below −8 e.
    EXPECT_NEAR(p.peak.fpp, 3.85, 0.3);
    EXPECT_LT(p.inflection.fp, -8);
    EXPECT_FALSE(p.peakAtSearchEnd);
}

TEST(Planning, UraniumL3HasNoFreeAtomPeak) {
    // Above U L3 (17.168 keV) f″ keeps rising for hundreds of eV, so the largest f″ of the
    // search is at its end, and the plan says so.
    auto u = copyForComputation(test::dataElement(92));
    const EdgePlan p = planEdge(*u, {"L3", 17.168});
    EXPECT_TRUE(p.peakAtSearchEnd);
    EXPECT_NEAR(p.peak.keV, 17.168 + kPlanHalfWidthKeV, 1e-9);
    EXPECT_GT(p.remote.fpp, p.peak.fpp);
}

TEST(Planning, RemoteOffsetIsTheUsers) {
    auto se = copyForComputation(test::dataElement(34));
    const EdgePlan p = planEdge(*se, {"K", 12.6578}, 0.5);
    EXPECT_NEAR(p.remote.keV, 13.1578, 1e-12);
    const CurvePoint direct = computePoint(*se, 13.1578);
    EXPECT_EQ(p.remote.fp, direct.fp);
    EXPECT_EQ(p.remote.fpp, direct.fpp);
}

}  // namespace
}  // namespace zarvel
