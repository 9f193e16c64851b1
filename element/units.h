// Atomic units that the readers and the computation convert with.
#pragma once

namespace zarvel {

// The atomic units are Hartree's: energy in hartrees, length in Bohr radii. Beside each
// value, CODATA 2018 (Tiesinga et al., Rev. Mod. Phys. 93, 025010 (2021)); the program and
// its data generator (data/zarvel_model.py) convert with the values below.

/// keV per atomic unit of energy (the hartree): CODATA 2018 gives 27.211386246 eV, of which
/// this is the first four figures.
inline constexpr double C1 = 0.02721;
/// Barns per atomic unit of area (the square Bohr radius a₀²): CODATA 2018 gives
/// a₀ = 0.529177210903e-10 m, a₀² = 2.8002852e7 barn; this value is 2.3e-5 lower.
inline constexpr double AU = 28002200.0;
/// Atomic units of area per barn.
inline constexpr double kPerAU = 1 / AU;

}  // namespace zarvel
