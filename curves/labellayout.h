// Rows for edge labels so that neighbouring labels do not overlap.
#pragma once

#include <span>
#include <vector>

namespace zarvel {

/// One row (0 = first) for each label centred at `centres[i]` with width `widths[i]`
/// (pixels): left to right, each label goes into the first row where it keeps `gap` pixels
/// from the label before it; when all `maxRows` rows are taken, into the row whose last
/// label ends furthest left.
std::vector<int> labelRows(std::span<const double> centres, std::span<const double> widths,
                           double gap, int maxRows);

}  // namespace zarvel
