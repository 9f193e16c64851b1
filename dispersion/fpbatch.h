// f', f'' and μ of one element at many photon energies, vectorised across the energies.
#pragma once

#include <span>

#include "element/element.h"

namespace zarvel {

/// Computes, for every photon energy `kev[i]` (keV, > 0), f' into `fp[i]` and f'' into
/// `fpp[i]` (electrons) and the photo-absorption cross section into `muBarn[i]` (barns per
/// atom), as FPCalc does at that energy; `el` itself is left unchanged. The four spans must
/// have the same length (else std::invalid_argument). The sums run in FPCalc's order with
/// FPCalc's operations; only exp and log come from the vector library where the compiler
/// vectorises, so a result differs from FPCalc's by a few units in the last place of each
/// orbital's share: at most 1e-12 relative to the largest share's size (see the tests).
void fpCalcBatch(const TElement& el, std::span<const double> kev, std::span<double> fp,
                 std::span<double> fpp, std::span<double> muBarn);

}  // namespace zarvel
