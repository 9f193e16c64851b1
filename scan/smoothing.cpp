// Local quadratic fits over a window in energy.
#include "scan/smoothing.h"

#include <cmath>

namespace zarvel {

std::vector<double> savitzkyGolay(std::span<const double> e, std::span<const double> y,
                                  double widthEv) {
    std::vector<double> out(y.begin(), y.end());
    if (!(widthEv > 0)) return out;
    const double half = widthEv / 2;
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        while (e[i] - e[lo] > half) ++lo;
        if (hi < i) hi = i;
        while (hi + 1 < e.size() && e[hi + 1] - e[i] <= half) ++hi;
        if (hi - lo + 1 < 4) continue;
        // Normal equations of y ≈ a + b u + c u² with u = E − E_i: the value is a.
        double s[5] = {0, 0, 0, 0, 0}, t[3] = {0, 0, 0};
        for (std::size_t k = lo; k <= hi; ++k) {
            const double u = (e[k] - e[i]) / half;  // scaled for conditioning
            double p = 1;
            for (int m = 0; m < 5; ++m, p *= u) {
                s[m] += p;
                if (m < 3) t[m] += p * y[k];
            }
        }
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
