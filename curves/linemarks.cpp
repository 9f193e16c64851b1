// The lines marked on the Curves window's plot at each zoom.
#include "curves/linemarks.h"

#include <algorithm>

#include "element/symbols.h"

namespace zarvel {

double weakestMarkedRate(double widthKeV) {
    if (widthKeV >= kStrongLinesOnlyWidthKeV) return kStrongLineRate;
    if (widthKeV > kAllLinesWidthKeV) return kZoomedLineRate;
    return 0;
}

std::vector<LineMark> lineMarks(const LineTables& tables, std::span<const int> zs,
                                const EnergyRange& range) {
    const double weakest = weakestMarkedRate(range.toKeV - range.fromKeV);
    std::vector<int> seen;
    std::vector<LineMark> marks;
    for (int z : zs) {
        if (std::find(seen.begin(), seen.end(), z) != seen.end()) continue;
        seen.push_back(z);
        for (const LineRecord& l : tables.lines(z))
            if (l.keV > range.fromKeV && l.keV < range.toKeV && l.rate >= weakest)
                marks.push_back({z, std::string(elementSymbol(z)) + " " + l.name(), l.keV, l.rate});
    }
    std::stable_sort(marks.begin(), marks.end(),
                     [](const LineMark& a, const LineMark& b) { return a.keV < b.keV; });
    return marks;
}

}  // namespace zarvel
