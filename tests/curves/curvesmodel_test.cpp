// The Curves window's model: curves, range changes, edges and readout.
#include "curves/curvesmodel.h"

#include <gtest/gtest.h>

#include <atomic>

#include "curves/sampling.h"
#include "dispersion/fpcalc.h"
#include "elements.h"

namespace zarvel {
namespace {

class Model : public ::testing::Test {
  protected:
    void SetUp() override {
        m.setCurves({{&test::dataElement(26), 0x800000, "Fe"},
                     {nullptr, 0, "none"},
                     {&test::dataElement(34), 0x008000, "Se"}});
    }
    CurvesModel m;
};

TEST_F(Model, NullElementsAreSkippedAndTheFirstIsCurrent) {
    ASSERT_EQ(m.curves().size(), 2u);
    EXPECT_EQ(m.curves()[1].symbol, "Se");
    EXPECT_EQ(m.curves()[1].rgb, 0x008000u);
    EXPECT_EQ(m.current(), 0);
    m.setCurrent(5);
    EXPECT_EQ(m.current(), 0);
    m.setCurrent(1);
    EXPECT_EQ(m.current(), 1);
}

TEST_F(Model, TheOwnersElementKeepsItsResults) {
    TElement& fe = const_cast<TElement&>(test::dataElement(26));
    FPCalc(fe, 8.04775);
    const double fp = fe.FP;
    m.setRange({5, 15});
    m.readout(10.0);
    EXPECT_EQ(fe.FP, fp);
}

TEST_F(Model, ARangeChangeRecomputes) {
    const int before = m.computeCount();
    m.setRange({5, 15});
    EXPECT_EQ(m.computeCount(), before + 1);
    EXPECT_EQ(m.energies().front(), 5);
    EXPECT_EQ(m.energies().back(), 15);
    for (const auto& c : m.curves()) ASSERT_EQ(c.points.size(), m.energies().size());
    // Each point of every curve (computed by the batch path, the curves on threads of their
    // own) is FPCalc of that element at that energy, bit for bit.
    for (const auto& c : m.curves()) {
        auto el = copyForComputation(*c.element);
        for (std::size_t i = 0; i < m.energies().size(); ++i) {
            FPCalc(*el, m.energies()[i]);
            const CurvePoint& p = c.points[i];
            ASSERT_EQ(p.keV, m.energies()[i]);
            ASSERT_TRUE(p.fp == el->FP && p.fpp == el->FPP && p.mu == el->Mu)
                << c.symbol << " at " << p.keV << " keV";
        }
    }
    m.zoom(10, 0.5);
    EXPECT_EQ(m.range(), (EnergyRange{7.5, 12.5}));
    m.pan(0.2);
    EXPECT_EQ(m.range(), (EnergyRange{8.5, 13.5}));
    m.setAxis(Axis::Wavelength);
    EXPECT_EQ(m.computeCount(), before + 4);
}

TEST_F(Model, EveryCurvesEdgesAreBracketed) {
    // Fe K (7.112 keV) stays sharp while Se is current.
    m.setCurrent(1);
    m.setRange({5, 15});
    const auto& e = m.energies();
    EXPECT_TRUE(std::binary_search(e.begin(), e.end(), 7.112 - kEdgeGapKeV));
    EXPECT_TRUE(std::binary_search(e.begin(), e.end(), 7.112 + kEdgeGapKeV));
    const auto visible = m.visibleEdges();
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].label, "K");
    EXPECT_DOUBLE_EQ(visible[0].keV, 12.6578);
}

TEST_F(Model, ZoomToADraggedSpan) {
    m.zoomTo(13, 12);
    EXPECT_EQ(m.range(), (EnergyRange{12, 13}));
    m.zoomTo(12.001, 12.002);  // narrower than 10 eV: the narrowest range about its middle
    EXPECT_NEAR(m.range().toKeV - m.range().fromKeV, kRangeMinWidthKeV, 1e-12);
    m.setAxis(Axis::Wavelength);
    m.zoomTo(1, 2);
    EXPECT_DOUBLE_EQ(m.range().fromKeV, keVOfWavelength(2));
}

