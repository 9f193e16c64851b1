// The main window's wavelength scales: scroll units and ranges, and the Kα lines.
#pragma once

#include <array>
#include <cmath>

#include "dispersion/constants.h"

namespace zarvel {

/// Wavelength scroll units per ångström and energy scroll units per keV.
inline constexpr int WScRes = 8000;
inline constexpr int EScRes = 400;

/// Kα1 wavelengths (Å) of the anode elements Cr, Mn, Fe, Co, Ni, Cu, Zn, Mo, Ag.
inline constexpr std::array<double, 9> Kas = {2.28962, 2.10174, 1.93597, 1.78892, 1.65784,
                                              1.54051, 1.4351,  0.70926, 0.55936};

/// Nearest integer, ties to even, as the scroll positions are rounded.
inline int roundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

/// Ranges of the two scroll bars for the wavelength range [LMin, LMax] Å.
struct ScrollRanges {
    int wMin, wMax;  ///< wavelength bar: Round(LMin·WScRes) .. Round(LMax·WScRes)
    int eMin, eMax;  ///< energy bar: Round(xkev·EScRes/LMax) .. Round(xkev·EScRes/LMin)
};
inline ScrollRanges scrollRanges(double LMin, double LMax) {
    return {roundEven(LMin * WScRes), roundEven(LMax * WScRes), roundEven(xkev * EScRes / LMax),
            roundEven(xkev * EScRes / LMin)};
}

}  // namespace zarvel
