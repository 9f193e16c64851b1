// The floor of the batch work: the batch path's arithmetic per energy and orbital, no physics.
#pragma once

#include <cstddef>

#include "element/element.h"

namespace zarvel::bench {

/// For every photon energy `kev[i]` (keV, n of them) of one element, what the batch path
/// computes without its cases: the log of the energy, a three-point interpolation of ln σ,
/// its exp, a five-node quadrature with one division a node, the log of the closed-form
/// term's ratio, and the sums, in blocks of 64 energies vectorised with detmath's kernels
/// (AVX2 where the CPU has it). Each orbital takes the integration case 0 form and the
/// interpolation window of each block's first energy: no edge, pole or table checks. The
/// values are f′-, f″- and μ-like numbers of the right size, not the physics.
void floorBatch(const TElement& el, const double* kev, double* fp, double* fpp, double* mu,
                std::size_t n);

}  // namespace zarvel::bench
