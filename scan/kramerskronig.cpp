// The piecewise-linear transform in closed form.
#include "scan/kramerskronig.h"

#include <cmath>
#include <numbers>

namespace zarvel {

namespace {

// I(x) = P∫ Δ(E′)/(x − E′) dE′ for the piecewise-linear Δ, any real x. On each segment
// Δ(E′) = Δ_seg(x) − m (x − E′), whose integral is Δ_seg(x)·ln|(x − e_j)/(x − e_j+1)| − m h.
// Gathered by node, the factor of ln|x − e_j| is (m_j − m_j−1)(x − e_j), with m_−1 = 0 and
// m_n = 0 and the end values Δ_0 and Δ_n as jumps, so no term is singular at a node.
double pole(std::span<const double> e, std::span<const double> d, double x) {
    const std::size_t n = e.size();
    if (n < 2) return 0;
    double sum = 0;
    double mPrev = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double m = j + 1 < n ? (d[j + 1] - d[j]) / (e[j + 1] - e[j]) : 0;
        double c = (m - mPrev) * (x - e[j]);
        if (j == 0) c += d[0];
        if (j + 1 == n) c -= d[n - 1];
        const double dist = std::fabs(x - e[j]);
        if (c != 0 && dist > 0) sum += c * std::log(dist);
        mPrev = m;
    }
    // Σ −m_j h_j = −(Δ_n − Δ_0).
    return sum - (d[n - 1] - d[0]);
}

}  // namespace

double differenceKK(std::span<const double> e, std::span<const double> d, double energyEv) {
    // 2E′/(E² − E′²) = 1/(E − E′) − 1/(E + E′), and ∫Δ/(E + E′) = −I(−E).
    return (pole(e, d, energyEv) + pole(e, d, -energyEv)) / std::numbers::pi;
}

}  // namespace zarvel
