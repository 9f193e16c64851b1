// Planning a MAD experiment on broadened curves: inflection at the f′ minimum, peak where the
// edge's rise of f″ levels off.
#pragma once

#include <functional>

#include "curves/planning.h"

namespace zarvel {

/// The search's grid step is the edge's width W = Γ + ΔE (core hole and bandwidth, FWHM)
/// over kPlanStepsPerWidth.
inline constexpr double kPlanStepsPerWidth = 20;
/// The inflection is sought within kInflectionReachWidths·W of the edge, the peak up to
/// kPeakReachWidths·W above the inflection (Se K: 8 and 59 eV).
inline constexpr double kInflectionReachWidths = 2;
inline constexpr double kPeakReachWidths = 15;
/// The broadened free atom's f″ has no maximum near most edges: it approaches the free
/// atom's plateau over 20–40 eV, and above U L3 keeps rising for hundreds. So the peak is
/// where the edge's rise levels off: the first energy above the inflection at which f″
/// rises at this fraction of its steepest rate (the rate at the inflection). For a
/// Lorentzian step that is 3 half widths above the edge, where f″ has made 90 % of its jump
/// (Se K: 4 eV above, 3.55 of a 3.75 e plateau); for a curve with a white line, just below
/// the line's maximum.
inline constexpr double kPeakSlopeFraction = 0.1;

/// The plan of `edge` for the curve `at` (f′, f″ and μ of an energy in keV) whose edge is
/// broadened to the width `widthEv` (> 0, eV), the remote `remoteOffsetKeV` above the edge.
/// The inflection is the smallest f′ on the search grid, refined by the parabola through its
/// neighbours; the peak is interpolated between the grid points where f″'s slope crosses
/// kPeakSlopeFraction of its largest within W of the inflection. Every value is `at` of the
/// energy given, so a readout there agrees. peakAtSearchEnd: f″ still rises steeply at the
/// end of the search.
EdgePlan planBroadenedEdge(const std::function<CurvePoint(double keV)>& at, const Edge& edge,
                           double widthEv, double remoteOffsetKeV = kRemoteOffsetKeV);

}  // namespace zarvel
