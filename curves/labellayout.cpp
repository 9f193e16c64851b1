// Greedy placement of labels along one axis, in a few rows.
#include "curves/labellayout.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace zarvel {

std::vector<LabelPlace> placeLabels(std::span<const double> centres, std::span<const double> widths,
                                    double gap, int maxRows, double minLeft, double maxRight) {
    const std::size_t n = std::min(centres.size(), widths.size());
    std::vector<LabelPlace> places(n);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centres[a] < centres[b]; });
    std::vector<double> rowEnd(std::max(maxRows, 1), -std::numeric_limits<double>::infinity());
    for (std::size_t i : order) {
        const double wanted = std::clamp(centres[i] - widths[i] / 2, minLeft, maxRight - widths[i]);
        std::size_t best = 0;
        double bestLeft = std::numeric_limits<double>::infinity();
        for (std::size_t r = 0; r < rowEnd.size(); ++r) {
            const double left = std::max(wanted, rowEnd[r] + gap);
            if (left < bestLeft) best = r, bestLeft = left;
            if (left == wanted) break;
        }
        const double left = std::min(bestLeft, std::max(minLeft, maxRight - widths[i]));
        places[i] = {static_cast<int>(best), left};
        rowEnd[best] = left + widths[i];
    }
    return places;
}

}  // namespace zarvel
