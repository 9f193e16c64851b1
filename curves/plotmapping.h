// Axis values to pixel columns of the Curves plot and back; pure functions.
#pragma once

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

}  // namespace zarvel
