// Axis values to pixel columns of the Curves plot and back; pure functions.
#pragma once

#include <algorithm>
#include <cmath>

namespace zarvel {

/// Axis value at pixel column `px` of a plot area starting at `left` and `width` pixels
/// wide that shows `min` (at left) to `max` (at left + width).
constexpr double valueAtPixel(double px, double left, double width, double min, double max) {
    return width > 0 ? min + (px - left) / width * (max - min) : min;
}

/// Pixel column of axis value `v` in the same area.
constexpr double pixelOfValue(double v, double left, double width, double min, double max) {
    return max != min ? left + (v - min) / (max - min) * width : left;
}

/// Decimals of the tick labels of an axis whose ticks lie `step` apart: the fewest that
/// write every multiple of the step exactly, so that no two labels read the same
/// (0.0005 → 4, 0.00025 → 5, 2 → 0). At most kMaxTickDecimals.
inline constexpr int kMaxTickDecimals = 12;
inline int tickDecimals(double step) {
    if (!(std::isfinite(step) && step > 0)) return 0;
    double scaled = step;
    for (int d = 0; d < kMaxTickDecimals; ++d, scaled *= 10)
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * scaled) return d;
    return kMaxTickDecimals;
}

}  // namespace zarvel
