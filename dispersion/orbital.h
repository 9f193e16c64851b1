// Interpolation of an orbital's cross section and quadrature of its dispersion integrand.
#pragma once

#include "element/records.h"

namespace zarvel {

/// Interpolated ln(σ / barn) at ln(E / keV) = `LKev`: the parabola through three table
/// points in log–log space (Aitken's scheme), extrapolated outside the table. Points with
/// equal energies fall back to the line through the distinct ones, so nothing is NaN.
double Aitken(const OrbRec& orb, double LKev);

/// Five-point Gauss–Legendre sum of the dispersion integrand selected by `ISig`:
/// 0, 2 — substitutions E' = BB/X and BB/X² with the pole term σ(E) = `CX` taken out;
/// 1 — E' = BB/√X, nothing taken out; 3 — below the edge, E' = BB/X, with the model
/// cross section SEdge·X² taken out. `CX` in atomic units of area, `RX` the photon energy
/// in atomic units. Where a node lies on or within fpterms::kPoleBand of its pole (its
/// term there mostly rounding), the principal value is taken as the mean of the sums just
/// below and above the pole; in cases 0 and 2 each of them takes out the cross section of
/// its own energy, interpolated from the orbital's table as FPCalc does (0 below BindEn), so
/// the result is the limit of the neighbouring energies. Any other `ISig` gives 0.
double DGauss(const OrbRec& orb, double CX, double RX, int ISig);

}  // namespace zarvel
