// The number grammar shared by the readers and the entry fields.
#include "element/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace zarvel {

namespace {
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Checks the grammar without converting.
bool wellFormedReal(std::string_view s) {
    std::size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

std::string_view fieldOf(std::string_view line, std::size_t first, std::size_t width) {
    if (first >= line.size()) return {};
    std::string_view f = line.substr(first, width);
    std::size_t k = 0;
    while (k < f.size() && f[k] == ' ') ++k;
    return f.substr(k);
}
}  // namespace

std::optional<double> parseReal(std::string_view s) {
    if (!wellFormedReal(s)) return std::nullopt;
    std::string text(s);
    errno = 0;
    double v = std::strtod(text.c_str(), nullptr);
    // strtod gives ±HUGE_VAL on overflow and a (possibly zero) denormal on underflow;
    // underflow to zero is the right reading of a tiny number.
    if (errno == ERANGE && std::fabs(v) > 1.0)
        v = std::copysign(std::numeric_limits<double>::infinity(), v);
    return v;
}

std::optional<short> parseShort(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return std::nullopt;
    long v = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!isDigit(s[k])) return std::nullopt;
        v = v * 10 + (s[k] - '0');
        if (v > 32768) return std::nullopt;
    }
    if (s[0] == '-') v = -v;
    if (v > std::numeric_limits<short>::max()) return std::nullopt;
    return static_cast<short>(v);
}

double fixedReal(std::string_view line, std::size_t first, std::size_t width) {
    auto v = parseReal(fieldOf(line, first, width));
    return (v && std::isfinite(*v)) ? *v : 0.0;
}

short fixedShort(std::string_view line, std::size_t first, std::size_t width) {
    return parseShort(fieldOf(line, first, width)).value_or(0);
}

}  // namespace zarvel
