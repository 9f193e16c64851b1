// Atomic units that the readers and the computation convert with.
#pragma once

namespace zarvel {

/// keV per atomic unit of energy (the hartree).
inline constexpr double C1 = 0.02721;
/// Barns per atomic unit of area (the square Bohr radius).
inline constexpr double AU = 28002200.0;

}  // namespace zarvel
