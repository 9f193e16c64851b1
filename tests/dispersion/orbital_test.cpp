// The Gauss–Legendre quadrature of one orbital.
#include "dispersion/orbital.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include "dispersion/constants.h"
#include "powerlaw.h"

namespace zarvel {
namespace {

OrbRec nodes(double bb, Vec5 xs, double sedge = 0) {
    OrbRec o;
    o.BB = bb;
    o.XSecIP = xs;
    o.SEdge = sedge;
    return o;
}

// What each substitution must achieve, for σ(E') = c·(BB/E')³ above the binding energy BB
// (atomic units): ISig 0 and 2 give ∫_BB^∞ (E'²σ(E') − E²σ(E)) / (E² − E'²) dE', which is
// c·BB³·ln(1 + E/BB)/E² in closed form, at any E (the pole is taken out); ISig 1 and 3 (with
// no model term) give ∫_BB^∞ E'²σ(E') / (E² − E'²) dE' = c·BB³·ln(1 − E²/BB²)/(2E²) below
// the edge. In each substitution the integrand is smooth in X, so five points come close;
// least so far above the edge, where its pole at X = −BB/E nears the interval. At E = 2·BB
// (ISig 0) and 4·BB (ISig 2) the middle node sits on the pole (its denominator exactly 0 in
// double): the rule must then follow σ to either side, from the orbital's table.
struct IntegralCase {
    const char* name;
    int iSig;
    double energy;    ///< E / BB
    double relError;  ///< five-point rule against the closed form: a few times its error here
    friend void PrintTo(const IntegralCase& c, std::ostream* os) { *os << c.name; }
};

class DGaussIntegral : public ::testing::TestWithParam<IntegralCase> {};

TEST_P(DGaussIntegral, MatchesTheClosedForm) {
    const IntegralCase& c = GetParam();
    const double BB = 40.0, cc = 2e-3, E = c.energy * BB;
    auto sigma = [&](double e) { return cc * std::pow(BB / e, 3); };
    // The orbital's table follows the same law (σ in barns at E' in keV): the quadrature
    // reads it where a node sits on the pole.
    OrbRec o = test::powerLawOrbital(c.iSig == 3 ? 0 : c.iSig, {BB * C1, cc * AU, 3.0});
    o.BB = BB;
    o.SEdge = 0;
    for (int i = 0; i < 5; ++i) {
        const double x = XLG[i];
        const double node = c.iSig == 1 ? 1 / std::sqrt(x) : c.iSig == 2 ? 1 / (x * x) : 1 / x;
        o.XSecIP[i] = sigma(BB * node);
    }
    const double exact = (c.iSig == 0 || c.iSig == 2)
                             ? cc * BB * BB * BB * std::log(1 + E / BB) / (E * E)
                             : cc * BB * BB * BB * std::log(1 - E * E / (BB * BB)) / (2 * E * E);
    const double cx = (c.iSig == 0 || c.iSig == 2) ? sigma(E) : 0.0;
    EXPECT_NEAR(DGauss(o, cx, E, c.iSig), exact, c.relError * std::fabs(exact));
}

INSTANTIATE_TEST_SUITE_P(Substitutions, DGaussIntegral,
                         ::testing::Values(IntegralCase{"PoleOutBelowTheEdge", 0, 0.5, 1e-9},
                                           IntegralCase{"PoleOutAboveTheEdge", 0, 1.7, 1e-5},
                                           IntegralCase{"PoleOutFarAbove", 0, 5.0, 1e-3},
                                           IntegralCase{"PoleOutOnTheMiddleNode", 0, 2.0, 1e-5},
                                           IntegralCase{"SquareSubstitutionAbove", 2, 1.7, 1e-5},
                                           IntegralCase{"SquareSubstitutionOnTheMiddleNode", 2, 4.0,
                                                        2e-4},
                                           IntegralCase{"RootSubstitutionBelow", 1, 0.5, 1e-10},
                                           IntegralCase{"BelowTheEdgeNoModel", 3, 0.5, 1e-6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DGauss, RootSubstitutionTakesNothingOutAndUnknownCasesGiveZero) {
    const OrbRec o = nodes(40.0, {1e-4, 3e-4, 7e-4, 2e-3, 4e-3}, 5e-3);
    EXPECT_EQ(DGauss(o, 0, 60.0, 1), DGauss(o, 0.7, 60.0, 1));
    EXPECT_EQ(DGauss(o, 0.1, 25.0, 9), 0.0);
}

TEST(DGauss, ModelCrossSectionBelowTheEdgeIntegratesToZero) {
    // σ = SEdge·X² at every node is the model that ISig 3 takes out entirely.
    Vec5 xs;
    for (int i = 0; i < 5; ++i) xs[i] = 2e-3 * XLG[i] * XLG[i];
    EXPECT_NEAR(DGauss(nodes(40.0, xs, 2e-3), 0, 30.0, 3), 0.0, 1e-15);
}

TEST(DGauss, WeightsAddUpToOne) {
    double s = 0;
    for (double a : ALG) s += a;
    EXPECT_NEAR(s, 1.0, 1e-12);
}

TEST(DGauss, VanishingNodeDenominatorWithNothingTakenOutGivesTheMeanOfBothSides) {
    // RX = BB/√X (ISig 1; BB = 7/√2 and RX = 7 make the middle node's denominator exactly 0
    // in double): a plain pole of that node, whose principal value is the mean of the sums
    // just below and above. (Where the pole term is taken out, cases 0 and 2, the rows
    // "...OnTheMiddleNode" above check the integral itself.)
    const OrbRec root = nodes(7 / std::sqrt(2.0), {1e-4, 3e-4, 7e-4, 2e-3, 4e-3});
    const double lo = DGauss(root, 0, 7.0 * (1 - 1e-7), 1);
    const double hi = DGauss(root, 0, 7.0 * (1 + 1e-7), 1);
    EXPECT_NEAR(DGauss(root, 0, 7.0, 1), 0.5 * (lo + hi), 1e-6 * std::fabs(lo));
}

}  // namespace
}  // namespace zarvel
