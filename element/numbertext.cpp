// Doubles to and from text through fast_float and {fmt}, laid out as libstdc++'s charconv does.
#include "element/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <fast_float/fast_float.h>
#define FMT_HEADER_ONLY
#include <fmt/format.h>

#include "element/placedigits.h"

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

namespace {

int digitCount(std::uint64_t n) {
    int count = 1;
    for (std::uint64_t p = 10; count < 20 && n >= p; p *= 10) ++count;
    return count;
}

}  // namespace

std::to_chars_result writeShortest(char* first, char* last, double value) {
    // The digits straight from Dragonbox (the same as {fmt}'s "{}" shows), written to their
    // places with stores only: no text of {fmt}'s is made and read back, no string allocated.
    if (!std::isfinite(value)) return formatInto(first, last, "{}", value);
    // Straight into `first` when it has room for any text (at most 24 characters), else
    // through a buffer.
    char buf[32];
    const bool direct = last - first >= 32;
    char* const start = direct ? first : buf;
    char* w = start;
    auto done = [&]() -> std::to_chars_result {
        if (direct) return {w, std::errc()};
        return put(first, last, std::string_view(buf, static_cast<std::size_t>(w - buf)));
    };
    if (std::signbit(value)) *w++ = '-';
    if (value == 0) {
        *w++ = '0';
        return done();
    }
    const double a = std::fabs(value);
    const auto dec = fmt::detail::dragonbox::to_decimal(a);
    std::uint64_t sig = dec.significand;
    int exp10 = dec.exponent;
    while (sig % 10 == 0) {
        sig /= 10;
        ++exp10;
    }
    const int n = digitCount(sig);
    const int x = exp10 + n - 1;  // the decimal exponent of the first digit
    const int exponentDigits = std::abs(x) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1) + 2 + exponentDigits;
    const int fixedLength = x < 0 ? n + 1 - x : n <= x + 1 ? x + 1 : n + 1;
    if (fixedLength <= scientificLength) {
        if (x >= 0 && n <= x + 1) {
            // An integer: its exact digits, which past 2^53 are not the shortest ones padded.
            // Fixed only when it is no longer than the exponent form: at most 23 digits.
            if (a >= 0x1p53) {
                w = fmt::format_to_n(w, static_cast<std::size_t>(start + 32 - w), "{:.0f}", a).out;
            } else {
                const auto u = static_cast<std::uint64_t>(a);
                w = placeDigits(w, u, digitCount(u), 20);
            }
        } else if (x >= 0) {
            w = placeDigits(w, sig, n, x + 1);
        } else {
            *w++ = '0';
            *w++ = '.';
            for (int z = 0; z < -x - 1; ++z) *w++ = '0';
            w = placeDigits(w, sig, n, n);
        }
    } else {
        w = placeDigits(w, sig, n, 1);
        *w++ = 'e';
        *w++ = x < 0 ? '-' : '+';
        int e = std::abs(x);
        if (exponentDigits == 3) {
            *w++ = static_cast<char>('0' + e / 100);
            e %= 100;
        }
        std::memcpy(w, kDigitPairs + 2 * e, 2);
        w += 2;
    }
    return done();
}

std::to_chars_result writeFixed(char* first, char* last, double value, int decimals) {
    return formatInto(first, last, "{:.{}f}", value, decimals);
}

std::to_chars_result writeGeneral(char* first, char* last, double value, int precision) {
    return formatInto(first, last, "{:.{}g}", value, precision);
}

}  // namespace zarvel
