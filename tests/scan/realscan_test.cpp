// Measured scans (tests/data/scans, public domain): read and analysed, with plausible results.
#include <gtest/gtest.h>

#include "common/namedrow.h"
#include "curves/elements.h"
#include "scan/analysis.h"

namespace zarvel {
namespace {

std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

struct RealScan {
    const char* name;
    const char* file;
};

class MeasuredSeScan : public ::testing::TestWithParam<RealScan> {};

// Reduced selenium (elemental Se, ZnSe) has the moderate white line of SeMet: its peak f″
// lies in 4–8 e and its inflection f′ in −6 to −12 e, as for SeMet crystals.
TEST_P(MeasuredSeScan, PlausibleLikeSeMet) {
    const Scan s = readScanFile(fixture(GetParam().file));
    EXPECT_EQ(s.kind, SignalKind::transmission);
    const ScanResult r = analyseScan(s, test::dataElement(34));
    EXPECT_EQ(r.edge, "K");
    EXPECT_GE(r.peak.fpp, 4) << r.peak.energyEv;
    EXPECT_LE(r.peak.fpp, 8) << r.peak.energyEv;
    EXPECT_GE(r.inflection.fp, -12) << r.inflection.energyEv;
    EXPECT_LE(r.inflection.fp, -6) << r.inflection.energyEv;
    EXPECT_GT(r.peak.energyEv, r.inflection.energyEv);
    EXPECT_LT(r.peak.energyEv - r.inflection.energyEv, 10);
    EXPECT_LT(r.fit.rmsResidualE, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MeasuredSeScan,
                         ::testing::Values(RealScan{"Se0", "se-elemental.xdi"},
                                           RealScan{"ZnSe", "se-znse.xdi"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copper foil: a metal's edge without a white line. Its inflection lies at the tabulated
// K edge (within the monochromator's calibration, 3 eV) with f′ near the broadened free
// atom's (−8.2 e there); its first EXAFS maximum, 20–30 eV above, is the f″ peak, within 15 %
// of the free atom's 3.7 e beyond the edge.
TEST(MeasuredCuFoil, AMetalEdgeWithoutAWhiteLine) {
    const Scan s = readScanFile(fixture("cu-foil.xdi"));
    EXPECT_EQ(s.kind, SignalKind::transmission);
    EXPECT_EQ(s.element, "Cu");
    const ScanResult r = analyseScan(s, test::dataElement(29));
    ASSERT_EQ(r.edge, "K");
    const double edgeEv = r.edgeEv;  // the data's K edge, 8.979 keV
    EXPECT_NEAR(edgeEv, 8979, 1);
    EXPECT_NEAR(r.inflection.energyEv, edgeEv, 3);
    EXPECT_GE(r.inflection.fp, -10);
    EXPECT_LE(r.inflection.fp, -6);
    EXPECT_GT(r.peak.energyEv - edgeEv, 10);
    EXPECT_LT(r.peak.energyEv - edgeEv, 40);
    EXPECT_NEAR(r.peak.fpp, r.peak.fppFree, 0.15 * r.peak.fppFree);
    EXPECT_LT(r.fit.rmsResidualE, 0.3);
    EXPECT_TRUE(r.warnings.empty());
}

}  // namespace
}  // namespace zarvel
