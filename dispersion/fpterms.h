// What FPCalc and the batch path share: the guards of the edge terms, the folded factors and
// the quadrature's node factors, so that both compute with the same numbers.
#pragma once

#include <cmath>
#include <numbers>

#include "dispersion/constants.h"
#include "element/orbitaltable.h"  // kMaxLnXSec

namespace zarvel::fpterms {

// Closest relative distance to a binding energy at which the log terms are taken; they are
// infinite at the edge itself.
inline constexpr double kEdgeGuard = 1e-9;
// Factors of the shares in electrons, folded once: C/(2π²) for f', C/(4π) for f''.
inline constexpr double kFpFactor = C / (2 * std::numbers::pi * std::numbers::pi);
inline constexpr double kFppFactor = C / (4 * std::numbers::pi);

// A quadrature node is taken as on its pole where its bracket (R2·X2 − B2 in cases 0 and 3,
// R2·X2 − X·B2 in case 1, X³·R2 − B2/X in case 2) is within this fraction of its scale (B2,
// X·B2, B2/X) of zero (see poleDistance). The bracket carries the rounding of R2 = (E/C1)² (1½
// units in the last place, u = 2⁻⁵³), of its product with the node factor and of the other side:
// about 4u of its scale; the numerator of cases 0 and 2, a difference of two products that cancel
// at the pole, about 2u more. The node's term is then off by about 6u·scale/|bracket| of
// its size: 1 near the pole itself, 7e-7 at this band's edge (energies 5e-10 relative
// from the node energy), where the principal value's two sides, at twice that bracket,
// carry 3e-7. Inside the band that value is the better one.
inline constexpr double kPoleBand = 1e-9;

/// A node's bracket weighted to the common scale B2 (the weight 1, 1/X or X of its case):
/// the node is on its pole where the least of these over the nodes is at most
/// kPoleBand·B2. One minimum per node and one comparison per sum keep the test cheap.
inline double poleDistance(double bracket, double weight) {
    return std::fabs(bracket) * weight;
}

/// Node-dependent factors of the five-point rule (XLG); with them each node costs one
/// division.
struct Nodes {
    double X[5], X2[5], X3[5], sqrtX[5], invX[5], invX2[5], invX4[5];
};

inline const Nodes kNodes = [] {
    Nodes v{};
    for (int i = 0; i < 5; ++i) {
        const double x = XLG[i];
        v.X[i] = x;
        v.X2[i] = x * x;
        v.X3[i] = x * x * x;
        v.sqrtX[i] = std::sqrt(x);
        v.invX[i] = 1 / x;
        v.invX2[i] = 1 / (x * x);
        v.invX4[i] = 1 / (x * x * x * x);
    }
    return v;
}();

/// What node `own`'s term of the sum of case 0 or 2 gains when it takes its own cross
/// section `ownCX` instead of CX (NodeSigma; atomic units): the sums take CX at every node
/// and add this, ALG·(CX − ownCX)·R2 over the node's bracket, so that the common loop keeps
/// one form. Near the pole both terms stay finite: CX and ownCX meet at the node's point.
inline double ownNodeTerm(int ISig, int own, double CX, double ownCX, double R2, double B2) {
    const Nodes& n = kNodes;
    const double bracket = ISig == 0 ? R2 * n.X2[own] - B2 : n.X3[own] * R2 - B2 * n.invX[own];
    return ALG[own] * (CX - ownCX) * R2 / bracket;
}

}  // namespace zarvel::fpterms
