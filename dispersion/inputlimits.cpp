// The checks of the computation's inputs and their messages.
#include "dispersion/inputlimits.h"

#include <cmath>

#include "dispersion/constants.h"
#include "element/messagenumbers.h"

namespace zarvel {

namespace {

std::string shownValue(double v, std::string_view shown) {
    return shown.empty() ? messageValue(v) : std::string(shown);
}

}  // namespace

std::string pointRefusal(PointKind kind, double value, std::string_view shown) {
    if (pointAccepted(kind, value)) return {};
    const bool energy = kind == PointKind::Energy;
    const std::string what = energy ? "energy" : "wavelength";
    if (!(value > 0)) return what + " must be positive: " + shownValue(value, shown);
    if (energy)
        return "energy must be from " + boundNumber(kMinKev, value) + " to " +
               boundNumber(kMaxKev, value) + " keV: " + shownValue(value, shown);
    // The limits as wavelengths, in as many digits as it takes to differ from the value
    // they refuse.
    return "wavelength must be from " + boundNumber(kMinWavelength, value) + " to " +
           boundNumber(kMaxWavelength, value) + " A: " + shownValue(value, shown);
}

std::string sthlRefusal(double sthl, std::string_view shown) {
    if (!std::isfinite(sthl)) return "sthl must be finite: " + shownValue(sthl, shown);
    if (sthl < 0) return "sthl must not be negative: " + shownValue(sthl, shown);
    return {};
}

}  // namespace zarvel
