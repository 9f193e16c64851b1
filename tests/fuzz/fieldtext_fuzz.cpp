// Fuzz target: the entry fields' number reading and the value fields' display formatting.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "window/fieldtext.h"

namespace {

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}

// Seven characters of blanks, digits, one point and a leading minus sign, or seven blanks.
void requireDisplayable(const std::string& s, double value, int decimals) {
    const std::string where = " for " + std::to_string(value) + " with " +
                              std::to_string(decimals) + " decimals: \"" + s + "\"";
    if (s.size() != zarvel::kFieldChars) finding("length " + std::to_string(s.size()) + where);
    if (s.find_first_not_of(" 0123456789.-") != std::string::npos) finding("character" + where);
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) {
        if (!std::isnan(value)) finding("blank" + where);
        return;
    }
    if (s.find(' ', first) != std::string::npos) finding("inner blank" + where);
    if (s.find('-', first + 1) != std::string::npos) finding("minus sign" + where);
}

// A value whose formatted text fits in 7 characters reads back to within half a unit of
// its last decimal (plus the rounding of the double itself).
void requireRoundTrip(double value, int decimals) {
    const std::string s = zarvel::formatField(value, decimals);
    requireDisplayable(s, value, decimals);
    char full[400];
    const int n = std::snprintf(full, sizeof full, "%.*f", decimals, value);
    if (n <= 0 || n > static_cast<int>(zarvel::kFieldChars)) return;
    const double back = zarvel::readFieldNumber(s);
    const double tol = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::fabs(value) * 1e-15;
    if (!(std::fabs(back - value) <= tol))
        finding("\"" + s + "\" reads " + std::to_string(back) + " for " + std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Reading: never NaN, and only the first 7 characters count.
    const double v = zarvel::readFieldNumber(text);
    if (std::isnan(v)) finding("NaN read");
    if (size > zarvel::kFieldChars && zarvel::readFieldNumber(text.substr(0, 7)) != v)
        finding("characters after the seventh were read");

    // Formatting what was read, as typed, and clamped into the window's ranges.
    for (int d = 0; d <= 5; ++d) requireDisplayable(zarvel::formatField(v, d), v, d);
    const double wave = v <= 0.16 ? 0.16 : (v >= 3.0 ? 3.0 : v);
    requireRoundTrip(wave, 5);
    requireRoundTrip(12.398419843 / wave, 4);
    if (std::isfinite(v)) requireRoundTrip(v, 3);

    // Formatting any double, NaN and infinities included, with any decimals.
    if (size >= 9) {
        double x;
        std::memcpy(&x, data, sizeof x);
        const int d = data[8] % 21;
        requireDisplayable(zarvel::formatField(x, d), x, d);
        if (std::isfinite(x)) requireRoundTrip(x, d);
    }
    return 0;
}
