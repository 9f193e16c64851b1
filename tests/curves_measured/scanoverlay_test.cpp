// The Curves window's scan: which curve it belongs to, its analysis, values and plan.
#include "curves/measured/scanoverlay.h"

#include <gtest/gtest.h>

#include "common/tempdir.h"
#include "curves/elements.h"

namespace zarvel {
namespace {

std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

TEST(ScanOverlay, BelongsToTheCurveItNamesOrTheCurrentOne) {
    ScanOverlay o;
    EXPECT_EQ(o.curveFor({"Se"}, 0), -1) << "no scan yet";
    o.open(fixture("se-znse.xdi"));
    EXPECT_EQ(o.fileName(), "se-znse.xdi");
    EXPECT_EQ(o.curveFor({"Fe", "Se"}, 0), 1);
    EXPECT_EQ(o.curveFor({"Fe", "Au"}, 0), -1) << "the file is of Se";
    EXPECT_EQ(o.curveFor({}, -1), -1);

    // A file of columns names no element: the current curve's.
    test::TempDir dir;
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::to_string(12600 + 3 * i) + " " + std::to_string(i < 20 ? 1.0 : 2.0) + "\n";
    o.open(dir.write("plain.dat", text));
    EXPECT_EQ(o.curveFor({"Fe", "Se"}, 1), 1);
    EXPECT_EQ(o.curveFor({"Fe", "Se"}, 0), 0);
}

TEST(ScanOverlay, AFileThatCannotBeReadLeavesTheScanBefore) {
    ScanOverlay o;
    o.open(fixture("se-elemental.xdi"));
    test::TempDir dir;
    EXPECT_THROW(o.open(dir.write("bad.dat", "12600 1\n12601 x\n")), ScanError);
    EXPECT_EQ(o.fileName(), "se-elemental.xdi");
    EXPECT_TRUE(o.isOpen());
}

TEST(ScanOverlay, AnalysedItGivesItsValuesBetweenPointsAndItsPlan) {
    ScanOverlay o;
    o.open(fixture("se-znse.xdi"));
    o.analyse(test::dataElement(34), {});
    ASSERT_TRUE(o.result()) << o.error();
    const ScanResult& r = *o.result();
    const ScanValue& a = r.curve[100];
    const ScanValue& b = r.curve[101];
    const auto at = o.valueAt(a.energyEv / 1000);
    ASSERT_TRUE(at);
    EXPECT_DOUBLE_EQ(at->fp, a.fp);
    const auto mid = o.valueAt((a.energyEv + b.energyEv) / 2000);
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->fpp, (a.fpp + b.fpp) / 2, 1e-9);
    EXPECT_NEAR(mid->fppFree, (a.fppFree + b.fppFree) / 2, 1e-9);
    EXPECT_FALSE(o.valueAt(r.curve.front().energyEv / 1000 - 0.001));
    EXPECT_FALSE(o.valueAt(r.curve.back().energyEv / 1000 + 0.001));

    const EdgePlan p = planOfScan(r);
    EXPECT_EQ(p.edge.label, "K");
    EXPECT_DOUBLE_EQ(p.edge.keV * 1000, r.edgeEv);
    EXPECT_DOUBLE_EQ(p.peak.keV * 1000, r.peak.energyEv);
    EXPECT_EQ(p.peak.fpp, r.peak.fpp);
    EXPECT_EQ(p.inflection.fp, r.inflection.fp);
    EXPECT_EQ(p.remote.fp, r.remote.fp);
}

TEST(ScanOverlay, AnAnalysisThatFailsSaysWhy) {
    ScanOverlay o;
    o.open(fixture("se-znse.xdi"));
    o.analyse(test::dataElement(26), {});  // Fe: the file's K edge lies outside the scan
    EXPECT_FALSE(o.result());
    EXPECT_NE(o.error().find("does not cross the Fe K edge"), std::string::npos) << o.error();
    // The user's regions are the analysis's: one with no points is refused.
    ScanOptions bad;
    bad.preEdge = EnergyRange{100, 200};
    o.analyse(test::dataElement(34), bad);
    EXPECT_FALSE(o.result());
    EXPECT_NE(o.error().find("pre-edge region"), std::string::npos) << o.error();
    o.clearAnalysis("Se is no longer among the curves");
    EXPECT_EQ(o.error(), "Se is no longer among the curves");
}

}  // namespace
}  // namespace zarvel
