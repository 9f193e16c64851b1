// Quadrature of an orbital's dispersion integrand (the table's interpolation: orbitaltable.h).
#pragma once

#include "element/orbitaltable.h"
#include "element/records.h"

namespace zarvel {

/// Five-point Gauss–Legendre sum of the dispersion integrand selected by `ISig`:
/// 0, 2 — substitutions E' = BB/X and BB/X² with the pole term σ(E) = `CX` taken out;
/// 1 — E' = BB/√X, nothing taken out; 3 — below the edge, E' = BB/X, with the model
/// cross section SEdge·X² taken out. `CX` in atomic units of area, `RX` the photon energy
/// in atomic units. In cases 0 and 2 node `ownNode` (if 0..4) takes `ownCX` instead of CX
/// (its own interpolation near its pole, NodeSigma). Where a node lies on or within
/// fpterms::kPoleBand of its pole (its term there mostly rounding), the principal value is
/// taken as the mean of the sums just below and above the pole; in cases 0 and 2 each of
/// them takes out the cross section of its own energy, interpolated from the orbital's
/// table as FPCalc does (0 below BindEn), so the result is the limit of the neighbouring
/// energies. Any other `ISig` gives 0.
double DGauss(const OrbRec& orb, double CX, double RX, int ISig, int ownNode = -1,
              double ownCX = 0);

}  // namespace zarvel
