// The picture of an analysed scan as SVG, written by plain C++: f′ and f″ of the scan over
// the broadened free atom's, with the peak, the inflection and the remote marked.
#pragma once

#include <string>

#include "scan/analysis.h"

namespace zarvel {

/// Width and height of the picture, px.
inline constexpr int kScanPlotWidth = 800, kScanPlotHeight = 500;

/// An SVG document (UTF-8) of `result`: f″ and f′ of the scan (solid) and of the broadened
/// free atom (dashed) against energy in keV over the scan's range, a vertical line at each of
/// the three energies named with its energy (and its 1σ where the result has one), axes with
/// ticks, the element and edge as the title. Every text from the scan (its file name) is
/// escaped for XML.
std::string scanPlotSvg(const ScanResult& result);

}  // namespace zarvel
