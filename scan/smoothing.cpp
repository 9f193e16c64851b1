// Local quadratic fits over a window in energy, by running sums of the window's moments.
#include "scan/smoothing.h"

#include <cmath>

namespace zarvel {

namespace {

// Σ u^m (m ≤ 4) and Σ u^m y (m ≤ 2) over a window of points, u = (E − origin)/half.
struct Moments {
    double s[5] = {}, t[3] = {};
    void add(double u, double y, double sign) {
        double p = sign;
        for (int m = 0; m < 5; ++m, p *= u) {
            s[m] += p;
            if (m < 3) t[m] += p * y;
        }
    }
    // The moments about origin + δ·half: u′ = u − δ, expanded by the binomial theorem.
    Moments shifted(double delta) const {
        static constexpr double binomial[5][5] = {
            {1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}};
        double power[5] = {1};
        for (int k = 1; k < 5; ++k) power[k] = power[k - 1] * -delta;
        Moments out;
        for (int m = 0; m < 5; ++m)
            for (int j = 0; j <= m; ++j) {
                out.s[m] += binomial[m][j] * power[m - j] * s[j];
                if (m < 3) out.t[m] += binomial[m][j] * power[m - j] * t[j];
            }
        return out;
    }
};

}  // namespace

std::vector<double> savitzkyGolay(std::span<const double> e, std::span<const double> y,
                                  double widthEv) {
    std::vector<double> out(y.begin(), y.end());
    if (!(widthEv > 0) || e.empty()) return out;
    const double half = widthEv / 2;
    // A point at ±half is in the window, within a part in 10^9 (energies summed in steps).
    const double reach = half * (1 + 1e-9);
    // The window [lo, hi] of point i, and its moments about `origin`, which stays within half
    // a width below E_i (so that the shift to E_i is well conditioned): when E_i moves farther,
    // the sums start afresh about E_i. Each point enters and leaves the sums once between two
    // fresh starts, and a fresh start comes after half a width: O(n) in all.
    std::size_t lo = 0, hi = 0;
    double origin = e[0];
    Moments sums;
    sums.add(0, y[0], 1);
    for (std::size_t i = 0; i < e.size(); ++i) {
        while (e[i] - e[lo] > reach) {
            sums.add((e[lo] - origin) / half, y[lo], -1);
            ++lo;
        }
        if (hi < i) {
            hi = i;
            sums = {};
            origin = e[i];
            for (std::size_t k = lo; k <= hi; ++k) sums.add((e[k] - origin) / half, y[k], 1);
        }
        while (hi + 1 < e.size() && e[hi + 1] - e[i] <= reach) {
            ++hi;
            sums.add((e[hi] - origin) / half, y[hi], 1);
        }
        if (e[i] - origin > half) {
            sums = {};
            origin = e[i];
            for (std::size_t k = lo; k <= hi; ++k) sums.add((e[k] - origin) / half, y[k], 1);
        }
        if (hi - lo + 1 < 4) continue;
        // Normal equations of y ≈ a + b u + c u² with u = (E − E_i)/half: the value is a.
        const Moments m = sums.shifted((e[i] - origin) / half);
        const double* s = m.s;
        const double* t = m.t;
        // Cramer's rule on the symmetric 3×3 system [s0 s1 s2; s1 s2 s3; s2 s3 s4].
        const double det = s[0] * (s[2] * s[4] - s[3] * s[3]) - s[1] * (s[1] * s[4] - s[3] * s[2]) +
                           s[2] * (s[1] * s[3] - s[2] * s[2]);
        if (!(std::fabs(det) > 1e-12)) continue;
        const double detA = t[0] * (s[2] * s[4] - s[3] * s[3]) -
                            s[1] * (t[1] * s[4] - s[3] * t[2]) + s[2] * (t[1] * s[3] - s[2] * t[2]);
        out[i] = detA / det;
    }
    return out;
}

}  // namespace zarvel
