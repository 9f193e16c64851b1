// The difference transform against the analytic pair of a Lorentzian line.
#include "scan/kramerskronig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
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

// The tree of moments against the sum point by point: a noisy line on unevenly spaced points
// (a dense stretch and a sparse one, as fine steps across an edge and coarse ones after it),
// at the points, between them and beyond the ends. The tree's neglected terms are below 3^-25
// of a group's sum; 1e-7 e bounds them and the rounding of either sum, whose 10^4 terms of up
// to 10^5 e cancel to a few electrons.
TEST(DifferenceKK, TreeEqualsThePointByPointSum) {
    const Line line{10.0, 2.0, 12660.0};
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 0.05);
    std::vector<double> e, d;
    double at = 12400;
    for (int i = 0; i < 10000; ++i) {
        at += i < 6000 ? 0.02 + 0.01 * (i % 3) : 0.3;
        e.push_back(at);
        d.push_back(line.fpp(at) + noise(random));
    }
    d.front() = d.back() = 0;
    ASSERT_GT(e.size(), kDirectKKPoints);
    const DifferenceKK tree(e, d);
    const std::vector<double> atPoints = tree.atPoints();
    for (std::size_t i = 0; i < e.size(); ++i)
        ASSERT_NEAR(atPoints[i], differenceKK(e, d, e[i]), 1e-7) << e[i];
    for (std::size_t i = 0; i < e.size(); i += 97) {
        EXPECT_NEAR(tree(e[i]), differenceKK(e, d, e[i]), 1e-7) << e[i];
        const double between = (e[i] + e[i + 1]) / 2;
        EXPECT_NEAR(tree(between), differenceKK(e, d, between), 1e-7) << between;
    }
    for (double beyond : {1000.0, 12000.0, 13000.0, 50000.0})
        EXPECT_NEAR(tree(beyond), differenceKK(e, d, beyond), 1e-7) << beyond;
}

}  // namespace
}  // namespace zarvel
