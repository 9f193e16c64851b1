// f' of a power-law orbital against an accurate Kramers–Kronig integral of the same law.
// Inner shells are case 0: below the edge the quadrature must take out the model cross
// section consistently, or f' comes out plainly wrong (−2.3 e instead of −1.55 e for Fe K
// at 4.2 keV).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "powerlaw.h"

namespace zarvel {
namespace {

using test::PowerLaw;

// Adaptive 10-point Gauss–Legendre on [a, b]; never evaluates at the ends.
double integrate(const std::function<double(double)>& f, double a, double b, double tol,
                 int depth = 0) {
    static const double x[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244,
                                0.8650633666889845, 0.9739065285171717};
    static const double w[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820,
                                0.1494513491505806, 0.0666713443086881};
    auto gauss = [&](double lo, double hi) {
        const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
        double s = 0;
        for (int i = 0; i < 5; ++i) s += w[i] * (f(c - h * x[i]) + f(c + h * x[i]));
        return s * h;
    };
    const double whole = gauss(a, b);
    const double m = 0.5 * (a + b);
    const double halves = gauss(a, m) + gauss(m, b);
    if (depth > 40 || std::fabs(halves - whole) < tol) return halves;
    return integrate(f, a, m, tol / 2, depth + 1) + integrate(f, m, b, tol / 2, depth + 1);
}

// C/(2π²) · PV ∫_B^∞ E'²σ(E')/(E² − E'²) dE', in electrons (E in keV, σ in barns).
double exactFp(const PowerLaw& law, double e) {
    const double B = law.B;
    const double se = e > B ? law(e) : 0.0;
    // With t = B/E', E' runs from B (t = 1) to infinity (t = 0). Above the edge the pole
    // term E²σ(E) is taken out and its principal value added in closed form.
    auto integrand = [&](double t) {
        const double ep = B / t;
        return (ep * ep * law(ep) - e * e * se) / (e * e - ep * ep) * B / (t * t);
    };
    double I;
    if (e > B) {
        const double t0 = B / e;
        I = integrate(integrand, 0, t0, 1e-9) + integrate(integrand, t0, 1, 1e-9);
        I += -0.5 * e * se * std::log((e + B) / (e - B));
    } else {
        I = integrate(integrand, 0, 1, 1e-9);
    }
    const double pi = std::numbers::pi;
    return I / (C1 * AU) * C / (2 * pi * pi);
}

struct KKCase {
    const char* name;
    int ifBe;
    double p;
    std::vector<double> energyOverB;
    friend void PrintTo(const KKCase& c, std::ostream* os) { *os << c.name; }
};

class KramersKronig : public ::testing::TestWithParam<KKCase> {};

// Inner-shell-like law: the Fe K shell, 7.112 keV, about 3.3e4 barns at the edge.
TEST_P(KramersKronig, FpCalcAgreesWithTheExactIntegral) {
    const auto& c = GetParam();
    const PowerLaw law{7.112, 3.3e4, c.p};
    ElemRec r;
    TElement el(r);
    el.AddOrbital(test::powerLawOrbital(c.ifBe, law));
    for (double ratio : c.energyOverB) {
        const double e = law.B * ratio;
        FPCalc(el, e);
        const double exact = exactFp(law, e);
        const double tol = std::max(0.02, 0.01 * std::fabs(exact));
        EXPECT_NEAR(el.FP, exact, tol) << "E/B = " << ratio;
        EXPECT_TRUE(std::isfinite(el.FP));
    }
}

const std::vector<double> kBelow = {0.5, 0.7, 0.85, 0.93, 0.975};
const std::vector<double> kAbove = {1.025, 1.05, 1.1, 1.3, 1.7, 2.5, 4.0, 8.0};

INSTANTIATE_TEST_SUITE_P(Laws, KramersKronig,
                         ::testing::Values(KKCase{"Case0BelowP275", 0, 2.75, kBelow},
                                           KKCase{"Case0BelowP325", 0, 3.25, kBelow},
                                           KKCase{"Case0AboveP275", 0, 2.75, kAbove},
                                           KKCase{"Case0AboveP325", 0, 3.25, kAbove}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zarvel