TEST_F(Model, ReadoutOfEveryCurve) {
    const Readout r = m.readout(keVOfWavelength(1.54051));
    EXPECT_DOUBLE_EQ(r.wavelength, 1.54051);
    ASSERT_EQ(r.values.size(), 2u);
    EXPECT_EQ(r.values[0].symbol, "Fe");
    // Fe at Cu Kα as the core computes it with data/ (f′ ≈ −1.12, f″ ≈ 3.19).
    TElement& fe = const_cast<TElement&>(test::dataElement(26));
    FPCalc(fe, keVOfWavelength(1.54051));
    EXPECT_NEAR(r.values[0].fp, fe.FP, 1e-12);
    EXPECT_NEAR(r.values[0].fpp, fe.FPP, 1e-12);
    EXPECT_NEAR(fe.FP, -1.12, 0.02);
    EXPECT_NEAR(fe.FPP, 3.19, 0.02);
    const std::string text = readoutText(r);
    EXPECT_NE(text.find("1.5405 Å"), std::string::npos) << text;
    char want[64];
    std::snprintf(want, sizeof want, "Fe  f′ %.4g  f″ %.4g", fe.FP, fe.FPP);
    EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST_F(Model, PlanOfTheCurrentElement) {
    m.setCurrent(1);
    const auto edges = m.plannableEdges();
    ASSERT_FALSE(edges.empty());
    EXPECT_EQ(edges[0].label, "K");
    const auto p = m.plan(edges[0]);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->remote.keV, 12.6578 + kRemoteOffsetKeV, 1e-12);
}

// A computer of closed forms: f′ = −Z/keV, f″ = keV, and a plan that says who made it. The
// curves' computers run side by side: the count they share is atomic.
class FakeComputer : public CurveComputer {
  public:
    explicit FakeComputer(int z, std::atomic<int>* calls) : m_z(z), m_calls(calls) {}
    CurvePoint at(double keV) override {
        ++*m_calls;
        return {keV, -m_z / keV, keV, 1};
    }
    std::vector<double> sharpEdges() const override { return {}; }
    std::vector<DenseZone> denseZones() const override { return {{10, 0.5, 0.01}}; }
    EdgePlan plan(const Edge& edge, double offset) override {
        return {edge, at(edge.keV + 0.002), at(edge.keV), at(edge.keV + offset), false};
    }
    std::string description(const Edge&) const override { return "fake"; }

  private:
    int m_z;
    std::atomic<int>* m_calls;
};

TEST_F(Model, ItsComputersGiveThePointsReadoutAndPlan) {
    std::atomic<int> calls = 0;
    m.setRange({5, 15});
    m.setComputerFactory([&calls](const TElement& el) {
        return std::make_unique<FakeComputer>(el.Element.ElZ, &calls);
    });
    EXPECT_EQ(calls, 2 * static_cast<int>(m.energies().size()));
    // The computers' zones are sampled (no bracket points of the now smooth edges).
    EXPECT_TRUE(std::binary_search(m.energies().begin(), m.energies().end(), 10.0));
    EXPECT_FALSE(std::binary_search(m.energies().begin(), m.energies().end(), 7.112 - kEdgeGapKeV));
    const std::size_t i = m.energies().size() / 3;
    EXPECT_EQ(m.curves()[1].points[i].fp, -34 / m.energies()[i]);
    const Readout r = m.readout(8);
    EXPECT_EQ(r.values[0].fp, -26 / 8.0);
    EXPECT_EQ(r.values[1].fpp, 8.0);
    m.setCurrent(1);
    const auto p = m.plan({"K", 12.6578}, 0.1);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->remote.keV, 12.7578);
    EXPECT_EQ(p->inflection.fp, -34 / 12.6578);
    // An empty factory is the free atom again.
    m.setComputerFactory({});
    auto se = copyForComputation(test::dataElement(34));
    FPCalc(*se, 8);
    EXPECT_EQ(m.readout(8).values[1].fp, se->FP);
}

TEST(ModelEmpty, NoCurvesNoEdgesNoPlan) {
    CurvesModel m;
    m.setCurves({});
    EXPECT_EQ(m.current(), -1);
    EXPECT_TRUE(m.currentEdges().empty());
    EXPECT_FALSE(m.plan({"K", 10}));
    EXPECT_EQ(m.energies().size(), 2000u);
    EXPECT_EQ(m.tsv().substr(0, 24), "energy_keV\twavelength_A\n");
}

}  // namespace
}  // namespace zarvel
