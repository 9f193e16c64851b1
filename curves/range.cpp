// Range checks, presets, zoom and pan of the Curves window, in axis units.
#include "curves/range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"
#include "element/numbertext.h"

namespace zarvel {

double wavelengthOfKeV(double keV) {
    return xkev / keV;
}
double keVOfWavelength(double angstrom) {
    return xkev / angstrom;
}

double axisValue(Axis axis, double keV) {
    return axis == Axis::Energy ? keV : wavelengthOfKeV(keV);
}
double keVOfAxisValue(Axis axis, double value) {
    return axis == Axis::Energy ? value : keVOfWavelength(value);
}

namespace {

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// Axis values lo < hi of a range.
std::pair<double, double> axisLimits(const EnergyRange& r, Axis axis) {
    const double a = axisValue(axis, r.fromKeV), b = axisValue(axis, r.toKeV);
    return {std::min(a, b), std::max(a, b)};
}

EnergyRange fromAxisValues(Axis axis, double a, double b) {
    const double ea = keVOfAxisValue(axis, a), eb = keVOfAxisValue(axis, b);
    return {std::min(ea, eb), std::max(ea, eb)};
}

// `r` widened to the narrowest range about its centre and pushed inside 1–200 keV.
EnergyRange heldInside(EnergyRange r) {
    if (r.toKeV - r.fromKeV < kRangeMinWidthKeV) {
        const double mid = 0.5 * (r.fromKeV + r.toKeV);
        r = {mid - 0.5 * kRangeMinWidthKeV, mid + 0.5 * kRangeMinWidthKeV};
    }
    if (r.fromKeV < kRangeMinKeV) r = {kRangeMinKeV, kRangeMinKeV + (r.toKeV - r.fromKeV)};
    if (r.toKeV > kRangeMaxKeV) r = {kRangeMaxKeV - (r.toKeV - r.fromKeV), kRangeMaxKeV};
    return {std::max(r.fromKeV, kRangeMinKeV), std::min(r.toKeV, kRangeMaxKeV)};
}

}  // namespace

std::variant<double, std::string> checkedValue(Axis axis, double v) {
    const char* unit = axis == Axis::Energy ? " keV" : " Å";
    if (!std::isfinite(v) || v <= 0) return "Not a positive number: " + number(v) + unit;
    const double e = keVOfAxisValue(axis, v);
    if (e < kRangeMinKeV * (1 - 1e-12) || e > kRangeMaxKeV * (1 + 1e-12))
        return number(v) + unit + " is outside the range 1–200 keV (0.062–12.4 Å)";
    return e;
}

std::variant<EnergyRange, std::string> checkedRange(Axis axis, double a, double b) {
    for (double v : {a, b})
        if (auto refused = checkedValue(axis, v); refused.index() == 1)
            return std::get<std::string>(refused);
    EnergyRange r = fromAxisValues(axis, a, b);
    r = {std::max(r.fromKeV, kRangeMinKeV), std::min(r.toKeV, kRangeMaxKeV)};
    if (r.toKeV - r.fromKeV < kRangeMinWidthKeV * (1 - 1e-9))
        return "The range must be at least 10 eV wide";
    return r;
}

std::optional<double> parseNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s += c == ',' ? '.' : c;
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    double v = 0;
    const auto [end, ec] = readDouble(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::variant<EnergyRange, std::string> parseRange(Axis axis, std::string_view from,
                                                  std::string_view to) {
    const auto a = parseNumber(from), b = parseNumber(to);
    if (!a) return "From is not a number: \"" + std::string(from) + "\"";
    if (!b) return "To is not a number: \"" + std::string(to) + "\"";
    return checkedRange(axis, *a, *b);
}

EnergyRange mainWindowRange() {
    return {keVOfWavelength(kGridLMax), keVOfWavelength(kGridLMin)};
}

EnergyRange rangeAroundEdge(double edgeKeV) {
    const double half = std::max(0.05, 0.01 * edgeKeV);
    return heldInside({edgeKeV - half, edgeKeV + half});
}

EnergyRange rangeAroundPlan(double edgeKeV, double remoteKeV) {
    const EnergyRange r = rangeAroundEdge(edgeKeV);
    const double to = std::max(r.toKeV, remoteKeV + 0.1 * (remoteKeV - r.fromKeV));
    return heldInside({r.fromKeV, to});
}

EnergyRange zoomedRange(const EnergyRange& r, Axis axis, double centre, double factor) {
    auto [lo, hi] = axisLimits(r, axis);
    centre = std::clamp(centre, lo, hi);
    EnergyRange z =
        fromAxisValues(axis, centre + (lo - centre) * factor, centre + (hi - centre) * factor);
    // Zooming out past the limits clips at them rather than shifting the view.
    z = {std::max(z.fromKeV, kRangeMinKeV), std::min(z.toKeV, kRangeMaxKeV)};
    return heldInside(z);
}

EnergyRange pannedRange(const EnergyRange& r, Axis axis, double fraction) {
    auto [lo, hi] = axisLimits(r, axis);
    const double step = (hi - lo) * fraction;
    // The axis limits of 1–200 keV, so the pan stops there with its width kept.
    auto [minV, maxV] = axisLimits({kRangeMinKeV, kRangeMaxKeV}, axis);
    const double shift = std::clamp(step, minV - lo, maxV - hi);
    EnergyRange p = fromAxisValues(axis, lo + shift, hi + shift);
    return {std::max(p.fromKeV, kRangeMinKeV), std::min(p.toKeV, kRangeMaxKeV)};
}

}  // namespace zarvel
