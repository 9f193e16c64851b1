// The analysis on synthetic Se scans whose answer is known independently, and its refusals.
#include "scan/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "element/messagenumbers.h"
#include "synthetic.h"

namespace zarvel {
namespace {

using test::WhiteLine;

// A scan of the free atom itself gives back the broadened free-atom curves.
TEST(ScanAnalysis, FreeAtomScanReturnsTheFreeAtom) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const ScanResult r = analyseScan(test::syntheticScan(c, {}, 0), se);
    EXPECT_EQ(r.edge, "K");
    double worst = 0;
    for (const ScanValue& v : r.curve) {
        worst = std::max({worst, std::fabs(v.fp - v.fpFree), std::fabs(v.fpp - v.fppFree)});
    }
    EXPECT_LT(worst, 0.05);
    EXPECT_NEAR(r.fit.scale, 1.3e4, 1.3e4 * 1e-3);
    EXPECT_NEAR(r.fit.slope, 15, 0.1);
    EXPECT_LT(r.fit.rmsResidualE, 1e-3);
    EXPECT_TRUE(r.warnings.empty());
}

// A white line of area 12 e·eV and half width 2 eV, 2 eV above the edge, with Poisson noise
// at 1e5 counts (fixed seed): the peak and the inflection of the true curves (the broadened
// free atom plus the line and its analytic transform, found on a 0.02 eV grid) are recovered
// within 0.3 eV, f″ at the peak and f′ at the inflection within 0.3 e.
TEST(ScanAnalysis, WhiteLineWithNoiseIsRecovered) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const WhiteLine line{12, 2, e0 + 2};
    for (unsigned seed : {1u, 2u, 3u}) {
        const ScanResult r = analyseScan(test::syntheticScan(c, line, seed), se);
        double peakE = 0, peak = -1e9, inflE = 0, infl = 1e9;
        for (double x = e0 - 20; x <= e0 + 30; x += 0.02) {
            const Dispersion f = c.at(x / 1000);
            const double fpp = f.imag() + line.fpp(x), fp = f.real() + line.fp(x);
            if (fpp > peak) peak = fpp, peakE = x;
            if (fp < infl) infl = fp, inflE = x;
        }
        EXPECT_NEAR(r.peak.energyEv, peakE, 0.3) << "seed " << seed;
        EXPECT_NEAR(r.peak.fpp, peak, 0.3) << "seed " << seed;
        EXPECT_NEAR(r.inflection.energyEv, inflE, 0.3) << "seed " << seed;
        EXPECT_NEAR(r.inflection.fp, infl, 0.3) << "seed " << seed;
        // Far above, 150 eV above the scan's own inflection, the remote is the free atom's
        // plus the line's tail.
        const double remote = r.inflection.energyEv + 150;
        EXPECT_NEAR(r.remote.energyEv, remote, 0.006);
        EXPECT_NEAR(r.remote.fp, c.at(remote / 1000).real() + line.fp(remote), 0.1);
    }
}

TEST(ScanAnalysis, RegionsAndRemoteAreTheUsers) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    ScanOptions o;
    o.preEdge = EvRange{e0 - 100, e0 - 40};
    o.postEdge = EvRange{e0 + 60, e0 + 200};
    o.remoteEv = e0 + 100;
    o.smoothingEv = 2;
    const ScanResult r = analyseScan(test::syntheticScan(c, {12, 2, e0 + 2}, 7), se, o);
    EXPECT_DOUBLE_EQ(r.fit.preEdge.toEv, e0 - 40);
    EXPECT_DOUBLE_EQ(r.fit.postEdge.fromEv, e0 + 60);
    EXPECT_DOUBLE_EQ(r.remote.energyEv, e0 + 100);
    EXPECT_NE(r.method.find("Savitzky-Golay smoothing 2.0 eV"), std::string::npos);
}

// Cut a synthetic scan to [from, to] eV relative to the edge.
Scan cut(const Scan& s, double e0, double from, double to) {
    std::vector<double> e, y;
    for (std::size_t i = 0; i < s.energyEv.size(); ++i)
        if (s.energyEv[i] >= e0 + from && s.energyEv[i] <= e0 + to)
            e.push_back(s.energyEv[i]), y.push_back(s.signal[i]);
    return scanFromArrays(e, y, s.kind, "cut");
}

