// The broadened computer: BroadenedCurves' values with μ scaled, cached, the dense zones of its
// edges, and its plans in the Curves model.
#include "curves/measured/broadenedcomputer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "broaden/convolution.h"
#include "common/namedrow.h"
#include "curves/curvesmodel.h"
#include "curves/elements.h"
#include "dispersion/fpcalc.h"

namespace zarvel {
namespace {

// Se K of the data files, keV.
double seK() {
    for (const Edge& e : elementEdges(test::dataElement(34)))
        if (e.label == "K") return e.keV;
    return 0;
}

TEST(BroadenedComputer, GivesBroadenedCurvesValuesAndTheAbsorptionTheyImply) {
    BroadenedComputer c(test::dataElement(34));
    BroadenedCurves direct(test::dataElement(34));
    auto free = copyForComputation(test::dataElement(34));
    for (double d : {-3.0, 0.0, 0.5, 4.0, 200.0}) {
        const double keV = seK() + d / 1000;
        const CurvePoint p = c.at(keV);
        const Dispersion f = direct.at(keV);
        EXPECT_EQ(p.fp, f.real()) << d;
        EXPECT_EQ(p.fpp, f.imag()) << d;
        // σ goes as f″/E: μ scaled by the broadened f″ over the free atom's.
        FPCalc(*free, keV);
        EXPECT_NEAR(p.mu, free->Mu * f.imag() / free->FPP, 1e-9 * free->Mu) << d;
        // Again from the cache, the same.
        const CurvePoint again = c.at(keV);
        EXPECT_EQ(again.fp, p.fp);
        EXPECT_EQ(again.mu, p.mu);
    }
    EXPECT_EQ(c.cached(), 5u);
}

TEST(BroadenedComputer, ItsZonesReachAsFarAsTheBroadening) {
    BroadenedComputer c(test::dataElement(34));
    const EdgeWidths w = c.widths({"K", seK()});
    EXPECT_TRUE(w.tabulated);
    EXPECT_NEAR(w.coreHoleEv, 2.28, 0.1);  // Campbell & Papp (2001), Se K
    EXPECT_NEAR(w.bandwidthEv, kSi111Bandwidth * seK() * 1000, 1e-9);
    bool found = false;
    for (const DenseZone& z : c.denseZones()) {
        if (z.centreKeV != seK()) continue;
        found = true;
        const double sigma = w.bandwidthEv / (2 * std::sqrt(2 * std::log(2.0)));
        EXPECT_NEAR(z.halfWidthKeV * 1000,
                    kZeroReachWidths * w.coreHoleEv + kZeroReachSigmas * sigma, 1e-9);
        EXPECT_NEAR(z.finestStepKeV * 1000, w.total() / kDenseStepsPerWidth, 1e-12);
    }
    EXPECT_TRUE(found);
    // Every level has a width or the bandwidth: no edge stays sharp.
    EXPECT_TRUE(c.sharpEdges().empty());
    const std::string d = c.description({"K", seK()});
    EXPECT_NE(d.find("core hole Γ 2."), std::string::npos) << d;
    EXPECT_NE(d.find("(0.00013 relative)"), std::string::npos) << d;
}

TEST(BroadenedComputer, AnEdgeWithoutAWidthStaysSharp) {
    // O (Z = 8) lies below the width table; without a bandwidth its K edge is not broadened.
    BroadenedComputer c(test::dataElement(8), {true, Bandwidth::none()});
    ASSERT_FALSE(c.sharpEdges().empty());
    EXPECT_TRUE(c.denseZones().empty());
    EXPECT_EQ(c.description({"K", c.sharpEdges()[0]}).find("no tabulated core-hole width"), 11u);
}

// The complaint: the free atom puts the Se peak and inflection 0.2 eV apart with the
// same f′, and the readout disagrees with the table. Broadened, they lie a few eV apart, f′
// at the inflection is the curve's smallest, and the readout there reads the table's values.
TEST(BroadenedComputer, PlansSeKAFewEvApartAndTheReadoutAgrees) {
    CurvesModel m;
    m.setCurves({{&test::dataElement(34), 0, "Se"}});
    m.setComputerFactory(broadenedFactory({}));
    const auto p = m.plan({"K", seK()});
    ASSERT_TRUE(p);
    const double apart = (p->peak.keV - p->inflection.keV) * 1000;
    EXPECT_GT(apart, 2);
    EXPECT_LT(apart, 8);
    EXPECT_NEAR(p->inflection.keV, seK(), 0.5e-3);
    EXPECT_GT(p->peak.fp - p->inflection.fp, 0.5);
    EXPECT_FALSE(p->peakAtSearchEnd);
    for (const CurvePoint& q : {p->peak, p->inflection, p->remote}) {
        const Readout r = m.readout(q.keV);
        EXPECT_EQ(r.values[0].fp, q.fp);
        EXPECT_EQ(r.values[0].fpp, q.fpp);
    }
    // f′ at the inflection is the smallest the readout finds near the edge.
    for (double d = -10; d <= 10; d += 0.25)
        EXPECT_GE(m.readout(seK() + d / 1000).values[0].fp, p->inflection.fp - 1e-9) << d;
    // The broadened f″ rises on above the peak, to within 10 % of the free atom's plateau.
    EXPECT_GT(p->peak.fpp, 0.9 * m.readout(seK() + 0.03).values[0].fpp);
}

struct EdgeCase {
    const char* name;
    int z;
    const char* label;
};

class BroadenedEdges : public ::testing::TestWithParam<EdgeCase> {};

// At K edges, at Au L3 and at U L3 (whose free-atom f″ rises on for hundreds of eV) alike, the
// plan's inflection lies at the edge and its peak between half a width and three widths
// (Γ + ΔE) above it: well defined, and a few eV apart.
TEST_P(BroadenedEdges, PlanAtTheTopOfTheRise) {
    const TElement& el = test::dataElement(GetParam().z);
    Edge edge;
    for (const Edge& e : elementEdges(el))
        if (e.label == GetParam().label) edge = e;
    ASSERT_GT(edge.keV, 0);
    BroadenedComputer c(el);
    const EdgePlan p = c.plan(edge, kRemoteOffsetKeV);
    const double width = c.widths(edge).total();
    EXPECT_FALSE(p.peakAtSearchEnd);
    EXPECT_NEAR(p.inflection.keV, edge.keV, 0.2 * width / 1000);
    const double apart = (p.peak.keV - p.inflection.keV) * 1000;
    EXPECT_GT(apart, 0.5 * width);
    EXPECT_LT(apart, 3 * width);
    EXPECT_GT(p.peak.fpp, p.inflection.fpp);
    EXPECT_GT(p.peak.fp, p.inflection.fp);
}

INSTANTIATE_TEST_SUITE_P(Edges, BroadenedEdges,
                         ::testing::Values(EdgeCase{"FeK", 26, "K"}, EdgeCase{"SeK", 34, "K"},
                                           EdgeCase{"AuL3", 79, "L3"}, EdgeCase{"UL3", 92, "L3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zoomed to the edge, the model samples the edge's zone on its grid, and coming back to a range
// computes nothing again.
TEST(BroadenedComputer, TheModelComputesAnEdgesPointsOnce) {
    CurvesModel m;
    m.setCurves({{&test::dataElement(34), 0, "Se"}});
    m.setComputerFactory(broadenedFactory({}));
    m.setRange({seK() - 0.1, seK() + 0.1});
    const auto& c = dynamic_cast<const BroadenedComputer&>(*m.curves()[0].computer);
    const std::size_t first = c.cached();
    m.setRange({seK() - 0.01, seK() + 0.01});  // its grid a subset, its two ends new
    EXPECT_EQ(c.cached(), first + 2);
    m.setRange({seK() - 0.1, seK() + 0.1});
    EXPECT_EQ(c.cached(), first + 2);
    // No point of the curve is a spike: each within 0.05 e of the mean of its neighbours on
    // the finest grid (0.2 eV).
    const auto& pts = m.curves()[0].points;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        if (std::abs(pts[i].keV - seK()) < 0.01) {
            EXPECT_NEAR(pts[i].fp, 0.5 * (pts[i - 1].fp + pts[i + 1].fp), 0.05) << pts[i].keV;
        }
    }
}

}  // namespace
}  // namespace zarvel
