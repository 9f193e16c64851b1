// The energies at which the Curves window computes its curves.
#pragma once

#include <span>
#include <vector>

#include "curves/range.h"

namespace zarvel {

/// Points spread evenly along the axis over the visible range.
inline constexpr int kCurvePointsMin = 2000;
/// No curve point lies closer than this to an edge, keV (0.1 eV). The free-atom f′ falls
/// logarithmically without bound at the edge itself; real edges are broadened by the
/// core hole's lifetime and the beam's bandwidth (eV), so a value nearer means nothing.
inline constexpr double kEdgeGapKeV = 1e-4;
/// Distances from an edge of the extra points on either side, keV (0.1 eV to 30 eV), so
/// the jump and the logarithmic shape beside it stay sharp at any zoom.
inline constexpr double kEdgeBracketsKeV[] = {1e-4, 3e-4, 1e-3, 3e-3, 1e-2, 3e-2};

/// A stretch where a curve changes quickly but smoothly (around a broadened edge), keV. There
/// the even points give way to a grid through `centreKeV` whose step is `finestStepKeV` times
/// the smallest power of two that is no finer than the even points' spacing there. The grid
/// points of a coarse step are among those of a finer one, so a computer that caches its
/// values computes each energy once however the range is zoomed and panned.
struct DenseZone {
    double centreKeV = 0;
    double halfWidthKeV = 0;
    double finestStepKeV = 0;
};

/// Ascending energies, keV: at least `evenPoints` spread evenly along `axis` from
/// r.fromKeV to r.toKeV (both included), none within kEdgeGapKeV of an edge in `edgesKeV`,
/// plus the bracket points of every edge inside the range. Inside a zone of `zones` the even
/// points are replaced by its grid (the range's ends stay).
std::vector<double> sampleEnergies(const EnergyRange& r, Axis axis,
                                   std::span<const double> edgesKeV,
                                   int evenPoints = kCurvePointsMin,
                                   std::span<const DenseZone> zones = {});

/// The grid step of `zone` over range `r` on `axis` with `evenPoints` even points, keV.
double denseStepKeV(const DenseZone& zone, const EnergyRange& r, Axis axis,
                    int evenPoints = kCurvePointsMin);

}  // namespace zarvel