TEST(ScanAnalysis, ShortScansAreRefusedOrWarned) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const Scan full = test::syntheticScan(c, {}, 0);
    // No pre-edge: refused, the default region (the scan's start to 15 eV below the edge,
    // here reversed) printed low to high, and the option that sets it named.
    try {
        analyseScan(cut(full, e0, -12, 200), se);
        FAIL();
    } catch (const ScanError& e) {
        const std::string want = "0 points in the pre-edge region " + messageFixed(e0 - 15, 1) +
                                 "-" + messageFixed(e0 - 12, 1) +
                                 " eV (at least 3 needed; --pre-edge FROM:TO sets it)";
        EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
    }
    // 10 eV beyond the edge region: normalised, with a warning.
    const ScanResult r = analyseScan(cut(full, e0, -100, 45), se);
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_EQ(r.warnings[0].rfind("short post-edge region: 10.0 eV of data", 0), 0u)
        << r.warnings[0];
    // Below the edge only: the scan crosses no edge.
    try {
        analyseScan(cut(full, e0, -150, -20), se);
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_NE(std::string(e.what()).find("crosses no edge of Se"), std::string::npos);
    }
    ScanOptions l3;
    l3.edge = "L3";
    EXPECT_THROW(analyseScan(full, se, l3), ScanError);
    // An edge is named in any case.
    ScanOptions k;
    k.edge = "k";
    EXPECT_EQ(analyseScan(full, se, k).edge, "K");
}

// Choices that cannot be met are refused before the analysis, in the words every front end
// shows.
TEST(ScanAnalysis, ChoicesAreCheckedByOneRule) {
    struct Row {
        const char* name;
        void (*set)(ScanOptions&);
        const char* message;  ///< empty: accepted
    };
    const Row rows[] = {
        {"Defaults", [](ScanOptions&) {}, ""},
        {"Regions",
         [](ScanOptions& o) {
             o.preEdge = EvRange{12500, 12640};
             o.postEdge = EvRange{12700, 12830};
         },
         ""},
        {"EmptyRegion",
         [](ScanOptions& o) {
             o.preEdge = {12500, 12500};
         },
         "the pre-edge region is empty"},
        {"ReversedRegion",
         [](ScanOptions& o) {
             o.postEdge = {12800, 12700};
         },
         "the post-edge region is empty"},
        {"Crossed",
         [](ScanOptions& o) {
             o.preEdge = EvRange{12500, 12700};
             o.postEdge = EvRange{12650, 12800};
         },
         "the pre-edge region must lie below the post-edge region"},
        {"InfiniteEnd",
         [](ScanOptions& o) {
             o.postEdge = {12700, INFINITY};
         },
         "the post-edge region must have finite ends"},
        {"NegativeSmoothing", [](ScanOptions& o) { o.smoothingEv = -1; },
         "the smoothing width cannot be negative"},
        {"NaNSmoothing", [](ScanOptions& o) { o.smoothingEv = NAN; },
         "the smoothing width must be finite"},
        {"RemoteAtZero", [](ScanOptions& o) { o.remoteEv = 0; },
         "the remote energy must be positive"},
    };
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const Scan full = test::syntheticScan(c, {}, 0);
    for (const Row& row : rows) {
        ScanOptions o;
        row.set(o);
        EXPECT_EQ(scanOptionsRefusal(o), row.message) << row.name;
        if (*row.message) {
            try {
                analyseScan(full, se, o);
                ADD_FAILURE() << row.name;
            } catch (const ScanError& e) {
                EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << row.name;
            }
        }
    }
}

TEST(ScanAnalysis, FallingSignalIsRefused) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    Scan s = test::syntheticScan(c, {}, 0);
    for (double& v : s.signal) v = 1e6 - v;  // I_t where ln(I0/It) was meant
    EXPECT_THROW(analyseScan(s, se), ScanError);
}

