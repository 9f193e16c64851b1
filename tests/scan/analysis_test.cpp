// The analysis on synthetic Se scans whose answer is known independently, and its refusals.
#include "scan/analysis.h"

#include <gtest/gtest.h>

#include <cmath>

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
        // Far above, the remote is the free atom's plus the line's tail.
        EXPECT_NEAR(r.remote.energyEv, e0 + 150, 1e-9);
        EXPECT_NEAR(r.remote.fp, c.at((e0 + 150) / 1000).real() + line.fp(e0 + 150), 0.1);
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
    // No pre-edge: refused.
    EXPECT_THROW(analyseScan(cut(full, e0, -12, 200), se), ScanError);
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

}  // namespace
}  // namespace zarvel
