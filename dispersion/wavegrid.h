// The wavelength grid of the dispersion curves: 0.16 to 3.0 Å in 540 equal steps.
#pragma once

namespace zarvel {

/// Ends of the grid, Å.
inline constexpr double kGridLMin = 0.16;
inline constexpr double kGridLMax = 3.0;
/// Steps between the ends, and the points of the grid (both ends included).
inline constexpr int kGridSteps = 540;
inline constexpr int kGridPoints = kGridSteps + 1;
/// Step of the grid, Å.
inline constexpr double kGridStep = (kGridLMax - kGridLMin) / kGridSteps;

/// Wavelength of grid point i (0..kGridSteps) of a grid from `lMin` in steps of `step`, Å.
constexpr double gridWavelength(int i, double lMin = kGridLMin, double step = kGridStep) {
    return lMin + i * step;
}

}  // namespace zarvel
