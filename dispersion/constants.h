// Constants of the dispersion computation.
#pragma once

#include "element/fixedtypes.h"
#include "element/units.h"

namespace zarvel {

/// h·c in keV·Å: a photon of wavelength λ Å has the energy xkev / λ keV.
inline constexpr double xkev = 12.397639;
/// Speed of light in atomic units.
inline constexpr double C = 137.0367;

/// Five-point Gauss–Legendre nodes and weights on [0, 1].
inline constexpr Vec5 XLG = {0.046910077031, 0.230765344947, 0.5, 0.769234655053, 0.953089922969};
inline constexpr Vec5 ALG = {0.118463442528, 0.239314335250, 0.284444444444, 0.239314335250,
                             0.118463442528};

}  // namespace zarvel
