// The broadened free-atom curves: the convolution against closed forms, the curves of real
// elements near and away from their edges, and the widths and bandwidths they use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <xraylib.h>

#include "broaden/bandwidth.h"
#include "broaden/broadened.h"
#include "broaden/convolution.h"
#include "broaden/corehole.h"
#include "common/namedrow.h"
#include "curves/elements.h"
#include "dispersion/fpbatch.h"
#include "dispersion/fpcalc.h"

namespace zarvel {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

// A step f″ = A·H(E − B) and its Kramers–Kronig partner f′ = (A/π) ln|E − B| (the pole
// term of the transform; constants drop out of every comparison).
struct Step {
    double A, B;
    Dispersion operator()(double e) const {
        return {A / kPi * std::log(std::fabs(e - B)), e > B ? A : 0.0};
    }
    // Convolved with a Lorentzian of half width γ: the analytic continuation to E − iγ,
    // (A/π) ln(E − B − iγ) + iA, whose parts are (A/2π) ln((E − B)² + γ²) and
    // A·(1/2 + arctan((E − B)/γ)/π).
    Dispersion lorentz(double e, double gamma) const {
        const double x = e - B;
        return {A / (2 * kPi) * std::log(x * x + gamma * gamma),
                A * (0.5 + std::atan(x / gamma) / kPi)};
    }
    // With the tails rolled off, (k·L_γ − L_kγ)/(k − 1): the same combination of the two.
    Dispersion rolled(double e, double gamma, double k) const {
        return (k * lorentz(e, gamma) - lorentz(e, k * gamma)) / (k - 1);
    }
};

TEST(EdgeConvolution, PlainLorentzianGivesTheClosedFormPair) {
    const Step step{3.3, 12658.0};
    const double gamma = 1.14;
    const EdgeKernel kernel{gamma, kInf, 1e6 * gamma, 0};
    for (double u : {-60.0, -5.0, -1.0, -0.3, -0.01, 0.0, 0.01, 0.3, 1.0, 5.0, 60.0}) {
        const double e = step.B + u * gamma;
        const Dispersion got = convolveAtEdge(step, e, step.B, kernel);
        const Dispersion want = step.lorentz(e, gamma);
        EXPECT_NEAR(got.real(), want.real(), 1e-3) << "f' at " << u << " gamma";
        EXPECT_NEAR(got.imag(), want.imag(), 1e-3) << "f'' at " << u << " gamma";
    }
}

TEST(EdgeConvolution, RolledOffKernelGivesItsClosedForm) {
    const Step step{5.0, 7112.0};
    const double gamma = 0.6;
    const EdgeKernel kernel{gamma, kTailRolloff, 1e5 * gamma, 0};
    for (double u : {-100.0, -40.0, -2.0, -0.5, 0.0, 0.5, 2.0, 40.0, 100.0}) {
        const double e = step.B + u * gamma;
        const Dispersion got = convolveAtEdge(step, e, step.B, kernel);
        const Dispersion want = step.rolled(e, gamma, kTailRolloff);
        EXPECT_NEAR(got.real(), want.real(), 1e-3) << "f' at " << u << " gamma";
        EXPECT_NEAR(got.imag(), want.imag(), 1e-3) << "f'' at " << u << " gamma";
    }
}

// The Gaussian on top, against the closed-form Lorentzian result averaged over the Gaussian by
// a fine trapezoid rule (the integrand is smooth on the scale γ).
TEST(EdgeConvolution, GaussianOnTopOfTheLorentzian) {
    const Step step{3.3, 12658.0};
    for (double ratio : {0.3, 1.0, 4.0}) {  // σ/γ
        const double gamma = 1.0, sigma = ratio * gamma;
        const EdgeKernel kernel{gamma, kTailRolloff, 1e5 * gamma, sigma};
        for (double u : {-8.0, -1.0, 0.0, 0.7, 3.0}) {
            const double e = step.B + u * gamma;
            Dispersion want = 0;
            double mass = 0;
            const int n = 20000;
            for (int i = 0; i <= n; ++i) {
                const double s = -kGaussSigmas * sigma + 2 * kGaussSigmas * sigma * i / n;
                const double w =
                    (i == 0 || i == n ? 0.5 : 1.0) * std::exp(-0.5 * s * s / (sigma * sigma));
                want += w * step.rolled(e - s, gamma, kTailRolloff);
                mass += w;
            }
            want /= mass;
            const Dispersion got = convolveAtEdge(step, e, step.B, kernel);
            EXPECT_NEAR(got.real(), want.real(), 2e-3) << "sigma/gamma " << ratio << " at " << u;
            EXPECT_NEAR(got.imag(), want.imag(), 2e-3) << "sigma/gamma " << ratio << " at " << u;
        }
    }
}

TEST(EdgeConvolution, GaussianAloneOnAStep) {
    // Without a core-hole width the Gaussian smooths the bare step: f″ = A·Φ((E − B)/σ).
    const Step step{3.3, 12658.0};
    const double sigma = 0.7;
    const EdgeKernel kernel{0, kTailRolloff, 0, sigma};
    for (double u : {-3.0, -1.0, -0.2, 0.0, 0.5, 2.0}) {
        const double e = step.B + u * sigma;
        const double want = step.A * 0.5 * std::erfc(-u / std::sqrt(2.0));
        EXPECT_NEAR(convolveAtEdge(step, e, step.B, kernel).imag(), want, 1e-3) << u;
    }
}

TEST(EdgeConvolution, ConstantsComeOutExactly) {
    const auto constant = [](double) { return Dispersion(-2.5, 1.25); };
    const EdgeKernel kernel{1.0, kTailRolloff, 120, 0.8};
    const Dispersion got = convolveAtEdge(constant, 100.3, 100, kernel);
    EXPECT_NEAR(got.real(), -2.5, 1e-12);
    EXPECT_NEAR(got.imag(), 1.25, 1e-12);
}

// Edges of elements of the data files, keV, with the level that makes each.
struct ElementEdge {
    const char* name;
    int z;
    const char* level;
};

class BroadenedEdge : public ::testing::TestWithParam<ElementEdge> {};

double levelEdgeKeV(const BroadenedCurves& c, const char* label) {
    for (const LevelBroadening& l : c.levels())
        if (l.label == label) return l.edgeKeV;
    ADD_FAILURE() << "no level " << label;
    return 0;
}

// At ±0.5 eV of the edge in 0.1 eV steps every value is finite and lies within 0.01 e of
// the cubic through its four neighbours; the free-atom curve, with its logarithm at the
// edge, does not.
TEST_P(BroadenedEdge, FiniteAndSmoothAtTheEdge) {
    BroadenedCurves c(test::dataElement(GetParam().z));
    const double edge = levelEdgeKeV(c, GetParam().level);
    std::vector<Dispersion> f, free;
    for (int i = -7; i <= 7; ++i) {
        f.push_back(c.at(edge + i * 1e-4));
        free.push_back(c.unbroadened(edge + i * 1e-4 + 1e-7));
    }
    double worstFree = 0;
    for (std::size_t i = 2; i + 2 < f.size(); ++i) {
        auto cubic = [&](const std::vector<Dispersion>& v) {
            return (-v[i - 2] + 4.0 * v[i - 1] + 4.0 * v[i + 1] - v[i + 2]) / 6.0;
        };
        ASSERT_TRUE(std::isfinite(f[i].real()) && std::isfinite(f[i].imag()));
        EXPECT_LE(std::abs(f[i].real() - cubic(f).real()), 0.01) << "f' at step " << i;
        EXPECT_LE(std::abs(f[i].imag() - cubic(f).imag()), 0.01) << "f'' at step " << i;
        worstFree = std::max(worstFree, std::abs(free[i] - cubic(free)));
    }
    EXPECT_GT(worstFree, 0.1);
}

// Away from the edges, from 20 Γ of each on, the values are FPCalc's within 0.01 e, over
// 1–100 keV.
TEST_P(BroadenedEdge, FreeAtomValuesAwayFromTheEdges) {
    const TElement& el = test::dataElement(GetParam().z);
    BroadenedCurves c(el);
    double worst = 0, at = 0;
    for (int i = 0; i <= 4000; ++i) {
        const double keV = std::exp(std::log(1.0) + i * std::log(100.0) / 4000);
        bool near = false;
        for (const LevelBroadening& l : c.levels()) {
            const double reach =
                l.tabulated ? 20 * l.widthEv : 10 * c.options().bandwidth.sigmaEv(keV);
            near = near || std::fabs(keV - l.edgeKeV) * 1000 <= reach;
        }
        if (near) continue;
        const double d = std::abs(c.at(keV) - c.unbroadened(keV));
        if (d > worst) worst = d, at = keV;
    }
    EXPECT_LT(worst, 0.01) << "at " << at << " keV";
}

// The broadened edge has its inflection (f′ smallest) near the edge and its peak (f″ largest)
// some eV above, where the free atom puts both next to the edge, 0.1 eV apart.
TEST_P(BroadenedEdge, PeakAndInflectionApart) {
    BroadenedCurves c(test::dataElement(GetParam().z));
    const double edge = levelEdgeKeV(c, GetParam().level);
    double peakE = 0, peak = -1e9, inflE = 0, infl = 1e9;
    for (int i = -200; i <= 200; ++i) {
        const double e = edge + i * 1e-4;
        const Dispersion f = c.at(e);
        if (f.imag() > peak) peak = f.imag(), peakE = e;
        if (f.real() < infl) infl = f.real(), inflE = e;
    }
    EXPECT_GT(peakE, inflE + 5e-4);
    EXPECT_GT(infl, c.unbroadened(edge + 1e-4).real()) << "broadening fills the log dip";
}

INSTANTIATE_TEST_SUITE_P(Edges, BroadenedEdge,
                         ::testing::Values(ElementEdge{"FeK", 26, "K"}, ElementEdge{"SeK", 34, "K"},
                                           ElementEdge{"AuL3", 79, "L3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BroadenedCurves, NoneAtAllIsTheFreeAtom) {
    BroadeningOptions off;
    off.coreHole = false;
    off.bandwidth = Bandwidth::none();
    BroadenedCurves c(test::dataElement(34), off);
    for (double keV : {12.6578 + 1e-4, 12.7, 8.0}) EXPECT_EQ(c.at(keV), c.unbroadened(keV));
}

TEST(BroadenedCurves, WidthsFromTheTable) {
    // Campbell & Papp (2001) give Se K 2.28 eV and Fe K 1.19 eV; Krause & Oliver (1979) 2.33
    // and 1.25. Either table is within these bounds.
    BroadenedCurves se(test::dataElement(34));
    BroadenedCurves fe(test::dataElement(26));
    EXPECT_NEAR(se.levels().front().widthEv, 2.3, 0.1);
    EXPECT_NEAR(fe.levels().front().widthEv, 1.22, 0.05);
    // Cf (Z = 98) is beyond the table: its levels carry no width.
    BroadenedCurves cf(test::dataElement(98));
    EXPECT_FALSE(cf.levels().front().tabulated);
    EXPECT_EQ(cf.levels().front().widthEv, 0);
}

// The built-in table (data/COREHOLE.TSV) holds xraylib's own widths, bit for bit, and every
// one of them: what broadening computed when it asked xraylib at run time, it computes now.
TEST(CoreHoleWidth, TheBuiltInTableIsXraylibsToTheBit) {
    int tabulated = 0;
    for (int z = 1; z <= 98; ++z)
        for (int shell = 0; shell <= 30; ++shell) {
            xrl_error* error = nullptr;
            const double keV = AtomicLevelWidth(z, shell, &error);
            const bool has = !error && keV > 0;
            if (error) xrl_error_free(error);
            const auto ev = coreHoleWidthEv(z, shell);
            ASSERT_EQ(ev.has_value(), has) << "Z " << z << " shell " << shell;
            if (!has) continue;
            ++tabulated;
            EXPECT_EQ(*ev, keV * 1000) << "Z " << z << " shell " << shell;
        }
    EXPECT_GT(tabulated, 500);
    EXPECT_NE(coreHoleWidthSource().find("through xraylib " + std::string(ZARVEL_XRAYLIB_VERSION)),
              std::string::npos)
        << coreHoleWidthSource();
}

struct LevelCase {
    const char* orbital;
    const char* label;
    int shell;
};

TEST(AtomicLevel, FromOrbitalNames) {
    // xraylib's shell numbers: K 0, L1–L3 1–3, M1–M5 4–8, N1–N7 9–15, O1 16, P1 23, Q1 28.
    const LevelCase cases[] = {{"1s1/2", "K", 0},   {"2s1/2 ", "L1", 1}, {"2p3/2", "L3", 3},
                               {"3d5/2", "M5", 8},  {"4f7/2", "N7", 15}, {"5s1/2", "O1", 16},
                               {"6p3/2", "P3", 25}, {"7s1/2", "Q1", 28}};
    for (const LevelCase& c : cases) {
        const auto lv = atomicLevel(c.orbital);
        ASSERT_TRUE(lv) << c.orbital;
        EXPECT_EQ(lv->label, c.label) << c.orbital;
        EXPECT_EQ(lv->shell, c.shell) << c.orbital;
    }
    for (const char* bad : {"", "1p1/2", "2p5/2", "8s1/2", "1s1/3", "7d3/2"})
        EXPECT_FALSE(atomicLevel(bad)) << bad;
}

TEST(Bandwidth, ParsedAsTheFrontEndsTakeIt) {
    EXPECT_EQ(parseBandwidth("none").kind, Bandwidth::Kind::none);
    const Bandwidth rel = parseBandwidth("1.3e-4");
    EXPECT_EQ(rel.kind, Bandwidth::Kind::relative);
    EXPECT_NEAR(rel.fwhmEv(12.658), 1.6455, 1e-4);
    // The default's text reads back as the default itself.
    const Bandwidth si = parseBandwidth(kSi111BandwidthText);
    EXPECT_EQ(si.kind, Bandwidth::Kind::relative);
    EXPECT_EQ(si.value, kSi111Bandwidth);
    for (const char* text : {"1.7eV", " 1.7 eV "}) {
        const Bandwidth abs = parseBandwidth(text);
        EXPECT_EQ(abs.kind, Bandwidth::Kind::absolute) << text;
        EXPECT_DOUBLE_EQ(abs.fwhmEv(5.0), 1.7) << text;
    }
    // σ = FWHM / (2 √(2 ln 2)) = FWHM / 2.35482.
    EXPECT_NEAR(Bandwidth::absoluteEv(2.35482).sigmaEv(10), 1.0, 1e-5);
    for (const char* bad : {"", "abc", "-1e-4", "0", "0.02", "60eV", "1.7 keV", "nan"})
        EXPECT_THROW(parseBandwidth(bad), BroadenError) << bad;
}

// Free-atom values replaced by the broadened ones, μ with f″.
TEST(BroadenValues, ReplaceTheFreeAtomsValues) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    BroadenedCurves c(*se);
    const double k = c.levels().front().edgeKeV;
    const std::vector<double> kev{k - 0.002, k, k + 0.004, k + 0.5};
    std::vector<double> fp, fpp, mu;
    for (double e : kev) {
        FPCalc(*se, e);
        fp.push_back(se->FP), fpp.push_back(se->FPP), mu.push_back(se->Mu);
    }
    const std::vector<double> freeFpp = fpp, freeMu = mu;
    broadenValues(c, kev, fp, fpp, mu);
    for (std::size_t i = 0; i < kev.size(); ++i) {
        const Dispersion f = c.at(kev[i]);
        EXPECT_EQ(fp[i], f.real()) << i;
        EXPECT_EQ(fpp[i], f.imag()) << i;
        EXPECT_NEAR(mu[i], freeMu[i] * f.imag() / freeFpp[i], 1e-12 * freeMu[i]) << i;
    }
    // Far above the edge the broadened values are the free atom's.
    EXPECT_NEAR(mu[3], freeMu[3], 1e-3 * freeMu[3]);
}

// Only the energies an edge reaches are computed, over several threads: every value (and
// the free atom's, left as they are) within 1e-9 e of each point's own at(), one thread or
// four, across both L edges and the K edge of Cu with Si(111)'s bandwidth.
TEST(BroadenValues, NearTheEdgesOnlyAndOverThreadsTheSameValues) {
    auto cu = NewElement(29, DataFiles::inFolder(ZARVEL_DATA_DIR));
    BroadenedCurves c(*cu);
    std::vector<double> kev;
    for (double e = 0.9; e < 1.2; e += 0.0007) kev.push_back(e);     // L3, L2
    for (double e = 8.85; e < 9.15; e += 0.00013) kev.push_back(e);  // K
    kev.push_back(20);                                               // far from every edge
    std::vector<double> fp(kev.size()), fpp(kev.size()), mu(kev.size());
    fpCalcBatch(*cu, kev, fp, fpp, mu);
    std::size_t near = 0;
    for (double e : kev) near += c.broadens(e);
    ASSERT_GT(near, 100u);
    ASSERT_LT(near, kev.size());
    for (unsigned threads : {1u, 4u}) {
        std::vector<double> p = fp, pp = fpp, m = mu;
        broadenValues(c, kev, p, pp, m, threads);
        for (std::size_t i = 0; i < kev.size(); ++i) {
            const Dispersion f = c.at(kev[i]);
            ASSERT_NEAR(p[i], f.real(), 1e-9) << threads << " threads, " << kev[i] << " keV";
            ASSERT_NEAR(pp[i], f.imag(), 1e-9) << threads << " threads, " << kev[i] << " keV";
            ASSERT_NEAR(m[i], mu[i] * f.imag() / fpp[i], 1e-12 * mu[i]) << kev[i];
            if (!c.broadens(kev[i])) {
                ASSERT_EQ(p[i], fp[i]) << kev[i];
            }
        }
    }
}

}  // namespace
}  // namespace zarvel
