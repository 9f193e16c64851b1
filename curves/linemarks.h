// The emission lines the Curves window marks on its plot: those of the shown elements inside
// the range, the strong ones only unless the range is narrow.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "curves/range.h"
#include "lines/fluorescence.h"
#include "lines/linetables.h"

namespace zarvel {

/// One line to mark: "Se Kα1" at 11.222 keV.
struct LineMark {
    int z = 0;
    std::string label;  ///< the element's symbol and the line's name (Siegbahn's where it has one)
    double keV = 0;
    double rate = 0;  ///< the line's share of its vacancy's radiative decays
};

/// Ranges at least this wide (keV) show the strong lines only (rate ≥ kStrongLineRate).
inline constexpr double kStrongLinesOnlyWidthKeV = 2.0;
/// Narrower ranges show lines from kZoomedLineRate; at most kAllLinesWidthKeV wide, every line.
inline constexpr double kZoomedLineRate = 0.01;
inline constexpr double kAllLinesWidthKeV = 0.2;

/// The weakest rate a range `widthKeV` wide marks: kStrongLineRate from
/// kStrongLinesOnlyWidthKeV up, kZoomedLineRate below it, 0 (every line) from
/// kAllLinesWidthKeV down.
double weakestMarkedRate(double widthKeV);

/// The lines of the elements `zs` (each once; outside Li–Cf skipped) strictly inside `range`
/// with at least weakestMarkedRate of its width, lowest energy first.
std::vector<LineMark> lineMarks(const LineTables& tables, std::span<const int> zs,
                                const EnergyRange& range);

}  // namespace zarvel
