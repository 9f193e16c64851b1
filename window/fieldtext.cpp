// The entry fields' number reading and the value fields' fixed-point display.
#include "window/fieldtext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "element/numbers.h"
#include "element/numbertext.h"

namespace zarvel {

double readFieldNumber(std::string_view text) {
    text = text.substr(0, kFieldChars);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return parseReal(text).value_or(0.0);
}

std::optional<double> parseEntryNumber(std::string_view text) {
    text = text.substr(0, kFieldChars);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    return parseReal(s);
}

std::string formatField(double value, int decimals) {
    if (std::isnan(value)) return std::string(kFieldChars, ' ');
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
    if (value == 0) value = 0;  // no "-0.000" for a negative zero
    decimals = std::clamp(decimals, 0, 20);
    // The largest double has 309 digits before the point.
    char buf[400];
    auto fixed = [&](int d) {
        auto [end, ec] = writeFixed(buf, buf + sizeof buf, value, d);
        return std::string(buf, ec == std::errc() ? end : buf);
    };
    // As many of the decimals as fit, rounded: 27656.57 with 2 is "27656.6", not "27656.5".
    std::string s = fixed(decimals);
    for (int d = decimals - 1; s.size() > kFieldChars && d >= 0; --d) {
        std::string fewer = fixed(d);
        if (fewer.size() <= kFieldChars || d == 0) s = std::move(fewer);
    }
    if (s.size() < kFieldChars) s.insert(0, kFieldChars - s.size(), ' ');
    s.resize(kFieldChars);
    return s;
}

}  // namespace zarvel
