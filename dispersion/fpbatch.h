// f', f'' and μ of one element at many photon energies, vectorised across the energies.
#pragma once

#include <span>

#include "element/element.h"

namespace zarvel {

/// Where exp and log come from: the core's portable functions, as in FPCalc, or glibc's
/// vector ones.
enum class BatchMath {
    exact,   ///< the same bits as FPCalc at every energy
    vector,  ///< vector exp and log: within 1e-10 of FPCalc (see fpCalcBatch)
};

/// Computes, for every photon energy `kev[i]` (keV, > 0), f' into `fp[i]` and f'' into
/// `fpp[i]` (electrons) and the photo-absorption cross section into `muBarn[i]` (barns per
/// atom), as FPCalc does at that energy; `el` itself is left unchanged. The four spans must
/// have the same length (else std::invalid_argument). The sums run in FPCalc's order with
/// FPCalc's operations, vectorised across energies. With BatchMath::exact the results are
/// FPCalc's bit for bit; with BatchMath::vector exp and log come from glibc's vector library
/// (within 4 units in the last place), and f' and f'' are then within 1e-10 × max(|value|,
/// 1 electron) of FPCalc's, mu within 1e-10 relative (2.2e-12 the worst seen).
void fpCalcBatch(const TElement& el, std::span<const double> kev, std::span<double> fp,
                 std::span<double> fpp, std::span<double> muBarn,
                 BatchMath math = BatchMath::exact);

}  // namespace zarvel
