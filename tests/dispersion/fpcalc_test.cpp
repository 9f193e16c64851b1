// f', f'' and μ of an element at one energy.
#include "dispersion/fpcalc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dispersion/constants.h"
#include "element/atomdata.h"
#include "poles.h"
#include "powerlaw.h"

namespace zarvel {
namespace {

using test::PowerLaw;
using test::powerLawOrbital;

const DataFiles kData = DataFiles::inFolder(ZARVEL_DATA_DIR);

// Case 0 orbital whose node values are exactly the model SEdge·X² that the quadrature below
// the edge takes out: f' below the edge is then the closed-form edge term alone.
OrbRec modelEdgeOrbital(double bindKev, double edgeBarn) {
    OrbRec o = powerLawOrbital(0, PowerLaw{bindKev, edgeBarn, 2.0});
    for (int k = 0; k < 5; ++k) o.XSecIP[k] = o.SEdge * XLG[k] * XLG[k];
    return o;
}

// Case 1 orbital with the constant cross section `barn` above `bindKev`.
OrbRec flatOrbital(double bindKev, double barn) {
    OrbRec o = powerLawOrbital(1, PowerLaw{bindKev, barn, 0.0});
    return o;
}

TElement elementWith(std::initializer_list<OrbRec> orbitals, double eterm = 0) {
    ElemRec r;
    r.ElEterm = eterm;
    TElement el(r);
    for (const auto& o : orbitals) el.AddOrbital(o);
    return el;
}

TEST(FPCalc, CaseAHandValue) {
    // C/(2π²)·½·SEdge·BB²·ln((BB−RX)/(BB+RX))/RX at 6 keV for a 7.112 keV edge of 3.3e4 barn,
    // worked out by hand (Python, double precision): −3.1270621.
    TElement el = elementWith({modelEdgeOrbital(7.112, 3.3e4)}, 0.25);
    FPCalc(el, 6.0);
    EXPECT_NEAR(el.FP, -3.1270621 - 0.25, 1e-6);
    EXPECT_EQ(el.FPP, 0.0);
    EXPECT_EQ(el.Mu, 0.0);
}

TEST(FPCalc, CaseBHandValue) {
    // A flat 28002.2 barn (1e-3 atomic units) cross section at 10 keV:
    // f'' = CX·C·RX/(4π) = 4.0077303 by hand; μ is the cross section itself.
    TElement el = elementWith({flatOrbital(2.0, 28002.2)});
    FPCalc(el, 10.0);
    EXPECT_NEAR(el.FPP, 4.0077303, 1e-6);
    EXPECT_NEAR(el.Mu, 28002.2, 1e-6);
    // f' = C/(2π²)·(½·BB³·Σ wᵢ·CX/(√Xᵢ·(RX²Xᵢ² − Xᵢ·BB²)) − ½·CX·RX·ln((RX + BB)/(RX − BB)))
    // by hand (Python, double precision): 17.3600337 − 0.5172519. Without the pole term, or
    // through the branch below the edge, it would be another value.
    EXPECT_NEAR(el.FP, 16.8427818, 1e-6);
}

TEST(FPCalc, BelowEveryEdgeOnlyFPRemains) {
    TElement el = elementWith({modelEdgeOrbital(7.112, 3.3e4), flatOrbital(9.0, 1e4)}, 0.1);
    FPCalc(el, 5.0);
    EXPECT_EQ(el.FPP, 0.0);
    EXPECT_EQ(el.Mu, 0.0);
    TElement a = elementWith({modelEdgeOrbital(7.112, 3.3e4)});
    TElement b = elementWith({flatOrbital(9.0, 1e4)});
    FPCalc(a, 5.0);
    FPCalc(b, 5.0);
    EXPECT_NEAR(el.FP, a.FP + b.FP - 0.1, 1e-12);  // ElEterm once, not once per orbital
}

TEST(FPCalc, NoOrbitals) {
    TElement el = elementWith({}, 0.37);
    FPCalc(el, 8.0);
    EXPECT_EQ(el.FP, -0.37);
    EXPECT_EQ(el.FPP, 0.0);
    EXPECT_EQ(el.Mu, 0.0);
}

TEST(FPCalc, CrossingAnEdgeStartsAbsorption) {
    const PowerLaw law{7.112, 3.3e4, 2.75};
    TElement el = elementWith({powerLawOrbital(0, law)});
    FPCalc(el, 7.112 * 0.999);
    EXPECT_EQ(el.Mu, 0.0);
    EXPECT_EQ(el.FPP, 0.0);
    FPCalc(el, 7.112 * 1.001);
    EXPECT_NEAR(el.Mu, law(7.112 * 1.001), 1e-9 * el.Mu);
    EXPECT_GT(el.FPP, 0.0);
    // Approaching the edge from either side, f' falls without bound (log singularity).
    FPCalc(el, 7.112 * 0.99999);
    const double nearBelow = el.FP;
    FPCalc(el, 7.112 * 0.999);
    EXPECT_LT(nearBelow, el.FP);
}

// The binding energy itself lies above the edge for f', f'' and μ alike, in every case: the
// values there are those a hair above it (the log terms are taken 1e-9 away from the edge in
// either case). Case 0 used to take f' and f'' from below the edge there (f'' = 0) while μ
// counted σ(B).
TEST(FPCalc, ExactlyAtTheBindingEnergyEveryValueTakesTheSideAbove) {
    const PowerLaw law{7.112, 3.3e4, 2.75};
    for (int ifBe : {0, 1, 2}) {
        TElement el = elementWith({powerLawOrbital(ifBe, law)});
        FPCalc(el, law.B);
        const double fp = el.FP, fpp = el.FPP, mu = el.Mu;
        ASSERT_TRUE(std::isfinite(fp) && std::isfinite(fpp) && std::isfinite(mu)) << ifBe;
        EXPECT_NEAR(mu, law.sB, 1e-6 * law.sB) << ifBe;
        FPCalc(el, law.B * (1 + 1e-12));
        EXPECT_NEAR(fpp, el.FPP, 1e-9 * el.FPP) << ifBe;
        EXPECT_GT(fpp, 0.0) << ifBe;
        EXPECT_NEAR(fp, el.FP, 1e-6) << ifBe;
        FPCalc(el, law.B * (1 - 1e-12));
        EXPECT_EQ(el.FPP, 0.0) << ifBe;
        EXPECT_EQ(el.Mu, 0.0) << ifBe;
    }
}

TEST(FPCalc, OrbitalOrderChangesOnlyRounding) {
    const OrbRec k = powerLawOrbital(0, PowerLaw{7.112, 3.3e4, 2.75});
    const OrbRec l = powerLawOrbital(2, PowerLaw{0.72, 2.4e5, 2.4});
    TElement a = elementWith({k, l}, 0.11), b = elementWith({l, k}, 0.11);
    for (double e : {5.0, 8.04775, 17.48, 60.0}) {
        FPCalc(a, e);
        FPCalc(b, e);
        EXPECT_NEAR(a.FP, b.FP, 1e-12);
        EXPECT_NEAR(a.FPP, b.FPP, 1e-12);
        EXPECT_NEAR(a.Mu, b.Mu, 1e-9);
    }
}

// Where a quadrature node sits exactly on the pole, f' must be the limit of the neighbouring
// energies. Each orbital on its own, at every such energy near its node energies: other
// orbitals' edges, which may fall on the same energy, then stay out of it. Holding σ(E) on
// both sides of the node gave values outside the neighbours by up to 17 e (Fe K at 14.224
// keV: −0.245 e against 0.3436..0.3463 e).
class FPCalcOnANode : public ::testing::TestWithParam<int> {};

TEST_P(FPCalcOnANode, LiesBetweenItsNeighbours) {
    const auto full = NewElement(GetParam(), kData);
    ASSERT_TRUE(full);
    int poles = 0;
    for (const auto& orbital : full->Orbitals) {
        TElement el = elementWith({orbital->Orbital});
        for (const test::Pole& p : test::polesOf(orbital->Orbital)) {
            ++poles;
            FPCalc(el, p.kev * (1 - 1e-9));
            const double lo = el.FP;
            FPCalc(el, p.kev * (1 + 1e-9));
            const double hi = el.FP;
            FPCalc(el, p.kev);
            // Rounding: the node's term at 1e-9 from its pole carries about 1e-16/1e-9 of its
            // size (worst seen 2e-5 e on the table's middle nodes, 1e-7 relative elsewhere).
            const double tol = 1e-4 * std::max({1.0, std::fabs(lo), std::fabs(hi)});
            EXPECT_GE(el.FP, std::min(lo, hi) - tol) << orbital->Orbital.BindEn << " " << p.kev;
            EXPECT_LE(el.FP, std::max(lo, hi) + tol) << orbital->Orbital.BindEn << " " << p.kev;
        }
    }
    EXPECT_GT(poles, 0);
}

// A few doubles off a node energy the node's denominator is tiny but not 0, and rounding in
// its term was amplified: ±1..4 doubles from Fe K's node at 14.224 keV gave −0.265..+1.583 e
// against 0.345 e, other nodes up to 1e10 e (Ag), and a relative 1e-12 off still 1e5 e. The
// quadrature takes the principal value there too; f' then moves from the node energy's
// value only by the change of the other terms over at most 1e-12 relative (worst seen 8e-11
// e, Cf).
TEST_P(FPCalcOnANode, NearItTakesTheNodeEnergysLimit) {
    const auto full = NewElement(GetParam(), kData);
    ASSERT_TRUE(full);
    int bad = 0;
    std::size_t energies = 0;
    for (const auto& orbital : full->Orbitals) {
        TElement el = elementWith({orbital->Orbital});
        for (const test::NearPole& p : test::nearPolesOf(orbital->Orbital)) {
            ++energies;
            FPCalc(el, p.poleKev);
            const double limit = el.FP;
            FPCalc(el, p.kev);
            if (!(std::fabs(el.FP - limit) <= 1e-8) && ++bad <= 5)
                ADD_FAILURE() << orbital->Orbital.BindEn << " keV orbital at " << p.kev
                              << " keV: " << el.FP << " e, node energy's limit " << limit;
        }
    }
    EXPECT_GT(energies, 0u);
}

// Every node of every orbital of the committed data, Z 3-98, each orbital on its own (the
// element's f' is the sum of its orbitals', and another orbital's edge near a node would hide
// what is checked). At E = E_node·(1 + ε), |ε| from 1e-15 to 1e-5, f' must follow the line
// through f'(E_node) with the slope of the neighbours at ±1e-4, within 0.02 e: the table's node
// values, printed to 7 digits at energies printed to 7 digits, left a pole tail R/ε (R up to
// 3e-6) that gave up to 143 e (Au at 104.94184 keV), and the node's own term took the
// one-sided slope of the interpolated σ, so f' stepped at the node energy (7.4 e for Gd at
// 1.2771 keV). Above 1 keV, where node energies are typed, f' may also change by at most
// 0.05 e over ±0.01 eV around the node energy; below it f' itself changes faster than that.
TEST(FPCalcNodeScan, EveryNodeOfEveryOrbitalIsSmooth) {
    int nodes = 0, bad = 0;
    double worstTail = 0, worstStep = 0;
    for (int z = 3; z <= 98; ++z) {
        const auto full = NewElement(z, kData);
        ASSERT_TRUE(full) << z;
        for (const auto& orbital : full->Orbitals) {
            const OrbRec& o = orbital->Orbital;
            // Case 1 takes nothing out: its rule has a true pole at each node energy.
            EXPECT_NE(o.IfBe, 1) << "Z " << z << " " << o.OrbName.view();
            TElement el = elementWith({o});
            auto fp = [&](double kev) {
                FPCalc(el, kev);
                return el.FP;
            };
            for (int i = 0; i < 5; ++i) {
                const double x = XLG[i];
                const double node = o.IfBe == 1   ? 1 / std::sqrt(x)
                                    : o.IfBe == 2 ? 1 / (x * x)
                                                  : 1 / x;
                const double e0 = o.BindEn * node;
                if (e0 < 1e-3 || e0 > 1e4) continue;  // outside the program's energies
                ++nodes;
                const double f0 = fp(e0);
                const double slope = (fp(e0 * (1 + 1e-4)) - fp(e0 * (1 - 1e-4))) / 2e-4;
                double tail = 0;
                for (double eps = 1e-15; eps <= 1.01e-5; eps *= 10)
                    for (double s : {-eps, eps, -3 * eps, 3 * eps})
                        if (std::fabs(s) <= 1.01e-5)
                            tail = std::max(tail, std::fabs(fp(e0 * (1 + s)) - f0 - slope * s));
                const double step = e0 >= 1.0 ? std::fabs(fp(e0 + 1e-5) - fp(e0 - 1e-5)) : 0.0;
                worstTail = std::max(worstTail, tail);
                worstStep = std::max(worstStep, step);
                if ((tail > 0.02 || step > 0.05) && ++bad <= 10)
                    ADD_FAILURE() << "Z " << z << " " << o.OrbName.view() << " case " << o.IfBe
                                  << " node " << i << " at " << e0 << " keV: off its line by "
                                  << tail << " e, step " << step;
            }
        }
    }
    EXPECT_GT(nodes, 7000);
    RecordProperty("worst_tail", std::to_string(worstTail));
    RecordProperty("worst_step", std::to_string(worstStep));
}

// Light to heavy, as the batch test: Si, Fe, Ag, Gd, Au, U, Cf.
INSTANTIATE_TEST_SUITE_P(Elements, FPCalcOnANode, ::testing::Values(14, 26, 47, 64, 79, 92, 98),
                         [](const auto& info) { return "Z" + std::to_string(info.param); });

}  // namespace
}  // namespace zarvel
