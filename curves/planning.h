// Planning a MAD experiment at one edge: peak, inflection and remote energies.
#pragma once

#include <string_view>

#include "curves/curvedata.h"
#include "curves/edges.h"

namespace zarvel {

/// Default distance of the high-energy remote above the edge, keV (150 eV, in the usual
/// 100–200 eV).
inline constexpr double kRemoteOffsetKeV = 0.15;
/// The remote offsets a user may choose, keV (10 eV to 2 keV).
inline constexpr double kRemoteOffsetMinKeV = 0.01;
inline constexpr double kRemoteOffsetMaxKeV = 2.0;
/// The peak and the inflection are sought within this distance of the edge, keV (±10 eV,
/// where white lines lie), in steps of kPlanStepKeV, never closer to the edge than one step.
inline constexpr double kPlanHalfWidthKeV = 0.01;
inline constexpr double kPlanStepKeV = 1e-4;

/// Said beside every plan: the computed curve is a free atom's.
inline constexpr std::string_view kFluorescenceScanNote =
    "Real edges have white lines and chemical shifts that this free-atom calculation lacks, "
    "so take the final peak and inflection energies from a fluorescence scan of the crystal.";

/// Energies of a MAD data set at one edge, each with f′ and f″ (electrons).
struct EdgePlan {
    Edge edge;
    CurvePoint peak;        ///< largest f″ near the edge
    CurvePoint inflection;  ///< smallest f′ near the edge
    CurvePoint remote;      ///< the edge energy plus the remote offset
    /// The largest f″ lies at the end of the search (f″ keeps rising above the edge, as at
    /// the L3 edges of heavy atoms): the free-atom curve has no peak to aim at there.
    bool peakAtSearchEnd = false;
};

/// The plan for `edge` of `el`, with the remote `remoteOffsetKeV` keV above the edge.
EdgePlan planEdge(TElement& el, const Edge& edge, double remoteOffsetKeV = kRemoteOffsetKeV);

}  // namespace zarvel
