// The Kramers–Kronig transform of a difference f″ that is zero outside a scan.
#pragma once

#include <span>

namespace zarvel {

/// Δf′(E) = (2/π) P∫ E′ Δf″(E′) / (E² − E′²) dE′ for Δf″ piecewise linear through the points
/// (`e[i]`, `d[i]`) (eV, electrons; `e` ascending) and zero outside them, at `energyEv` (> 0).
/// Integrated exactly for that shape, the principal value included: every logarithm comes
/// with a factor that vanishes where it does, so the value is finite everywhere, at the
/// points themselves too. Where `d` does not start and end at 0 the jump there gives
/// Δf′ a logarithmic spike at the end; taper the difference first.
double differenceKK(std::span<const double> e, std::span<const double> d, double energyEv);

}  // namespace zarvel
