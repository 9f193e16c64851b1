// The difference transform against the analytic pair of a Lorentzian line.
#include "scan/kramerskronig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zarvel {
namespace {

constexpr double kPi = std::numbers::pi;

// A line of area S (e·eV) and half width w at E1: f″ = (S/π)·w/((E − E1)² + w²), whose
// transform (2/π)P∫E′f″/(E² − E′²) is (S/π)·[(E − E1)/((E − E1)² + w²) − (E + E1)/((E + E1)²
// + w²)]: the pole pair of S/(E − E1 − iw), and its mirror at −E1.
struct Line {
    double S, w, E1;
    double fpp(double e) const { return S / kPi * w / ((e - E1) * (e - E1) + w * w); }
    double fp(double e) const {
        const double a = e - E1, b = e + E1;
        return S / kPi * (a / (a * a + w * w) - b / (b * b + w * w));
    }
};

TEST(DifferenceKK, LorentzianLineGivesItsAnalyticPartner) {
    const Line line{10.0, 2.0, 12660.0};
    std::vector<double> e, d;
    for (int i = -2000; i <= 2000; ++i) {
        e.push_back(line.E1 + 0.1 * i);
        d.push_back(line.fpp(e.back()));
    }
    // On the points and between them; the ends of the 400 eV window hold 0.4 % of the area.
    for (double at : {-30.0, -5.0, -2.0, -0.05, 0.0, 0.1, 1.0, 2.0, 7.3, 50.0})
        EXPECT_NEAR(differenceKK(e, d, line.E1 + at), line.fp(line.E1 + at), 3e-3) << at;
}

TEST(DifferenceKK, StepGivesTheLogarithm) {
    // A box of height A from a to b: A/π·ln|(E − a)/(E − b)| (and its tiny mirror), finite at
    // the box's ends where the transform of a step is infinite only at the step itself.
    const double A = 2, a = 12600, b = 12700;
    const std::vector<double> e{a, b}, d{A, A};
    const double E = 12650;
    const double want =
        A / kPi * (std::log(std::fabs((E - a) / (E - b))) - std::log((E + b) / (E + a)));
    EXPECT_NEAR(differenceKK(e, d, E), want, 1e-12);
    EXPECT_TRUE(std::isfinite(differenceKK(e, d, a)));
}

TEST(DifferenceKK, ZeroDifferenceGivesZero) {
    const std::vector<double> e{1, 2, 3}, d{0, 0, 0};
    EXPECT_EQ(differenceKK(e, d, 2), 0);
}

}  // namespace
}  // namespace zarvel
