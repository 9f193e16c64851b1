// A point's noise from its residual about the cubic through its neighbours.
#include "scan/scannoise.h"

#include <algorithm>
#include <cmath>

namespace zarvel {

std::vector<double> scatterNoise(std::span<const double> e, std::span<const double> y) {
    const std::size_t n = e.size();
    std::vector<double> variance(n, 0.0), sigma(n, 0.0);
    if (n < 5) return sigma;
    for (std::size_t i = 0; i < n; ++i) {
        // Two neighbours on either side, or the four nearest on one side at an end.
        std::size_t idx[4], k = 0;
        const std::size_t lo = i < 2 ? 0 : std::min(i - 2, n - 5);
        for (std::size_t j = lo; j < lo + 5; ++j)
            if (j != i) idx[k++] = j;
        double predicted = 0, weights = 0;
        for (std::size_t a = 0; a < 4; ++a) {
            double w = 1;  // Lagrange's weight of point idx[a] at e[i]
            for (std::size_t b = 0; b < 4; ++b)
                if (b != a) w *= (e[i] - e[idx[b]]) / (e[idx[a]] - e[idx[b]]);
            predicted += w * y[idx[a]];
            weights += w * w;
        }
        const double r = y[i] - predicted;
        variance[i] = r * r / (1 + weights);
    }
    // The running mean over the window, by prefix sums.
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + variance[i];
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i > kNoiseWindowPoints ? i - kNoiseWindowPoints : 0;
        const std::size_t b = std::min(n, i + kNoiseWindowPoints + 1);
        sigma[i] = std::sqrt((sum[b] - sum[a]) / static_cast<double>(b - a));
    }
    return sigma;
}

}  // namespace zarvel
