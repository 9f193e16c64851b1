// fdlibm's exp and log (Sun Microsystems, 1993: e_exp.c and e_log.c), in C++.
#include "element/portablemath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zarvel {

namespace {

// Computes exp and log by reducing the argument to a small interval, evaluating a polynomial there
// and putting the power of two back in. Both use ln 2 split into a high part, whose trailing zero
// bits make its product with the integer k exact, and a low part that carries the remainder. The
// order of operations and the grouping of terms are part of the result: regrouping an expression
// can change its last bit.
constexpr double kLn2Hi = 6.93147180369123816490e-01;  // 0x3FE62E42FEE00000
constexpr double kLn2Lo = 1.90821492927058770002e-10;  // 0x3DEA39EF35793C76

// The bits of a double (memcpy: emscripten's library has no std::bit_cast).
std::uint64_t bitsOf(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

std::uint32_t highWord(double x) {
    return static_cast<std::uint32_t>(bitsOf(x) >> 32);
}

// Replaces the sign, exponent and top 20 mantissa bits while keeping the low 32 bits, so x can be
// rescaled without rounding.
double withHighWord(double x, std::uint32_t hi) {
    const std::uint64_t b = (std::uint64_t{hi} << 32) | (bitsOf(x) & 0xFFFFFFFFu);
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

}  // namespace

double portableExp(double x) {
    constexpr double kOverflow = 7.09782712893383973096e+02;
    constexpr double kUnderflow = -7.45133219101941108420e+02;
    constexpr double kInvLn2 = 1.44269504088896338700e+00;
    constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                     P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                     P5 = 4.13813679705723846039e-08;
    if (std::isnan(x)) return x;
    if (x > kOverflow) return std::numeric_limits<double>::infinity();
    if (x < kUnderflow) return 0.0;
    const double ax = std::fabs(x);
    const bool negative = x < 0;
    double hi = 0, lo = 0;
    int k = 0;
    if (ax > 0.5 * 0.69314718055994530942) {  // |x| > ln2/2: reduce to |r| <= ln2/2
        if (ax < 1.5 * 0.69314718055994530942) {
            hi = negative ? x + kLn2Hi : x - kLn2Hi;
            lo = negative ? -kLn2Lo : kLn2Lo;
            k = negative ? -1 : 1;
        } else {
            // The cast truncates towards zero, so adding a half with the sign of x rounds to the
            // nearest integer: x = 10 gives 14.43 + 0.5, hence k = 14 and a remainder of about
            // 0.296.
            k = static_cast<int>(kInvLn2 * x + (negative ? -0.5 : 0.5));
            const double t = k;
            hi = x - t * kLn2Hi;  // exact: t has at most 11 significant bits
            lo = t * kLn2Lo;
        }
        x = hi - lo;
    } else if (ax < 3.7252902984e-09) {  // |x| < 2^-28
        return 1.0 + x;
    }
    const double t = x * x;
    const double c = x - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    if (k == 0) return 1.0 - ((x * c) / (c - 2.0) - x);
    // Uses hi and lo separately instead of the reduced x, because rounding hi - lo into x dropped
    // bits that this sum recovers.
    const double y = 1.0 - ((lo - (x * c) / (2.0 - c)) - hi);
    return std::ldexp(y, k);  // exact scaling (rounded once where the result is subnormal)
}

double portableLog(double x) {
    constexpr double kTwo54 = 1.80143985094819840000e+16;
    constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                     Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                     Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                     Lg7 = 1.479819860511658591e-01;
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int k = 0;
    std::uint32_t hx = highWord(x);
    if (hx < 0x00100000) {  // subnormal: scale into the normal range
        k -= 54;
        x *= kTwo54;
        hx = highWord(x);
    }
    k += static_cast<int>(hx >> 20) - 1023;
    hx &= 0x000FFFFF;
    // Adding 0x95F64 carries into bit 20 once the mantissa reaches about sqrt(2). The next lines
    // then halve x and raise k by one: 1.5 becomes 0.75 with k = 1, while 1.25 stays as it is with
    // k = 0.
    const std::uint32_t i = (hx + 0x95F64) & 0x100000;
    x = withHighWord(x, hx | (i ^ 0x3FF00000));  // x or x/2 within [sqrt(2)/2, sqrt(2))
    k += static_cast<int>(i >> 20);
    const double f = x - 1.0;
    const double dk = k;
    // Adding 2 and masking maps the mantissa words 0xFFFFE, 0xFFFFF and 0 to 0, 1 and 2, so one
    // comparison catches values just below and just above 1.
    if ((0x000FFFFF & (2 + hx)) < 3) {  // -2^-20 <= f < 2^-20
        if (f == 0) return k == 0 ? 0.0 : dk * kLn2Hi + dk * kLn2Lo;
        const double R = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - R : dk * kLn2Hi - ((R - dk * kLn2Lo) - f);
    }
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
    const double t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
    const double R = t2 + t1;
    const auto h = static_cast<std::int32_t>(hx);
    // The OR is negative as soon as either difference is, so this holds for mantissas from about
    // 1.38 to 1.42, around the point where x is halved. There f*f/2 is subtracted as a term of its
    // own.
    if (((h - 0x6147A) | (0x6B851 - h)) > 0) {
        const double hfsq = 0.5 * f * f;
        return k == 0 ? f - (hfsq - s * (hfsq + R))
                      : dk * kLn2Hi - ((hfsq - (s * (hfsq + R) + dk * kLn2Lo)) - f);
    }
    return k == 0 ? f - s * (f - R) : dk * kLn2Hi - ((s * (f - R) - dk * kLn2Lo) - f);
}

}  // namespace zarvel
