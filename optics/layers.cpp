// Parsing layers and their thicknesses.
#include "optics/layers.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "crystal/properties.h"
#include "element/numbers.h"
#include "element/quoting.h"

namespace zarvel {

namespace {

struct Unit {
    std::string_view name;
    double mm;
};
// "um" and "µm" (UTF-8 micro sign and Greek mu) alike.
constexpr Unit kUnits[] = {{"nm", 1e-6}, {"um", 1e-3}, {"\xC2\xB5m", 1e-3}, {"\xCE\xBCm", 1e-3},
                           {"mm", 1},    {"cm", 10},   {"m", 1000}};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

double parseThickness(std::string_view text) {
    const std::string_view t = trimmed(text);
    std::size_t end = 0;
    while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '.' ||
                              t[end] == 'e' || t[end] == 'E' || t[end] == '+' || t[end] == '-')) {
        // An exponent's 'e' only when a digit or sign follows.
        if ((t[end] == 'e' || t[end] == 'E') &&
            !(end + 1 < t.size() && (std::isdigit(static_cast<unsigned char>(t[end + 1])) ||
                                     t[end + 1] == '-' || t[end + 1] == '+')))
            break;
        ++end;
    }
    const auto value = parseReal(t.substr(0, end));
    const std::string_view unit = trimmed(t.substr(end));
    if (!value || !std::isfinite(*value))
        throw OpticsError("the thickness " + quotedText(text) +
                          " must be a number and a unit (50um, 0.3mm)");
    for (const Unit& u : kUnits)
        if (u.name == unit) {
            const double mm = *value * u.mm;
            if (!(mm >= 0 && mm <= kMaxLayerMm))
                throw OpticsError("the thickness " + quotedText(text) + " must be from 0 to " +
                                  limitText(kMaxLayerMm / 1000) + " m");
            return mm;
        }
    throw OpticsError(unit.empty()
                          ? "the thickness " + quotedText(text) + " needs a unit (nm, um, mm, cm)"
                          : "unknown unit " + quotedText(unit) + " of the thickness " +
                                quotedText(text) + " (nm, um, mm, cm)");
}

std::string thicknessText(double mm) {
    const char* unit = "mm";
    double v = mm;
    if (mm > 0 && mm < 1e-3) {
        unit = "nm";
        v = mm * 1e6;
    } else if (mm > 0 && mm < 1) {
        unit = "\xC2\xB5m";
        v = mm * 1e3;
    } else if (mm > 1000) {
        unit = "cm";
        v = mm / 10;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6g %s", v, unit);
    return buf;
}

Layer parseLayer(std::string_view text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        throw OpticsError("expected MATERIAL:THICKNESS (Kapton:50um)");
    Layer layer;
    layer.thicknessMm = parseThickness(text.substr(colon + 1));
    layer.material = resolveMaterial({std::string(trimmed(text.substr(0, colon))), {}, {}, {}});
    return layer;
}

std::vector<Layer> parseLayers(std::string_view text) {
    std::vector<Layer> layers;
    std::size_t n = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        ++n;
        try {
            layers.push_back(parseLayer(item));
        } catch (const OpticsError& e) {
            throw OpticsError("layer " + std::to_string(n) + " (" + quotedText(item) +
                              "): " + e.what());
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return layers;
}

}  // namespace zarvel
