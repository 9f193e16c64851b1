// The checks of the computation's inputs and their messages.
#include "dispersion/inputlimits.h"

#include <cmath>
#include <cstdio>

#include "dispersion/constants.h"
#include "element/numbertext.h"

namespace zarvel {

namespace {

// A limit as the messages give it, in six significant digits.
std::string limitText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string shownValue(double v, std::string_view shown) {
    if (!shown.empty()) return std::string(shown);
    char buf[32];
    const auto r = writeShortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string pointRefusal(PointKind kind, double value, std::string_view shown) {
    const bool energy = kind == PointKind::Energy;
    const std::string what = energy ? "energy" : "wavelength";
    if (!(value > 0)) return what + " must be positive: " + shownValue(value, shown);
    const double kev = energy ? value : xkev / value;
    if (kev >= kMinKev && kev <= kMaxKev) return {};
    if (energy)
        return "energy must be from " + limitText(kMinKev) + " to " + limitText(kMaxKev) +
               " keV: " + shownValue(value, shown);
    return "wavelength must be from " + limitText(xkev / kMaxKev) + " to " +
           limitText(xkev / kMinKev) + " A: " + shownValue(value, shown);
}

std::string sthlRefusal(double sthl, std::string_view shown) {
    if (!std::isfinite(sthl)) return "sthl must be finite: " + shownValue(sthl, shown);
    if (sthl < 0) return "sthl must not be negative: " + shownValue(sthl, shown);
    return {};
}

}  // namespace zarvel
