// Greedy row assignment of labels along one axis.
#include "curves/labellayout.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace zarvel {

std::vector<int> labelRows(std::span<const double> centres, std::span<const double> widths,
                           double gap, int maxRows) {
    const std::size_t n = std::min(centres.size(), widths.size());
    std::vector<int> rows(n, 0);
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return centres[a] < centres[b]; });
    std::vector<double> rowEnd(std::max(maxRows, 1), -std::numeric_limits<double>::infinity());
    for (std::size_t i : order) {
        const double left = centres[i] - widths[i] / 2;
        std::size_t row = 0;
        while (row < rowEnd.size() && rowEnd[row] + gap > left) ++row;
        if (row == rowEnd.size())
            row = static_cast<std::size_t>(std::min_element(rowEnd.begin(), rowEnd.end()) -
                                           rowEnd.begin());
        rows[i] = static_cast<int>(row);
        rowEnd[row] = centres[i] + widths[i] / 2;
    }
    return rows;
}

}  // namespace zarvel
