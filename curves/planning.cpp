// Peak, inflection and remote of an edge, from a fine scan of the computed curve.
#include "curves/planning.h"

#include <cmath>

namespace zarvel {

EdgePlan planEdge(TElement& el, const Edge& edge, double remoteOffsetKeV) {
    EdgePlan plan{edge, {}, {}, computePoint(el, edge.keV + remoteOffsetKeV)};
    const int steps = static_cast<int>(std::lround(kPlanHalfWidthKeV / kPlanStepKeV));
    bool first = true;
    for (int k = -steps; k <= steps; ++k) {
        if (k == 0) continue;
        const CurvePoint p = computePoint(el, edge.keV + k * kPlanStepKeV);
        if (first || p.fpp > plan.peak.fpp) plan.peak = p;
        if (first || p.fp < plan.inflection.fp) plan.inflection = p;
        first = false;
    }
    const double end = kPlanHalfWidthKeV - 0.5 * kPlanStepKeV;
    plan.peakAtSearchEnd = std::abs(plan.peak.keV - edge.keV) > end;
    return plan;
}

}  // namespace zarvel
