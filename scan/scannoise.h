// The noise of a scan's signal at each point: from its counts where the file has them, else
// from the scatter of the points about a local smooth curve.
#pragma once

#include <span>
#include <vector>

namespace zarvel {

/// The points on either side whose scatter estimates a point's noise: a running mean of the
/// squared residuals over ±kNoiseWindowPoints points.
inline constexpr std::size_t kNoiseWindowPoints = 8;

/// The standard deviation of `y` at each point from the scatter about a local smooth curve:
/// the residual of each point from the cubic through its two neighbours on either side
/// (which a smooth edge follows within the noise), divided by √(1 + Σw²) for the noise of
/// the neighbours' weights w, its square averaged over ±kNoiseWindowPoints points. Needs 5
/// points or more (else zeros).
std::vector<double> scatterNoise(std::span<const double> e, std::span<const double> y);

}  // namespace zarvel