// The scan: 12500 to 12890 eV in 10 eV steps, a step of the signal from 0.2 to 1.2
// at the Se K edge, and `spikes` (index, value) put in.
Scan stepScan(const std::vector<std::pair<std::size_t, double>>& spikes = {}) {
    std::vector<double> e, y;
    for (int x = 12500; x < 12900; x += 10) {
        e.push_back(x);
        y.push_back(x < 12658 ? 0.2 : 1.2);
    }
    for (const auto& [i, v] : spikes) y[i] = v;
    return scanFromArrays(e, y, SignalKind::fluorescence, "step");
}

bool plausible(const ScanValue& v, int z) {
    return std::isfinite(v.fp) && std::isfinite(v.fpp) && std::fabs(v.fp) <= z &&
           std::fabs(v.fpp) <= z;
}

struct Spike {
    const char* name;
    double value;
};

void PrintTo(const Spike& s, std::ostream* os) {
    *os << s.name;
}

class IsolatedSpike : public ::testing::TestWithParam<Spike> {};

// One point far off its neighbours (12660 eV, point 17) is left out with a warning naming it:
// the result is that of the scan without it, finite and plausible.
TEST_P(IsolatedSpike, IsLeftOutWithAWarning) {
    const TElement& se = test::dataElement(34);
    const ScanResult r = analyseScan(stepScan({{16, GetParam().value}}), se);
    Scan without = stepScan();
    without.energyEv.erase(without.energyEv.begin() + 16);
    without.signal.erase(without.signal.begin() + 16);
    const ScanResult want = analyseScan(without, se);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0].rfind("point 17: the signal ", 0), 0u) << r.warnings[0];
    EXPECT_NE(r.warnings[0].find("left out"), std::string::npos);
    ASSERT_EQ(r.curve.size(), want.curve.size());
    for (std::size_t i = 0; i < r.curve.size(); ++i) {
        EXPECT_EQ(r.curve[i].fp, want.curve[i].fp);
        EXPECT_EQ(r.curve[i].fpp, want.curve[i].fpp);
    }
    for (const ScanValue& v : {r.peak, r.inflection, r.remote}) EXPECT_TRUE(plausible(v, 34));
}

INSTANTIATE_TEST_SUITE_P(Rows, IsolatedSpike,
                         ::testing::Values(Spike{"Huge", 1e308}, Spike{"Ten", 12},
                                           Spike{"Large", 1e20}, Spike{"Dropout", -50}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same through the file of the issue, whose warning names the file's line.
TEST(ScanAnalysis, SpikeOfAFileIsNamedByItsLine) {
    const TElement& se = test::dataElement(34);
    const ScanResult r =
        analyseScan(readScanFile(ZARVEL_TEST_DATA_DIR "/scans/hostile/spike.dat"), se);
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_EQ(r.warnings[0],
              "line 18: the signal 1e+308 stands alone, more than 4 times the edge's jump (1) "
              "from both neighbours: left out");
    for (const ScanValue& v : r.curve) EXPECT_TRUE(plausible(v, 34)) << v.energyEv;
}

struct Refused {
    const char* name;
    Scan scan;
    const char* message;  // the start of what()
};

void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class RefusedScan : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedScan, OneLineNamingTheReason) {
    try {
        analyseScan(GetParam().scan, test::dataElement(34));
        FAIL() << "accepted";
    } catch (const ScanError& e) {
        const std::string what = e.what();
        EXPECT_EQ(what.rfind(GetParam().message, 0), 0u) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos);
    }
}

// 400 points in 1 eV steps, 13 of them (fewer than a tenth) spikes.
Scan manySpikes() {
    std::vector<double> e, y;
    for (int i = 0; i < 400; ++i) {
        e.push_back(12500 + i);
        y.push_back(i % 30 == 1 ? 50 : e.back() < 12658 ? 0.2 : 1.2);
    }
    return scanFromArrays(e, y, SignalKind::fluorescence, "step");
}

Scan wideScan() {
    std::vector<double> e, y;
    for (int x = 8000; x < 12900; x += 100) {
        e.push_back(x);
        y.push_back(x < 12658 ? 0.2 : 1.2);
    }
    return scanFromArrays(e, y, SignalKind::fluorescence, "wide");
}

