// The number grammar shared by the readers and the entry fields.
#include "element/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "element/numbertext.h"

namespace zarvel {

namespace {
// Text becomes a number in two stages: a grammar check over the whole string, then conversion, so
// a valid prefix followed by junk is refused. The strict parsers report failure as nullopt, while
// the fixed-column readers cut a field from a line, hand it to those parsers and turn failure into
// 0.
bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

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
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "+" fail.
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

// Decimal exponent of the leading significant digit of a well-formed unsigned number,
// enough to tell an overflow from an underflow.
long decimalExponent(std::string_view s) {
    long exp10 = 0;
    std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view x = s.substr(e + 1);
        const bool neg = !x.empty() && x.front() == '-';
        if (!x.empty() && (x.front() == '-' || x.front() == '+')) x.remove_prefix(1);
        // The clamp keeps a very long exponent from overflowing the long; parseReal needs only the
        // sign of the result.
        for (char ch : x) exp10 = std::min(exp10 * 10 + (ch - '0'), 100000L);
        if (neg) exp10 = -exp10;
        s = s.substr(0, e);
    }
    const std::size_t point = std::min(s.find('.'), s.size());
    const std::size_t first = s.find_first_of("123456789");
    if (first == std::string_view::npos) return -100000;
    // In 123 the point counts as index 3, giving 3 - 0 - 1 = 2; in 0.05 the point is at 1 and the
    // 5 at 3, giving -2.
    return exp10 + (first < point ? static_cast<long>(point - first) - 1
                                  : -static_cast<long>(first - point));
}

std::string_view fieldOf(std::string_view line, std::size_t first, std::size_t width) {
    // substr throws when its start lies past the end, so a short line yields an empty field, which
    // both parsers reject.
    if (first >= line.size()) return {};
    std::string_view f = line.substr(first, width);
    std::size_t k = 0;
    while (k < f.size() && f[k] == ' ') ++k;
    return f.substr(k);
}
}  // namespace

std::optional<double> parseReal(std::string_view s) {
    if (!wellFormedReal(s)) return std::nullopt;
    // readDouble reads the C format whatever the locale; it takes no leading '+'.
    const bool negative = s.front() == '-';
    if (s.front() == '+' || negative) s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = readDouble(s.data(), s.data() + s.size(), v);
    (void)end;
    // Overflow and underflow share this error code and leave v at 0, so the decimal exponent
    // decides: 1e400 becomes infinity, 1e-400 becomes 0.
    if (ec == std::errc::result_out_of_range)
        v = decimalExponent(s) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

std::optional<short> parseShort(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == s.size()) return std::nullopt;
    long v = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
        if (!isDigit(s[k])) return std::nullopt;
        v = v * 10 + (s[k] - '0');
        // 32768 passes here because -32768 is valid; the check after the sign is applied refuses
        // +32768. Stopping early also keeps v from overflowing on long input.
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
