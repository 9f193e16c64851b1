// What FPCalc and the batch path share: the guards of the edge terms, the folded factors and
// the quadrature's node factors, so that both compute with the same numbers.
#pragma once

#include <cmath>
#include <numbers>

#include "dispersion/constants.h"

namespace zarvel::fpterms {

// Closest relative distance to a binding energy at which the log terms are taken; they are
// infinite at the edge itself.
inline constexpr double kEdgeGuard = 1e-9;
// ln(σ / barn) above this (σ ≈ 1e100 barns) is no physical cross section; the cap keeps
// every term finite when a table is extrapolated far outside its points, even with the
// largest values the cross-section reader accepts (1e30 keV and barns).
inline constexpr double kMaxLnXSec = 230.0;
// Factors of the shares in electrons, folded once: C/(2π²) for f', C/(4π) for f''.
inline constexpr double kFpFactor = C / (2 * std::numbers::pi * std::numbers::pi);
inline constexpr double kFppFactor = C / (4 * std::numbers::pi);
inline constexpr double kPerAU = 1 / AU;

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

}  // namespace zarvel::fpterms
