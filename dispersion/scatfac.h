// The normal atomic form factor f0 from a valence state's nine-coefficient fit.
#pragma once

#include "element/element.h"

namespace zarvel {

/// f0 in electrons at sin θ/λ = `SThL` Å⁻¹: c + Σ aᵢ·exp(−bᵢ·SThL²), leaving out the
/// terms whose exponent is at or below −35. Always finite for finite arguments: exponents
/// are capped at 700 and each summand at ±1e300, bounds no real fit reaches.
double ScatFac(const TValence& ValObj, double SThL);

}  // namespace zarvel
