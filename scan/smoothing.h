// Savitzky–Golay smoothing of a scan whose points need not be evenly spaced.
#pragma once

#include <span>
#include <vector>

namespace zarvel {

/// Each value replaced by the quadratic least-squares fit through the points within
/// ±widthEv/2 of it (eV), taken at its energy: Savitzky–Golay's filter, which on evenly
/// spaced points it is, for any spacing. A quadratic keeps peak heights that a running mean
/// would lower. Points with fewer than three neighbours in reach are kept. `widthEv` ≤ 0
/// returns the values unchanged; a point at ±widthEv/2 to within a part in 10^9 is in the
/// window. O(n): the fits come from running sums over the window.
std::vector<double> savitzkyGolay(std::span<const double> e, std::span<const double> y,
                                  double widthEv);

}  // namespace zarvel
