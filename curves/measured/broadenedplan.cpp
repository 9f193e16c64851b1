// The search for the inflection and the peak on a grid scaled to the edge's width.
#include "curves/measured/broadenedplan.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zarvel {

EdgePlan planBroadenedEdge(const std::function<CurvePoint(double keV)>& at, const Edge& edge,
                           double widthEv, double remoteOffsetKeV) {
    const double h = widthEv / kPlanStepsPerWidth / 1000;  // keV
    const int below = static_cast<int>(std::lround(kInflectionReachWidths * kPlanStepsPerWidth));
    const int above = below + static_cast<int>(std::lround(kPeakReachWidths * kPlanStepsPerWidth));
    // Grid points k·h from the edge, k = −below … above; the edge's own index is `below`.
    std::vector<CurvePoint> g;
    g.reserve(static_cast<std::size_t>(below + above + 1));
    for (int k = -below; k <= above; ++k) g.push_back(at(edge.keV + k * h));
    const auto index = [below](int k) { return static_cast<std::size_t>(k + below); };

    EdgePlan plan{edge, {}, {}, at(edge.keV + remoteOffsetKeV)};

    // Inflection: the smallest f′ within reach of the edge, at the parabola's vertex.
    int ki = -below;
    for (int k = -below; k <= below; ++k)
        if (g[index(k)].fp < g[index(ki)].fp) ki = k;
    double inflectionKeV = edge.keV + ki * h;
    if (ki > -below && ki < above) {
        const double a = g[index(ki - 1)].fp, b = g[index(ki)].fp, c = g[index(ki + 1)].fp;
        const double curvature = a - 2 * b + c;
        if (curvature > 0) inflectionKeV += std::clamp(0.5 * (a - c) / curvature, -1.0, 1.0) * h;
    }
    plan.inflection = at(inflectionKeV);

    // f″'s slope at the inner grid points; its steepest within one width of the inflection.
    auto slope = [&](int k) { return (g[index(k + 1)].fpp - g[index(k - 1)].fpp) / (2 * h); };
    const int reach = static_cast<int>(std::lround(kPlanStepsPerWidth));
    double steepest = 0;
    for (int k = std::max(ki - reach, -below + 1); k <= std::min(ki + reach, above - 1); ++k)
        steepest = std::max(steepest, slope(k));
    const double level = kPeakSlopeFraction * steepest;
    std::optional<double> peakKeV;
    if (steepest > 0) {
        // Past the steepest point, the first grid point whose slope is down to the level.
        int k = std::max(ki, -below + 2);
        while (k < above - 1 && slope(k + 1) >= slope(k)) ++k;
        for (; k < above; ++k) {
            const double s = slope(k);
            if (s > level) continue;
            const double s0 = slope(k - 1);
            const double t = s0 > s ? (s0 - level) / (s0 - s) : 1.0;
            peakKeV = edge.keV + (k - 1 + std::clamp(t, 0.0, 1.0)) * h;
            break;
        }
    }
    if (peakKeV) {
        plan.peak = at(*peakKeV);
    } else {
        // No levelling off within the search: its largest f″, at or near its end.
        int kp = ki;
        for (int k = ki; k <= above; ++k)
            if (g[index(k)].fpp > g[index(kp)].fpp) kp = k;
        plan.peak = g[index(kp)];
        plan.peakAtSearchEnd = steepest > 0;
    }
    return plan;
}

}  // namespace zarvel
