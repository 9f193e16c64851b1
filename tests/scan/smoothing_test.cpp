// Savitzky–Golay smoothing by running sums against the fit done afresh at every point.
#include "scan/smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zarvel {
namespace {

// The quadratic least-squares fit through the points within ±width/2 of e[i], at e[i]: the
// normal equations solved by Gaussian elimination, point by point.
double fitAt(const std::vector<double>& e, const std::vector<double>& y, std::size_t i,
             double width) {
    double a[3][4] = {};
    std::size_t used = 0;
    for (std::size_t k = 0; k < e.size(); ++k) {
        const double u = e[k] - e[i];
        // Within ±width/2 to a part in 10^9, as the filter takes energies summed in steps.
        if (std::fabs(u) > width / 2 * (1 + 1e-9)) continue;
        const double row[3] = {1, u, u * u};
        for (int p = 0; p < 3; ++p) {
            for (int q = 0; q < 3; ++q) a[p][q] += row[p] * row[q];
            a[p][3] += row[p] * y[k];
        }
        ++used;
    }
    if (used < 4) return y[i];
    for (int c = 0; c < 3; ++c)
        for (int r = c + 1; r < 3; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k) a[r][k] -= f * a[c][k];
        }
    double x[3];
    for (int r = 2; r >= 0; --r) {
        double v = a[r][3];
        for (int k = r + 1; k < 3; ++k) v -= a[r][k] * x[k];
        x[r] = v / a[r][r];
    }
    return x[0];
}

// Uneven points (fine steps, then coarse ones, as an edge scan) with noise, for windows of a
// few points to hundreds: the running sums agree with the fresh fits to 1e-9 of the signal's
// scale (1), and a quadratic comes back as it is.
TEST(SavitzkyGolay, RunningSumsEqualTheFitAtEachPoint) {
    std::mt19937_64 random(3);
    std::normal_distribution<double> noise(0, 0.02);
    std::vector<double> e, y, quadratic;
    double at = 12500;
    for (int i = 0; i < 3000; ++i) {
        at += i < 2000 ? 0.1 + 0.05 * (i % 4) : 2.0;
        e.push_back(at);
        y.push_back(1 + std::tanh((at - 12658) / 3) + noise(random));
        const double u = (at - 12700) / 100;
        quadratic.push_back(3 + 2 * u - 0.5 * u * u);
    }
    for (double width : {0.5, 3.0, 40.0}) {
        const std::vector<double> smooth = savitzkyGolay(e, y, width);
        for (std::size_t i = 0; i < e.size(); ++i)
            ASSERT_NEAR(smooth[i], fitAt(e, y, i, width), 1e-9) << width << " " << e[i];
        const std::vector<double> same = savitzkyGolay(e, quadratic, width);
        for (std::size_t i = 0; i < e.size(); ++i)
            ASSERT_NEAR(same[i], quadratic[i], 1e-9) << width << " " << e[i];
    }
    EXPECT_EQ(savitzkyGolay(e, y, 0), y);
}

}  // namespace
}  // namespace zarvel