Scan withPoint(Scan s, std::size_t i, double energy, double signal) {
    s.energyEv[i] = energy;
    s.signal[i] = signal;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedScan,
    ::testing::Values(
        // Two neighbours far off are no isolated spike: the result is implausible.
        Refused{"DoubleSpike", stepScan({{16, 60}, {17, 60}}), "step: the analysis gives f' = "},
        Refused{"ManySpikes", manySpikes(),
                "step: 14 isolated spikes in the signal (point 2, point 32, point 62, ...), more "
                "than 10"},
        Refused{"BeyondThirtyPercent", wideScan(),
                "wide: the scan (8000.0-12800.0 eV) reaches beyond 30 % of the Se K edge at "
                "12657.8 eV (8860.5-16455.1 eV)"},
        Refused{"NotFinite", withPoint(stepScan(), 3, 12530, NAN), "step: point 4: not a finite"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long analysis asks ScanOptions::interrupted now and then, and ends when it says so.
TEST(ScanAnalysis, InterruptedEndsTheAnalysis) {
    std::vector<double> e, y;
    for (int i = 0; i < 20000; ++i) {
        e.push_back(12500 + 0.02 * i);
        y.push_back(e.back() < 12658 ? 0.2 : 1.2);
    }
    const Scan scan = scanFromArrays(e, y, SignalKind::fluorescence);
    int asked = 0;
    ScanOptions options;
    options.interrupted = [&asked] { return ++asked == 3; };
    EXPECT_THROW(analyseScan(scan, test::dataElement(34), options), ScanInterrupted);
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

using test::WhiteLine;

// Smoothing acts at every width it takes: on even steps of 1.2 and 2 eV a width whose windows
// hold fewer than four points is refused, naming the smallest that acts (twice the distance to
// the third neighbour: 4.8 and 8 eV); that one changes f″ at the peak. Before, widths up to
// some four steps passed and did nothing.
struct SmoothingRow {
    const char* name;
    double step, width;
    const char* smallest;  // named in the refusal
};

void PrintTo(const SmoothingRow& row, std::ostream* os) {
    *os << row.name;
}

class Smoothing : public ::testing::TestWithParam<SmoothingRow> {};

TEST_P(Smoothing, ActsOrNamesTheSmallestWidth) {
    const SmoothingRow& row = GetParam();
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const Scan scan = test::syntheticScan(c, {12, 2, e0 + 2}, 7, test::evenEnergies(e0, row.step));
    ScanOptions o;
    o.smoothingEv = row.width;
    try {
        analyseScan(scan, se, o);
        FAIL() << "width " << row.width << " taken";
    } catch (const ScanError& e) {
        EXPECT_NE(std::string(e.what()).find("the smallest that acts there is " +
                                             std::string(row.smallest) + " eV"),
                  std::string::npos)
            << e.what();
    }
    o.smoothingEv = std::stod(row.smallest);
    const ScanResult smoothed = analyseScan(scan, se, o);
    const ScanResult plain = analyseScan(scan, se);
    EXPECT_GT(std::fabs(smoothed.peak.fpp - plain.peak.fpp), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rows, Smoothing,
                         ::testing::Values(SmoothingRow{"Steps1p2Width2", 1.2, 2, "4.8"},
                                           SmoothingRow{"Steps1p2Width4", 1.2, 4, "4.8"},
                                           SmoothingRow{"Steps2Width5", 2, 5, "8"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Peak and inflection lie on the curve whose f′ and f″ they give (f″ linear between the
// points): on 2 eV steps the peak is within a step of the measured maximum, its f″ no higher
// than the curve's there, and the inflection within a step of the smallest f′. Before, a
// parabola put the peak's f″ 0.15 e above both measured values.
TEST(ScanAnalysis, EnergiesLieOnTheCurveTheyAreReadFrom) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    for (unsigned seed : {3u, 4u, 5u}) {
        const ScanResult r = analyseScan(
            test::syntheticScan(c, {12, 2, e0 + 2}, seed, test::evenEnergies(e0, 2)), se);
        std::size_t top = 0, low = 0;
        for (std::size_t i = 0; i < r.curve.size(); ++i) {
            if (r.curve[i].fpp > r.curve[top].fpp) top = i;
            if (r.curve[i].fp < r.curve[low].fp) low = i;
        }
        EXPECT_LT(std::fabs(r.peak.energyEv - r.curve[top].energyEv), 2) << seed;
        // f″ of the free atom changes by some 0.01 e within a step; the measured part is linear.
        EXPECT_LE(r.peak.fpp, r.curve[top].fpp + 0.02) << seed;
        EXPECT_GE(r.peak.fpp, r.curve[top].fpp) << seed;
        EXPECT_LT(std::fabs(r.inflection.energyEv - r.curve[low].energyEv), 2) << seed;
        EXPECT_LE(r.inflection.fp, r.curve[low].fp) << seed;
        // Energies the analysis chooses are on a 0.01 eV grid, or a scan's own.
        for (double energy : {r.peak.energyEv, r.inflection.energyEv, r.remote.energyEv})
            EXPECT_NEAR(energy * 100, std::round(energy * 100), 1e-6) << energy;
    }
}

// A scan measured downwards, or out of order, is analysed as the same scan ascending, with a
// warning; before, it was refused.
TEST(ScanAnalysis, DownwardScanIsTheAscendingOne) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const Scan up = test::syntheticScan(c, {12, 2, e0 + 2}, 2);
    Scan down = up;
    std::reverse(down.energyEv.begin(), down.energyEv.end());
    std::reverse(down.signal.begin(), down.signal.end());
    const ScanResult a = analyseScan(up, se), b = analyseScan(down, se);
    EXPECT_EQ(a.peak.energyEv, b.peak.energyEv);
    EXPECT_EQ(a.inflection.fp, b.inflection.fp);
    ASSERT_EQ(b.warnings.size(), a.warnings.size() + 1);
    EXPECT_EQ(b.warnings[0].rfind("the scan runs downwards", 0), 0u) << b.warnings[0];
}

// The remote outside the scan is warned of once, and marked as the remote's.
TEST(ScanAnalysis, RemoteWarningIsTheRemotes) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    ScanOptions o;
    o.remoteEv = e0 + 500;
    const ScanResult r = analyseScan(test::syntheticScan(c, {}, 0), se, o);
    ASSERT_TRUE(r.remoteWarning.has_value());
    EXPECT_EQ(r.warnings.at(*r.remoteWarning).rfind("the remote at ", 0), 0u);
    EXPECT_EQ(r.warnings.size(), 1u);
    EXPECT_FALSE(analyseScan(test::syntheticScan(c, {}, 0), se).remoteWarning.has_value());
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

using test::WhiteLine;

// Calibration: a monochromator that reads 3 eV high moves a foil (the free atom) and the
// sample alike; the foil's shift, applied to the sample, gives back the sample's energies.
TEST(ScanAnalysis, ReferenceFoilCalibratesTheEnergies) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const WhiteLine line{12, 2, e0 + 2};
    auto offset = [](Scan s) {
        for (double& x : s.energyEv) x += 3;
        return s;
    };
    const ScanResult truth = analyseScan(test::syntheticScan(c, line, 4), se);
    const ScanResult foil = analyseScan(offset(test::syntheticScan(c, {}, 5)), se);
    const double shift = calibrationShift(foil);
    // The broadened free atom's inflection lies within some 0.2 eV of the tabulated edge.
    EXPECT_NEAR(shift, -3, 0.3);
    ScanOptions o;
    o.edgeShiftEv = shift;
    const ScanResult r = analyseScan(offset(test::syntheticScan(c, line, 4)), se, o);
    EXPECT_EQ(r.edgeShiftEv, shift);
    EXPECT_NEAR(r.inflection.energyEv, truth.inflection.energyEv, 0.3);
    EXPECT_NEAR(r.peak.energyEv, truth.peak.energyEv, 0.3);
    EXPECT_NEAR(r.peak.fpp, truth.peak.fpp, 0.1);
    EXPECT_NE(r.method.find("energies calibrated by -"), std::string::npos) << r.method;
    o.edgeShiftEv = 1000;
    EXPECT_EQ(scanOptionsRefusal(o), "the edge shift must be within +-100 eV");
}

}  // namespace
}  // namespace zarvel
