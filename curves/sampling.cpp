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

bool inAZone(double e, std::span<const DenseZone> zones) {
    for (const DenseZone& z : zones)
        if (std::abs(e - z.centreKeV) <= z.halfWidthKeV) return true;
    return false;
}

}  // namespace

double denseStepKeV(const DenseZone& zone, const EnergyRange& r, Axis axis, int evenPoints) {
    // The even points' spacing in energy at the zone's centre.
    const double a = axisValue(axis, r.fromKeV), b = axisValue(axis, r.toKeV);
    const double c = std::clamp(zone.centreKeV, r.fromKeV, r.toKeV);
    const double spacing = std::abs(
        keVOfAxisValue(axis, axisValue(axis, c) + (b - a) / std::max(evenPoints - 1, 1)) - c);
    double step = zone.finestStepKeV;
    while (step < spacing) step *= 2;
    return step;
}

std::vector<double> sampleEnergies(const EnergyRange& r, Axis axis,
                                   std::span<const double> edgesKeV, int evenPoints,
                                   std::span<const DenseZone> zones) {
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
        if (static_cast<int>(out.size()) >= evenPoints || !zones.empty()) break;
        n += evenPoints - static_cast<int>(out.size()) - 1;
    }
    for (double edge : edgesKeV) {
        if (!(edge > r.fromKeV && edge < r.toKeV)) continue;
        for (double d : kEdgeBracketsKeV)
            for (double e : {edge - d, edge + d})
                if (e >= r.fromKeV && e <= r.toKeV && !nearAnEdge(e, edgesKeV)) out.push_back(e);
    }
    if (!zones.empty()) {
        // The ends stay, so the curves span the range; inside, each zone's grid.
        std::erase_if(
            out, [&](double e) { return e != r.fromKeV && e != r.toKeV && inAZone(e, zones); });
        for (const DenseZone& z : zones) {
            if (!(z.finestStepKeV > 0 && z.halfWidthKeV > 0)) continue;
            const double lo = std::max(r.fromKeV, z.centreKeV - z.halfWidthKeV);
            const double hi = std::min(r.toKeV, z.centreKeV + z.halfWidthKeV);
            if (!(lo <= hi)) continue;
            // Multiples of the finest step, so that every step's points are computed alike.
            const auto mult = static_cast<long long>(
                std::lround(denseStepKeV(z, r, axis, evenPoints) / z.finestStepKeV));
            long long m = static_cast<long long>(std::ceil((lo - z.centreKeV) / z.finestStepKeV));
            m = (m >= 0 ? (m + mult - 1) / mult : -((-m) / mult)) * mult;
            for (;; m += mult) {
                const double e = z.centreKeV + static_cast<double>(m) * z.finestStepKeV;
                if (e > hi) break;
                if (e >= lo && !nearAnEdge(e, edgesKeV)) out.push_back(e);
            }
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace zarvel
