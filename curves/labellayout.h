// Places edge labels in rows so that neighbouring labels do not overlap.
#pragma once

#include <span>
#include <vector>

namespace zarvel {

/// Where one label goes: its row (0 = first) and its left edge, pixels.
struct LabelPlace {
    int row = 0;
    double left = 0;
    friend bool operator==(const LabelPlace&, const LabelPlace&) = default;
};

/// Places labels of widths `widths[i]` wanted centred at `centres[i]` (pixels, any order),
/// left to right, within [minLeft, maxRight]. Each goes into the row where it moves least to
/// the right to keep `gap` pixels from the label before it (the first such row when it need
/// not move), so a crowd of edges spreads out to the right; the caller draws a leader line
/// from a moved label to its edge. A label that would pass maxRight is held at it.
std::vector<LabelPlace> placeLabels(std::span<const double> centres, std::span<const double> widths,
                                    double gap, int maxRows, double minLeft, double maxRight);

}  // namespace zarvel
