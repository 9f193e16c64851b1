// Doubles to and from text through fast_float and {fmt}, laid out as libstdc++'s charconv does.
#include "element/numbertext.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace zarvel {

namespace {

// `text` at `first`, or value_too_large when it does not fit.
std::to_chars_result put(char* first, char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - first))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <typename... Args>
std::to_chars_result formatInto(char* first, char* last, fmt::format_string<Args...> format,
                                Args&&... args) {
    const auto n = static_cast<std::size_t>(last - first);
    const auto r = fmt::format_to_n(first, n, format, std::forward<Args>(args)...);
    if (r.size > n) return {last, std::errc::value_too_large};
    return {r.out, std::errc()};
}

// The shortest decimal digits of a finite non-zero |v| (no trailing zeros) and the decimal
// exponent of the first: v = 0.d1d2… · 10^(exponent + 1). {fmt}'s "{}" gives these digits
// (Dragonbox) in a layout of its own, read back here.
void shortestDigits(double v, std::string& digits, int& exponent) {
    char buf[64];
    const auto r = fmt::format_to_n(buf, sizeof buf, "{}", std::fabs(v));
    const std::string_view s(buf, r.out - buf);
    const std::size_t e = s.find('e');
    const std::string_view mantissa = s.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    digits.clear();
    for (const char ch : mantissa)
        if (ch != '.') digits += ch;
    const std::size_t lead = digits.find_first_not_of('0');
    digits.erase(0, lead);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = static_cast<int>(point) - 1 - static_cast<int>(lead);
    if (e != std::string_view::npos) exponent += std::atoi(std::string(s.substr(e + 1)).c_str());
}

}  // namespace

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    double v = 0;
    const auto r = fast_float::from_chars(first, last, v);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    // fast_float rounds an overflow to infinity and an underflow to zero; the standard calls
    // both out of range.
    const char* p = first + (*first == '-');
    if (std::isinf(v) && *p != 'i' && *p != 'I') return {r.ptr, std::errc::result_out_of_range};
    if (v == 0)
        for (; p < r.ptr && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') return {r.ptr, std::errc::result_out_of_range};
    value = v;
    return {r.ptr, std::errc()};
}

std::to_chars_result writeShortest(char* first, char* last, double value) {
    if (!std::isfinite(value)) return formatInto(first, last, "{}", value);
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0) return put(first, last, text + "0");
    std::string d;
    int x = 0;
    shortestDigits(value, d, x);
    const int n = static_cast<int>(d.size());
    const int exponentDigits = std::abs(x) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1) + 2 + exponentDigits;
    const int fixedLength = x < 0 ? n + 1 - x : n <= x + 1 ? x + 1 : n + 1;
    if (fixedLength <= scientificLength) {
        if (x >= 0 && n <= x + 1) {
            // An integer: its exact digits, which past 2^53 are not the shortest ones padded.
            fmt::format_to(std::back_inserter(text), "{:.0f}", std::fabs(value));
        } else if (x >= 0) {
            text += d.substr(0, x + 1) + '.' + d.substr(x + 1);
        } else {
            text += "0." + std::string(-x - 1, '0') + d;
        }
    } else {
        text += d[0];
        if (n > 1) text += '.' + d.substr(1);
        fmt::format_to(std::back_inserter(text), "e{}{:0{}}", x < 0 ? '-' : '+', std::abs(x),
                       exponentDigits);
    }
    return put(first, last, text);
}

std::to_chars_result writeFixed(char* first, char* last, double value, int decimals) {
    return formatInto(first, last, "{:.{}f}", value, decimals);
}

std::to_chars_result writeGeneral(char* first, char* last, double value, int precision) {
    return formatInto(first, last, "{:.{}g}", value, precision);
}

}  // namespace zarvel
