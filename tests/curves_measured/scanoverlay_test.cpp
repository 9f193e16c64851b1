// The Curves window's scan: which curve it belongs to, its analysis, values and plan, and the
// regions as typed.
#include "curves/measured/scanoverlay.h"

#include <gtest/gtest.h>

#include "common/namedrow.h"
#include "common/tempdir.h"
#include "curves/elements.h"

namespace zarvel {
namespace {

// The macro is wrapped in std::string first because a string literal and a const char* cannot be
// joined with +.
std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

// GoogleTest builds a new model and overlay for each test. The order of the curves matters: Fe is
// index 0 and Se index 1, which the expected values of curveIndex rely on.
class Overlay : public ::testing::Test {
  protected:
    void SetUp() override {
        model.setCurves(
            {{&test::dataElement(26), 0x800000, "Fe"}, {&test::dataElement(34), 0x008000, "Se"}});
    }
    CurvesModel model;
    ScanOverlay o;
};

// The third argument of open is only a fallback: here "Fe" loses to the Se named in the file,
// while the file of bare columns takes it.
TEST_F(Overlay, IsOfTheElementItNamesOrTheCurrentOne) {
    o.open(fixture("se-znse.xdi"), {}, "Fe");
    EXPECT_EQ(o.fileName(), "se-znse.xdi");
    EXPECT_EQ(o.symbol(), "Se");
    EXPECT_EQ(o.curveIndex(model), 1);

    // A file of columns names no element: it is of the curve current when it was opened.
    test::TempDir dir;
    std::string text;
    // Forty rows 3 eV apart, 12600 to 12717 eV, with the signal stepping from 1.0 to 2.0 at row
    // 20, which is 12660 eV.
    for (int i = 0; i < 40; ++i)
        text += std::to_string(12600 + 3 * i) + " " + std::to_string(i < 20 ? 1.0 : 2.0) + "\n";
    o.open(dir.write("plain.dat", text), {}, "Fe");
    EXPECT_EQ(o.symbol(), "Fe");
    EXPECT_EQ(o.curveIndex(model), 0);
    o.close();
    EXPECT_FALSE(o.isOpen());
    EXPECT_EQ(o.curveIndex(model), -1);
}

TEST_F(Overlay, AFileThatCannotBeReadLeavesTheScanBefore) {
    o.open(fixture("se-elemental.xdi"), {}, "");
    test::TempDir dir;
    // The second row's "x" is no number. The file name and symbol checked next hold only if open
    // changes nothing before the whole read has succeeded.
    EXPECT_THROW(o.open(dir.write("bad.dat", "12600 1\n12601 x\n"), {}, "Fe"), ScanError);
    EXPECT_EQ(o.fileName(), "se-elemental.xdi");
    EXPECT_EQ(o.symbol(), "Se");
}

TEST_F(Overlay, AnalysedItGivesItsValuesBetweenPointsItsPlanAndItsReadout) {
    o.open(fixture("se-znse.xdi"), {}, "");
    o.analyseIn(model, {});
    ASSERT_TRUE(o.result()) << o.error();
    const ScanResult& r = *o.result();
    const ScanValue& a = r.curve[100];
    const ScanValue& b = r.curve[101];
    // Scan points are in eV but valueAt takes keV, hence the division by 1000.
    const auto at = o.valueAt(a.energyEv / 1000);
    ASSERT_TRUE(at);
    EXPECT_DOUBLE_EQ(at->fp, a.fp);
    // Dividing by 2000 takes the mean and converts to keV at once: 12650 and 12652 eV would give
    // 12.651 keV. The values there are interpolated linearly.
    const auto mid = o.valueAt((a.energyEv + b.energyEv) / 2000);
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->fpp, (a.fpp + b.fpp) / 2, 1e-9);
    EXPECT_NEAR(mid->fppFree, (a.fppFree + b.fppFree) / 2, 1e-9);
    // 1 eV beyond either end there is no value: the scan is not extrapolated.
    EXPECT_FALSE(o.valueAt(r.curve.front().energyEv / 1000 - 0.001));
    EXPECT_FALSE(o.valueAt(r.curve.back().energyEv / 1000 + 0.001));

    // The model's readout already holds Fe and Se, so the scan's values are appended as the third
    // entry.
    Readout readout = model.readout(a.energyEv / 1000);
    o.addToReadout(readout);
    ASSERT_EQ(readout.values.size(), 3u);
    EXPECT_EQ(readout.values[2].symbol, "Se scan");
    EXPECT_DOUBLE_EQ(readout.values[2].fpp, a.fpp);

