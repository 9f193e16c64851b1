// Scroll units, Kα lines and the identifiers of the main window's controls.
#pragma once

#include <array>
#include <cmath>

#include "dispersion/constants.h"

namespace zarvel {

// Identifiers of the main window.
inline constexpr int cm_KylNew = 9201;
inline constexpr int cm_KylLam = 9202;
inline constexpr int cm_KylKV = 9203;
inline constexpr int cm_KylSLam = 9204;
inline constexpr int cm_KylSKV = 9205;
inline constexpr int cm_KylFP = 9206;
inline constexpr int cm_KylFPP = 9207;
inline constexpr int cm_KylMu = 9208;
inline constexpr int cm_KylElem = 9209;
inline constexpr int cm_KylDelE = 9230;
inline constexpr int cm_KylPlotF = 9231;
inline constexpr int cm_KYLAbout = 9299;
inline constexpr int cm_HpIndex = 901;
inline constexpr int cm_HpKey = 902;
inline constexpr int cm_HpUsing = 905;
inline constexpr int kPlotFrameId = 9200;
inline constexpr int kFirstKaButton = 9210;    ///< 9210..9218
inline constexpr int kFirstElemButton = 9220;  ///< 9220..9225
inline constexpr int kMaxCurves = 6;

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
