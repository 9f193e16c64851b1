// The five-point Gauss–Legendre rule of the dispersion integral: the node positions that the
// cross-section file's pairs 6–10 stand for, and the weights.
#pragma once

#include "element/fixedtypes.h"

namespace zarvel {

/// Five-point Gauss–Legendre nodes and weights on [0, 1]: the roots of P₅ and their weights
/// (Abramowitz and Stegun, Handbook of Mathematical Functions, table 25.4) mapped from
/// [−1, 1] by x ↦ (1 + x)/2, w ↦ w/2. Node i of an orbital of binding energy B stands for the
/// photon energy B/X, B/√X or B/X² (integration case 0, 1 or 2).
inline constexpr Vec5 XLG = {0.046910077031, 0.230765344947, 0.5, 0.769234655053, 0.953089922969};
inline constexpr Vec5 ALG = {0.118463442528, 0.239314335250, 0.284444444444, 0.239314335250,
                             0.118463442528};

}  // namespace zarvel
