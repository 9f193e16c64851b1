// f'' of the committed default set just above every edge of 1-200 keV against Elam and
// Chantler, and f' over 1-4 keV against Chantler and against the integral of the program's
// own f'' (reference tables of data/reference; the measures are those of data/nearedge.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "tables.h"

namespace zarvel {
namespace {

using test::kDataDir;
using test::medianP95;
using test::readReference;

// The offsets (relative energy) of edges.tsv: three below the edge, three checked above it,
// and a fine grid over the first 2 %.
constexpr std::array<double, 3> kChecked = {0.001, 0.003, 0.005};
constexpr double kBelowFar = -0.008, kBelowNear = -0.002, kFineTop = 0.02;

// f'' of one edge at its offsets, for us and each reference that has values.
struct EdgeCurve {
    int z = 0, shell = 0;
    double bind = 0;
    std::map<double, double> ours, elam, chantler;
};

const std::vector<EdgeCurve>& edges() {
    static const std::vector<EdgeCurve> curves = [] {
        const auto t = readReference("edges.tsv");
        std::vector<EdgeCurve> out;
        std::map<int, std::unique_ptr<TElement>> elements;
        const DataFiles files = DataFiles::inFolder(kDataDir);
        for (std::size_t i = 0; i < t.at("Z").size(); ++i) {
            const int z = static_cast<int>(t.at("Z")[i]);
            const double bind = t.at("bind_keV")[i];
            if (out.empty() || out.back().z != z || out.back().bind != bind)
                out.push_back({z, static_cast<int>(t.at("shell")[i]), bind, {}, {}, {}});
            auto& el = elements[z];
            if (!el) el = NewElement(z, files);
            FPCalc(*el, t.at("energy_keV")[i]);
            const double d = t.at("offset")[i];
            EdgeCurve& c = out.back();
            c.ours[d] = el->FPP;
            c.elam[d] = t.at("elam_fpp")[i];
            if (!std::isnan(t.at("chantler_fpp")[i])) c.chantler[d] = t.at("chantler_fpp")[i];
        }
        return out;
    }();
    return curves;
}

std::vector<const std::map<double, double>*> references(const EdgeCurve& c) {
    std::vector<const std::map<double, double>*> refs = {&c.elam};
    if (!c.chantler.empty()) refs.push_back(&c.chantler);
    return refs;
}

// f'' above the edge less the power law through f'' at -0.8 and -0.2 %: the jump.
double jumpAt(const std::map<double, double>& f, double d) {
    const double lo = f.at(kBelowFar), hi = f.at(kBelowNear);
    const double slope =
        lo > 0 && hi > 0 ? std::log(hi / lo) / std::log((1 + kBelowNear) / (1 + kBelowFar)) : 0;
    return f.at(d) - hi * std::pow((1 + d) / (1 + kBelowNear), slope);
}

double largestFine(const std::map<double, double>& f, bool jump) {
    double top = -1e300;
    for (const auto& [d, v] : f)
        if (d > 0 && d <= kFineTop) top = std::max(top, jump ? jumpAt(f, d) : v);
    return top;
}

// The edge rises slowly: at every checked offset where a reference has reached half its
// largest jump of the first 2 %, our jump is below 0.75 of the least such reference jump.
bool risesSlowly(const EdgeCurve& c) {
    int checked = 0, slow = 0;
    for (double d : kChecked) {
        double least = 1e300;
        bool any = false;
        for (const auto* r : references(c)) {
            const double top = largestFine(*r, true);
            const double j = jumpAt(*r, d);
            if (top > 0.02 * r->at(kBelowNear) && j >= 0.5 * top) {
                least = std::min(least, j);
                any = true;
            }
        }
        if (!any) continue;
        ++checked;
        if (jumpAt(c.ours, d) < 0.75 * least) ++slow;
    }
    return checked > 0 && slow == checked;
}

// Our largest f'' within 2 % above the edge over the largest reference's there.
double spike(const EdgeCurve& c) {
    double ref = 0;
    for (const auto* r : references(c)) ref = std::max(ref, largestFine(*r, false));
    return largestFine(c.ours, false) / ref;
}

std::string name(const EdgeCurve& c) {
    return "Z " + std::to_string(c.z) + " shell " + std::to_string(c.shell) + " at " +
           std::to_string(c.bind) + " keV";
}

// K and L1-L3 edges of 4-200 keV: f'' 0.1 % above the edge within 0.85..1.3 of the larger
// reference there, and the jump f''(+0.5 %) − f''(−1 %) within 10 % of Elam's. Before, the
// L3 edges of Re-Po rose over ~1.7 % (Au 0.73 of the references at +0.1 %) and 35 jumps
// were off by more than 10 %.
TEST(NearEdges, KAndLEdgesJumpAsTheReferencesDo) {
    int n = 0;
    for (const EdgeCurve& c : edges()) {
        if (c.shell > 4 || c.bind < 4.0) continue;
        ++n;
        double ref = 0;
        for (const auto* r : references(c)) ref = std::max(ref, r->at(0.001));
        const double q = c.ours.at(0.001) / ref;
        EXPECT_GE(q, 0.85) << name(c);
        EXPECT_LE(q, 1.3) << name(c);
        const double ours = c.ours.at(0.005) - c.ours.at(-0.01);
        const double elam = c.elam.at(0.005) - c.elam.at(-0.01);
        EXPECT_NEAR(ours / elam, 1.0, 0.1) << name(c);
    }
    EXPECT_GT(n, 200);
}

// Every edge of 1-200 keV: no spike above 1.5 times the largest reference within 2 % (Ra
// 3d5/2 gave 8.7 times, Fr 3d 4.5, Rb 2p3/2 2.0: the subshell data, not the element's total);
// at the M and N edges of 1-4 keV at most 10 that rise slowly (52 did, the 3d of the
// lanthanides and 5d metals and the L3 of Zn-In among them).
TEST(NearEdges, NoSpikeAndFewSlowEdges) {
    int m = 0;
    std::string slow;
    int slowCount = 0;
    for (const EdgeCurve& c : edges()) {
        EXPECT_LE(spike(c), 1.5) << name(c);
        if (c.shell >= 5 && c.shell <= 16 && c.bind <= 4.13) {
            ++m;
            if (risesSlowly(c)) {
                ++slowCount;
                slow += "\n  " + name(c);
            }
        }
    }
    EXPECT_GT(m, 50);
    EXPECT_LE(slowCount, 10) << "slow edges:" << slow;
    RecordProperty("slow_m_n_edges", std::to_string(slowCount));
}

// Pt, Au and Hg L3 (heavy-atom derivatives at 11.5-12.3 keV): f'' 50 eV above the Au edge
// within 5 % of 10 e (Elam 9.94, Chantler 10.13; was 8.46), and f'' jumping by at least 4.7 e
// between 10 eV below and 10 eV above the edge (Elam and Chantler 5.2-6.2; was 3.4).
TEST(NearEdges, HeavyAtomL3EdgesAreSharp) {
    const DataFiles files = DataFiles::inFolder(kDataDir);
    for (int z : {78, 79, 80}) {
        auto el = NewElement(z, files);
        ASSERT_TRUE(el) << z;
        double l3 = 0;
        for (const auto& o : el->Orbitals)
            if (o->Orbital.OrbName.view().substr(0, 5) == "2p3/2") l3 = o->Orbital.BindEn;
        ASSERT_GT(l3, 11.0) << z;
        FPCalc(*el, l3 - 0.010);
        const double below = el->FPP;
        FPCalc(*el, l3 + 0.010);
        EXPECT_GE(el->FPP - below, 4.7) << z;
        if (z == 79) {
            FPCalc(*el, l3 + 0.050);
            EXPECT_NEAR(el->FPP, 10.0, 0.5);
        }
    }
}

// 1-4 keV, more than 2 % from every edge, by Z band: f' against Chantler, f'' relative to
// Chantler and f' against the integral of the program's own f'' (the quadrature's share),
// 95th percentiles. The bounds lie about 10 % above what the data reach (docs/accuracy.md,
// "1-4 keV"), so that they do not fall back; before the edge rules the quadrature's share was
// 2.0 e for Z 57-98 and f' 1.4-2.7 e from Chantler. The references differ among themselves
// about as much: the exact integral of the data's own cross sections (xraylib) lies 1.0-2.2 e
// (p95) from Chantler for Z >= 39, and Elam's f'' 9-14 % from Chantler's.
struct LowBound {
    const char* name;
    int zFirst, zLast;
    double fpChantler;   // |Δf'| p95, electrons
    double fppRelative;  // |f''/Chantler − 1| p95
    double own;          // |f' − own integral| p95, electrons
};

void PrintTo(const LowBound& b, std::ostream* os) {
    *os << b.name;
}

class LowEnergies : public ::testing::TestWithParam<LowBound> {};

TEST_P(LowEnergies, HoldTheirBounds) {
    const LowBound& b = GetParam();
    const auto low = readReference("low.tsv");
    const auto own = readReference("own.tsv");
    const auto rkev = readReference("rpoints.tsv").at("energy_keV");
    std::map<std::pair<int, int>, double> ownAt;  // (Z, rpoint) -> own integral
    for (std::size_t i = 0; i < own.at("Z").size(); ++i)
        if (own.at("table")[i] == 1)
            ownAt[{static_cast<int>(own.at("Z")[i]), static_cast<int>(own.at("point")[i])}] =
                own.at("fp")[i];
    const DataFiles files = DataFiles::inFolder(kDataDir);
    std::vector<double> dfp, dfpp, down;
    for (int z = b.zFirst; z <= b.zLast; ++z) {
        auto el = NewElement(z, files);
        ASSERT_TRUE(el) << z;
        for (std::size_t i = 0; i < low.at("Z").size(); ++i) {
            if (low.at("Z")[i] != z || low.at("far2")[i] < 0.5) continue;
            const int p = static_cast<int>(low.at("point")[i]);
            FPCalc(*el, rkev.at(static_cast<std::size_t>(p)));
            down.push_back(el->FP - ownAt.at({z, p}));
            if (std::isnan(low.at("fp")[i])) continue;
            dfp.push_back(el->FP - low.at("fp")[i]);
            dfpp.push_back(el->FPP / low.at("fpp")[i] - 1);
        }
    }
    ASSERT_GT(down.size(), 300u);
    const double fp = medianP95(dfp).second, fpp = medianP95(dfpp).second;
    const double ownP95 = medianP95(down).second;
    EXPECT_LE(fp, b.fpChantler);
    EXPECT_LE(fpp, b.fppRelative);
    EXPECT_LE(ownP95, b.own);
    RecordProperty("fp_chantler_p95", std::to_string(fp));
    RecordProperty("fpp_relative_p95", std::to_string(fpp));
    RecordProperty("own_p95", std::to_string(ownP95));
}

INSTANTIATE_TEST_SUITE_P(ByZBand, LowEnergies,
                         ::testing::Values(LowBound{"Z3to20", 3, 20, 0.09, 0.13, 0.035},
                                           LowBound{"Z21to38", 21, 38, 0.28, 0.12, 0.23},
                                           LowBound{"Z39to56", 39, 56, 0.87, 0.085, 0.72},
                                           LowBound{"Z57to71", 57, 71, 1.35, 0.055, 1.15},
                                           LowBound{"Z72to83", 72, 83, 2.3, 0.095, 1.08},
                                           LowBound{"Z84to98", 84, 98, 2.95, 0.11, 1.25}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
