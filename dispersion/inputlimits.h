// The inputs the computation takes: photon energies from 1 eV to 10 MeV and sin θ/λ ≥ 0,
// and the one check of each that every front end (zarvel-calc, Python) calls.
#pragma once

#include <string>
#include <string_view>

#include "dispersion/constants.h"

namespace zarvel {

/// Lowest and highest photon energy of the computation, keV (1 eV to 10 MeV): the range over
/// which FPCalc's results are finite for every data file the readers accept.
inline constexpr double kMinKev = 1e-3;
inline constexpr double kMaxKev = 1e4;

/// The same range as wavelengths, Å (0.0012398419843 to 12398.419843).
inline constexpr double kMinWavelength = xkev / kMaxKev;
inline constexpr double kMaxWavelength = xkev / kMinKev;

/// What a point of the computation is given as.
enum class PointKind { Energy, Wavelength };

/// Whether `value` is a point of the computation: what pointRefusal accepts, without a
/// message (for loops over many values).
inline bool pointAccepted(PointKind kind, double value) {
    if (!(value > 0)) return false;
    const double kev = kind == PointKind::Energy ? value : xkev / value;
    return kev >= kMinKev && kev <= kMaxKev;
}

/// Why `value` (keV for an energy, Å for a wavelength, whose energy is xkev / λ) is no
/// point of the computation, empty when it is one: "energy must be positive: -1",
/// "energy must be from 0.001 to 10000 keV: 2e4", "wavelength must be from 0.00123984 to
/// 12398.4 A: 1e-9". A NaN is not positive and an infinity lies outside the range. `shown`
/// stands for the value in the message as the user gave it; empty: its shortest text.
std::string pointRefusal(PointKind kind, double value, std::string_view shown = {});

/// Why `sthl` (sin θ/λ, Å⁻¹) is no argument of the form factor, empty when it is one:
/// "sthl must be finite: nan", "sthl must not be negative: -0.1"; `shown` as above.
std::string sthlRefusal(double sthl, std::string_view shown = {});

}  // namespace zarvel
