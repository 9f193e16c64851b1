// printf's %.*g without printf: exact scaling by 128-bit powers of ten, to_chars near ties.
#include "calc/numberformat.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "element/numbertext.h"
#include "element/placedigits.h"

namespace zarvel {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

// 10^k for every k the formatter scales by: |v| from the smallest subnormal (X = -324) to
// DBL_MAX (X = 308), at up to 17 digits, k = precision - 1 - X, plus one step either side.
constexpr int kMinK = -310;
constexpr int kMaxK = 342;

/// 10^k ≈ (hi·2^64 + lo)·2^shift with the top bit of hi set, never above 10^k and below it
/// by less than 2^-126 relative.
struct Pow10 {
    u64 hi, lo;
    int shift;
};

// Exact integers of up to 48 × 32 bits, enough for 10^342 and for 2^1400 / 10^310 with
// 370 bits left; only for building the table at compile time.
struct Big {
    std::array<std::uint32_t, 48> limb{};  // least significant first

    constexpr int bitLength() const {
        for (int i = static_cast<int>(limb.size()) - 1; i >= 0; --i)
            if (limb[i] != 0) return 32 * i + std::bit_width(limb[i]);
        return 0;
    }
    // Bits [low, low + 64) as one word; bits below 0 are zeros. Whole limbs at a time, so that
    // building the table stays within every compiler's limit on constant-evaluation steps.
    constexpr u64 bits64(int low) const {
        if (low <= -64) return 0;
        if (low < 0) return bits64(0) << -low;
        const int at = low / 32, shift = low % 32;
        u128 t = 0;
        for (int k = 2; k >= 0; --k)
            t = (t << 32) | (at + k < static_cast<int>(limb.size()) ? limb[at + k] : 0u);
        return static_cast<u64>(t >> shift);
    }
    constexpr void times10() {
        u64 carry = 0;
        for (auto& l : limb) {
            const u64 t = u64{l} * 10 + carry;
            l = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    constexpr void divide10() {  // rounds down
        u64 rem = 0;
        for (int i = static_cast<int>(limb.size()) - 1; i >= 0; --i) {
            const u64 cur = (rem << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(cur / 10);
            rem = cur % 10;
        }
    }
    // The top 128 bits (rounded down), and the power of two they are to be scaled by.
    constexpr Pow10 top128(int extraShift) const {
        const int n = bitLength();
        return Pow10{bits64(n - 64), bits64(n - 128), n - 128 + extraShift};
    }
};

constexpr std::array<Pow10, kMaxK - kMinK + 1> kPow10 = [] {
    std::array<Pow10, kMaxK - kMinK + 1> t{};
    Big up;  // 10^k, exact
    up.limb[0] = 1;
    for (int k = 0; k <= kMaxK; ++k, up.times10()) t[k - kMinK] = up.top128(0);
    constexpr int kB = 1400;
    Big down;  // floor(2^kB / 10^j)
    down.limb[kB / 32] = 1u << (kB % 32);
    for (int j = 1; j <= -kMinK; ++j) {
        down.divide10();
        t[-j - kMinK] = down.top128(-kB);
    }
    return t;
}();
static_assert(kPow10[0 - kMinK].hi == u64{1} << 63 && kPow10[0 - kMinK].lo == 0 &&
              kPow10[0 - kMinK].shift == -127);

constexpr std::array<u64, 19> kPow10Int = [] {
    std::array<u64, 19> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
}();

// The first `precision` significant digits of |v| > 0, correctly rounded, as `digits`, and
// the decimal exponent of the rounded value; false when v lies too close to a rounding tie
// to decide from 128-bit powers of ten (or is not finite).
bool roundedDigits(u64 bits, int precision, u64& digits, int& exponent) {
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    u64 m = bits & ((u64{1} << 52) - 1);
    if (biased == 0x7ff) return false;
    int q = -1074;  // v = m · 2^q
    if (biased != 0) {
        m |= u64{1} << 52;
        q = biased - 1075;
    }
    const int e2 = q + std::bit_width(m) - 1;  // 2^e2 <= v < 2^(e2+1)
    // floor(e2 · log10 2), exact for |e2| < 1100; the true exponent is X or X + 1.
    int X = (e2 * 78913) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = precision - 1 - X;
        if (k < kMinK || k > kMaxK) return false;
        const Pow10& p = kPow10[k - kMinK];
        // v · 10^k ≈ m · (hi:lo) · 2^(q + shift), below it by less than 2^-67 (the value
        // is below 10^18). The 192-bit product is top:low with its binary point `point`
        // bits up; `t` holds the 64 bits either side of the point.
        const u128 a = u128{m} * p.lo;
        const u128 top = u128{m} * p.hi + (a >> 64);
        const u64 low = static_cast<u64>(a);
        const int point = -(q + p.shift);
        if (point < 64 || point >= 192) return false;
        const int s = point - 64;
        const u128 t = s < 64 ? (top << (64 - s)) | (low >> s) : top >> (s - 64);
        const u64 whole = static_cast<u64>(t >> 64), fraction = static_cast<u64>(t);
        if (whole >= kPow10Int[precision]) {
            ++X;  // one digit too many: v >= 10^(X+1)
            continue;
        }
        // `fraction` is below the true one by less than 2 units: within kDoubt units of one
        // half (exact ties included) the rounding is left to to_chars.
        constexpr u64 kHalf = u64{1} << 63, kDoubt = 8;
        if (fraction > kHalf + kDoubt)
            digits = whole + 1;
        else if (fraction < kHalf - kDoubt)
            digits = whole;
        else
            return false;
        if (digits == kPow10Int[precision]) {  // 9.99… rounded up to 10.0…
            digits = kPow10Int[precision - 1];
            ++X;
        }
        exponent = X;
        return digits >= kPow10Int[precision - 1];
    }
    return false;
}

// The text of ±n·10^(X - precision + 1), n of `precision` digits, as %g lays it out.
template <class U>
char* layout(char* first, bool negative, U n, int X, int precision) {
    // Trailing zeros go (those of the integer part come back below); the text is written
    // with stores only, straight to its place, so that no load waits on them.
    int len = precision;
    while (len > 1 && n % 10 == 0) {
        n /= 10;
        --len;
    }
    char* w = first;
    if (negative) *w++ = '-';
    if (X < -4 || X >= precision) {
        w = placeDigits(w, n, len, 1);
        *w++ = 'e';
        *w++ = X < 0 ? '-' : '+';
        int e = X < 0 ? -X : X;
        if (e >= 100) {
            *w++ = static_cast<char>('0' + e / 100);
            e %= 100;
        }
        std::memcpy(w, kDigitPairs + 2 * e, 2);
        return w + 2;
    }
    if (X >= 0) {
        w = placeDigits(w, n, len, X + 1);
        for (int z = len; z < X + 1; ++z) *w++ = '0';
        return w;
    }
    std::memcpy(w, "0.000", 5);  // at most three zeros after the point
    return placeDigits(w + 1 - X, n, len, len);
}

}  // namespace

char* formatGToChars(char* first, double v, int precision) {
    auto r = writeGeneral(first, first + kMaxGChars, v, precision);
    if (r.ec != std::errc()) [[unlikely]]
        throw std::length_error("formatG: no room");
    return r.ptr;
}

char* formatG(char* first, double v, int precision) {
    const u64 bits = std::bit_cast<u64>(v);
    const bool negative = (bits >> 63) != 0;
    if ((bits << 1) == 0) {  // ±0
        char* w = first;
        if (negative) *w++ = '-';
        *w++ = '0';
        return w;
    }
    u64 n;
    int X;
    if (precision < 1 || precision > 17 || !roundedDigits(bits, precision, n, X)) [[unlikely]]
        return formatGToChars(first, v, precision);

    // Up to nine digits in 32 bits: cheaper divisions.
    if (precision <= 9) return layout(first, negative, static_cast<std::uint32_t>(n), X, precision);
    return layout(first, negative, n, X, precision);
}

}  // namespace zarvel
