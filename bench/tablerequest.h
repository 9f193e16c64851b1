// The command line of the bench's floor program (zarvel-floor): which points, which elements, how
// many threads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dispersion/wavegrid.h"
#include "export/tableformats.h"

namespace zarvel::bench {

/// zarvel-calc's --grid (the 541 wavelengths of the window's curves) or --energy-range
/// FROM:TO:STEP (keV, TO included within rounding, as zarvel-calc counts it).
struct Points {
    bool grid = true;
    double from = 0, step = 0;  ///< keV, of a range
    std::size_t count = kGridPoints;

    /// Wavelength (Å) and energy (keV) of point i, as zarvel-calc computes them.
    void point(std::size_t i, double& wavelength, double& kev) const;
};

struct TableRequest {
    unsigned threads = 1;
    Points points;
    std::vector<int> atomicNumbers;  ///< 3..98, in the order given
};

/// `[--threads N] (--grid | --energy-range FROM:TO:STEP) ELEMENT...` (symbols or atomic
/// numbers); nullopt on anything else. Threads default to zarvel-calc's count.
std::optional<TableRequest> parseTableRequest(int argc, char** argv);

/// The tsv table's header line, zarvel-calc's.
inline const std::string kTableHeader = tableHeader(false) + "\n";

}  // namespace zarvel::bench
