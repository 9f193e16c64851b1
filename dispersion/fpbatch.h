// f', f'' and μ of one element at many photon energies, vectorised across the energies.
#pragma once

#include <span>

#include "detmath/detmath.h"
#include "element/element.h"

namespace zarvel {

/// Computes, for every photon energy `kev[i]` (keV, > 0), f' into `fp[i]` and f'' into
/// `fpp[i]` (electrons) and the photo-absorption cross section into `muBarn[i]` (barns per
/// atom), as FPCalc does at that energy; `el` itself is left unchanged. The four spans must
/// have the same length (else std::invalid_argument). The sums run in FPCalc's order with
/// FPCalc's operations and detmath's exp and log, vectorised across energies in the
/// instruction set `isa` (a supported one, else std::invalid_argument): the results are
/// FPCalc's bit for bit in every instruction set.
void fpCalcBatch(const TElement& el, std::span<const double> kev, std::span<double> fp,
                 std::span<double> fpp, std::span<double> muBarn,
                 detmath::Isa isa = detmath::activeIsa());

}  // namespace zarvel
