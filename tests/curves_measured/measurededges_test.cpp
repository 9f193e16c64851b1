// The Curves window's switch, bandwidth and scan, and what they do to its model.
#include "curves/measured/measurededges.h"

#include <gtest/gtest.h>

#include "curves/elements.h"
#include "curves/measured/broadenedcomputer.h"
#include "dispersion/fpcalc.h"

namespace zarvel {
namespace {

std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

class Measured : public ::testing::Test {
  protected:
    void SetUp() override {
        model.setCurves(
            {{&test::dataElement(26), 0x800000, "Fe"}, {&test::dataElement(34), 0x008000, "Se"}});
    }
    // Se K of the data files, keV (Se's edges, highest first).
    double seK() const { return elementEdges(test::dataElement(34)).front().keV; }
    CurvesModel model;
    MeasuredEdges edges{model};
};

TEST_F(Measured, BroadensByDefaultAndTheSwitchGivesTheFreeAtomBack) {
    EXPECT_TRUE(edges.broadened());
    BroadenedCurves direct(test::dataElement(34));
    EXPECT_EQ(model.readout(seK()).values[1].fp, direct.at(seK()).real());
    const Edge k{"K", seK()};
    model.setCurrent(1);
    EXPECT_EQ(model.description(k).rfind("broadened: core hole Γ", 0), 0u) << model.description(k);

    edges.setBroadened(false);
    auto se = copyForComputation(test::dataElement(34));
    FPCalc(*se, seK() + 0.001);
    EXPECT_EQ(model.readout(seK() + 0.001).values[1].fp, se->FP);
    EXPECT_EQ(model.description(k), "free atom");
}

TEST_F(Measured, TakesABandwidthOrSaysWhyNot) {
    model.setCurrent(1);
    const Edge k{"K", seK()};
    EXPECT_FALSE(edges.setBandwidth("2 eV"));
    EXPECT_NE(model.description(k).find("bandwidth 2.00 eV"), std::string::npos);
    const auto msg = edges.setBandwidth("wide");
    ASSERT_TRUE(msg);
    EXPECT_NE(msg->find("wide"), std::string::npos) << *msg;
    EXPECT_EQ(edges.bandwidth().kind, Bandwidth::Kind::absolute);
    EXPECT_FALSE(edges.setBandwidth("none"));
    EXPECT_NE(model.description(k).find("no bandwidth"), std::string::npos);
}

TEST_F(Measured, AScanOfTheCurrentElementGivesItsPlanAndReadout) {
    model.setCurrent(1);
    edges.openScan(fixture("se-znse.xdi"));
    ASSERT_TRUE(edges.scan().result()) << edges.scan().error();
    EXPECT_FALSE(edges.scanPlan({"L3", 1.4}));
    const auto p = edges.scanPlan({"K", seK()});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->peak.fpp, edges.scan().result()->peak.fpp);
    EXPECT_EQ(edges.readout(p->peak.keV).values.back().symbol, "Se scan");
    model.setCurrent(0);
    EXPECT_FALSE(edges.scanPlan({"K", seK()})) << "Fe is current";

    // The fields show the fit's default regions; typed ones are used, bad ones refused.
    const ScanRegionTexts shown = edges.regionTexts();
    EXPECT_EQ(shown.preTo, "12642.8");  // 15 eV below the edge, as the core sets it
    ScanRegionTexts typed = shown;
    typed.postFrom = "12720";
    EXPECT_FALSE(edges.setRegions(typed));
    EXPECT_EQ(edges.scan().result()->fit.postEdge.fromEv, 12720);
    typed.postFrom = "x";
    EXPECT_TRUE(edges.setRegions(typed));
    EXPECT_EQ(edges.scan().result()->fit.postEdge.fromEv, 12720);
    edges.resetRegions();
    EXPECT_EQ(edges.regionTexts().postFrom, shown.postFrom);

    // The planning panel's remote is the scan's too, through a new scan and reset regions.
    const double remote150 = edges.scan().result()->remote.energyEv;
    edges.setRemoteOffset(0.1);
    EXPECT_DOUBLE_EQ(edges.scan().result()->remote.energyEv, remote150 - 50);
    edges.resetRegions();
    edges.openScan(fixture("se-znse.xdi"));
    EXPECT_DOUBLE_EQ(edges.scan().result()->remote.energyEv, remote150 - 50);
    model.setCurrent(1);
    const auto moved = edges.scanPlan({"K", seK()});
    ASSERT_TRUE(moved);
    EXPECT_DOUBLE_EQ(moved->remote.keV * 1000, remote150 - 50);
    edges.setRemoteOffset(0.15);

    // The bandwidth is the scan's too.
    EXPECT_FALSE(edges.setBandwidth("3 eV"));
    EXPECT_NE(edges.scan().result()->method.find("bandwidth 3 eV"), std::string::npos)
        << edges.scan().result()->method;
}

TEST_F(Measured, AScanWhoseCurveGoesIsNoLongerShown) {
    edges.openScan(fixture("se-elemental.xdi"));
    ASSERT_TRUE(edges.scan().result());
    model.setCurves({{&test::dataElement(26), 0x800000, "Fe"}});
    edges.curvesChanged();
    EXPECT_FALSE(edges.scan().result());
    EXPECT_NE(edges.scan().error().find("not among the curves"), std::string::npos);
    // Back again, the scan is analysed again.
    model.setCurves({{&test::dataElement(34), 0x008000, "Se"}});
    edges.curvesChanged();
    EXPECT_TRUE(edges.scan().result());
    // Transmission is what the file holds: asked for fluorescence it says so.
    edges.setSignal(ScanReadOptions::Prefer::fluorescence);
    ASSERT_TRUE(edges.scan().result());
    EXPECT_EQ(edges.scan().result()->kind, SignalKind::transmission);
    EXPECT_EQ(edges.scan().result()->warnings.back(),
              "no fluorescence columns: the transmission is taken");
    edges.closeScan();
    EXPECT_FALSE(edges.scan().isOpen());
    EXPECT_FALSE(edges.scanPlan({"K", seK()}));
}

}  // namespace
}  // namespace zarvel