    // Both the element and the edge label must match the scan for it to give a plan.
    EXPECT_FALSE(o.planFor("Fe", "K"));
    EXPECT_FALSE(o.planFor("Se", "L3"));
    const auto p = o.planFor("Se", "K");
    ASSERT_TRUE(p);
    // Energies pass from eV to keV and back, so they are compared within rounding; f′ and f″ are
    // handed over unconverted and must be equal exactly.
    EXPECT_DOUBLE_EQ(p->edge.keV * 1000, r.edgeEv);
    EXPECT_DOUBLE_EQ(p->peak.keV * 1000, r.peak.energyEv);
    EXPECT_EQ(p->peak.fpp, r.peak.fpp);
    EXPECT_EQ(p->inflection.fp, r.inflection.fp);
    EXPECT_EQ(p->remote.fp, r.remote.fp);
}

TEST_F(Overlay, AnAnalysisThatCannotBeDoneSaysWhy) {
    o.open(fixture("se-znse.xdi"), {}, "");
    ScanOptions bad;
    // 100 to 200 eV is far below the Se K edge near 12658 eV, so no baseline can be fitted there.
    bad.preEdge = EvRange{100, 200};
    o.analyseIn(model, bad);
    EXPECT_FALSE(o.result());
    EXPECT_NE(o.error().find("pre-edge region"), std::string::npos) << o.error();
    // The scan stays open while its curve goes. Analysing again with default options must replace
    // the earlier pre-edge message by the one about the missing element.
    model.setCurves({{&test::dataElement(26), 0x800000, "Fe"}});
    o.analyseIn(model, {});
    EXPECT_FALSE(o.result());
    EXPECT_EQ(o.error(),
              "se-znse.xdi is a scan of Se, which is not among the curves: add Se in the main "
              "window");
}

struct RegionRow {
    const char* name;
    // In the order of the fields: pre-edge ends, post-edge ends, smoothing width, all in eV as
    // typed.
    ScanRegionTexts texts;
    const char* error;  ///< nullptr: accepted
};

class Regions : public ::testing::TestWithParam<RegionRow> {};

// Checks acceptance and the exact message only; the parsed numbers are checked in
// TheTypedValuesAreTheOptions.
TEST_P(Regions, AreReadOrRefused) {
    const auto got = parseScanRegions(GetParam().texts, {});
    if (GetParam().error) {
        ASSERT_TRUE(std::holds_alternative<std::string>(got));
        EXPECT_EQ(std::get<std::string>(got), GetParam().error);
    } else {
        // The streamed std::get runs only when the assertion fails, when the variant does hold the
        // message; on success it would throw.
        ASSERT_TRUE(std::holds_alternative<ScanOptions>(got)) << std::get<std::string>(got);
    }
}

// Each row's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Typed, Regions,
    ::testing::Values(
        RegionRow{"AllEmptyIsTheDefault", {}, nullptr},
        RegionRow{"Both", {"12500", "12640", "12700,5", "12830", "1.5"}, nullptr},
        RegionRow{"EitherOrder", {"12640", "12500", "", "", ""}, nullptr},
        RegionRow{"NotANumber", {"12500", "abc", "", "", ""}, "pre-edge \"abc\" is not a number"},
        RegionRow{"OneEnd", {"", "", "12700", "", ""}, "the post-edge region needs both its ends"},
        RegionRow{"Empty", {"12500", "12500", "", "", ""}, "the pre-edge region is empty"},
        RegionRow{"Crossed",
                  {"12500", "12700", "12600", "12800", ""},
                  "the pre-edge region must lie below the post-edge region"},
        RegionRow{
            "NegativeSmoothing", {"", "", "", "", "-1"}, "the smoothing width cannot be negative"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Regions, TheTypedValuesAreTheOptions) {
    ScanOptions base;
    base.remoteEv = 13000;
    // The pre-edge ends are typed high first and come back sorted, and "12700,5" reads as 12700.5.
    // The remote is not among the typed fields, so it must be carried over from base.
    const auto got = parseScanRegions({"12640", "12500", "12700,5", "12830", "1.5"}, base);
    const auto& o = std::get<ScanOptions>(got);
    ASSERT_TRUE(o.preEdge && o.postEdge);
    EXPECT_EQ(o.preEdge->fromEv, 12500);
    EXPECT_EQ(o.preEdge->toEv, 12640);
    EXPECT_EQ(o.postEdge->fromEv, 12700.5);
    EXPECT_EQ(o.smoothingEv, 1.5);
    EXPECT_EQ(o.remoteEv, 13000);
}

}  // namespace
}  // namespace zarvel
