// Values to pixel rows and columns of the two plots; pure functions, no drawing.
#pragma once

namespace zarvel {

/// Dispersion plot: rows of the area are 0..259; the range's lower end maps to this row.
inline constexpr int kFPPlotBottom = 260;
/// Dispersion plot: points of each polyline (grid points 0..538); the last two are not drawn.
inline constexpr int kFPPolylinePoints = 539;
/// Dispersion plot: last column of the marker and of the zero line.
inline constexpr int kFPLastColumn = 539;
/// Real-part plot: rows 0..263; the range's lower end maps to this row.
inline constexpr int kRealPlotBottom = 264;
/// Real-part plot: last column of the zero line.
inline constexpr int kRealLastColumn = 467;
/// Real-part plot: θ step between columns, rad (80° / 467).
inline constexpr double kRealPlotScale = 0.00298985739099671;

/// Largest pixel offset a value maps to. Beyond it (and for a value that is not a number)
/// the offset is held at ±kPixelLimit, far outside any area, so the point stays clipped.
inline constexpr int kPixelLimit = 1000000;

/// trunc(v), truncation toward zero, held within ±kPixelLimit; NaN gives −kPixelLimit.
constexpr int truncPixels(double v) {
    if (!(v > -kPixelLimit)) return -kPixelLimit;
    if (!(v < kPixelLimit)) return kPixelLimit;
    return static_cast<int>(v);
}

/// Row of value `v` (electrons): bottom − trunc((v − fMin) · fScale); fScale in px/electron.
constexpr int plotRow(double v, double fMin, double fScale, int bottom) {
    return bottom - truncPixels((v - fMin) * fScale);
}

/// Column of the wavelength marker: trunc((wave − lMin) / del) held within 1..539 (Å).
constexpr int markerColumn(double wave, double lMin, double del) {
    const int wx = truncPixels((wave - lMin) / del);
    if (wx <= 0) return 1;
    if (wx >= kFPLastColumn + 1) return kFPLastColumn;
    return wx;
}

}  // namespace zarvel
