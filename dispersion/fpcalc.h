// f', f'' and μ of an element at one photon energy, by the Cromer–Liberman method.
#pragma once

#include "element/element.h"

namespace zarvel {

/// Computes f' (FP, electrons), f'' (FPP, electrons) and the photo-absorption cross section
/// (Mu, barns per atom) of `el` at the photon energy `KEv` keV (> 0) and stores them in the
/// element. Sums every orbital's quadrature and closed-form term, then subtracts ElEterm.
/// A binding energy itself lies above its edge, for f', f'' and μ alike. At an energy within
/// 1e-9 (relative) of a binding energy the logarithmic edge and pole terms take their value
/// at that distance, so the result stays finite. With any data the
/// readers accept, the results are finite for every KEv from 1e-3 to 1e4 keV.
void FPCalc(TElement& el, double KEv);

}  // namespace zarvel
