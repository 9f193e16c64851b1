// Curve sampling: even steps along the axis, edges bracketed and kept clear.
#include "curves/sampling.h"

#include <algorithm>
#include <cmath>

namespace zarvel {

namespace {

bool nearAnEdge(double e, std::span<const double> edges) {
    for (double b : edges)
        if (std::abs(e - b) < kEdgeGapKeV * (1 - 1e-9)) return true;
    return false;
}

}  // namespace

std::vector<double> sampleEnergies(const EnergyRange& r, Axis axis,
                                   std::span<const double> edgesKeV, int evenPoints) {
    const double a = axisValue(axis, r.fromKeV), b = axisValue(axis, r.toKeV);
    std::vector<double> out;
    // Points near an edge are dropped, so take more steps until enough remain.
    for (int n = std::max(evenPoints, 2);; ++n) {
        out.clear();
        for (int i = 0; i < n; ++i) {
            const double e =
                i == 0 ? r.fromKeV
                       : (i == n - 1 ? r.toKeV : keVOfAxisValue(axis, a + (b - a) * i / (n - 1)));
            if (!nearAnEdge(e, edgesKeV)) out.push_back(e);
        }
        if (static_cast<int>(out.size()) >= evenPoints) break;
        n += evenPoints - static_cast<int>(out.size()) - 1;
    }
    for (double edge : edgesKeV) {
        if (!(edge > r.fromKeV && edge < r.toKeV)) continue;
        for (double d : kEdgeBracketsKeV)
            for (double e : {edge - d, edge + d})
                if (e >= r.fromKeV && e <= r.toKeV && !nearAnEdge(e, edgesKeV)) out.push_back(e);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace zarvel
