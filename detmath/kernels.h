// The exp and log kernels, inline for `#pragma omp simd` loops: IEEE operations only.
#pragma once

// Every operation here is an IEEE-754 addition, subtraction, multiplication, division or
// comparison of doubles in round-to-nearest, or an integer operation on their bits: each has
// one correctly rounded result, so the kernels give the same bits on every CPU, scalar or
// vectorised at any width. A fused multiply-add would round once where these round twice:
// code that includes this header must be compiled with -ffp-contract=off (detmath/ and the
// batch path are). No branches and no tables, so that both vectorise whole.

#include <cstdint>

namespace zarvel::detmath {

namespace kernel {

using i64 = std::int64_t;
using u64 = std::uint64_t;

// Added and subtracted again, rounds a double below 2^51 in magnitude to an integer, which
// the low bits of the sum hold in two's complement.
inline constexpr double kRound = 0x1.8p52;
inline constexpr double kInvLn2 = 0x1.71547652b82fep0;
// ln 2 = kLn2Hi + kLn2Lo; kLn2Hi has 32 significant bits, so k·kLn2Hi is exact for |k| < 2^21.
inline constexpr double kLn2Hi = 0x1.62e42fee00000p-1;
inline constexpr double kLn2Lo = 0x1.a39ef35793c76p-33;

// Coefficients from detmath/coefficients.py.
// exp: e^r = 1 + r + r²·q(r), degree 10 on |r| <= ln2/2 (fit error 1.4e-18).
inline constexpr double kExpQ[] = {
    0x1.0000000000000p-1,  0x1.5555555555557p-3,  0x1.5555555555556p-5,  0x1.11111111100d8p-7,
    0x1.6c16c16c162d2p-10, 0x1.a01a01abe9ce8p-13, 0x1.a01a01a6d9931p-16, 0x1.71de022bd5558p-19,
    0x1.27e4db6121beep-22, 0x1.af4df5750ec30p-26, 0x1.1f730a202ec17p-29};
// log: log(1+f) = 2s + s·z·h(z), s = f/(2+f), z = s², degree 6 on √2/2 <= 1+f < √2 (3e-16).
inline constexpr double kLogH[] = {0x1.5555555555558p-1, 0x1.99999999952d7p-2, 0x1.2492492df281ap-2,
                                   0x1.c71c62e3f11e6p-3, 0x1.7462b51cb66b1p-3, 0x1.39fe51a7c18f9p-3,
                                   0x1.2b5900de53b32p-3};

// std::bit_cast, which emscripten 3.1.6's library lacks; GCC and clang have the builtin.
template <class To, class From>
[[gnu::always_inline]] inline To bitCast(From v) {
    return __builtin_bit_cast(To, v);
}

// 2^k for -1022 <= k <= 1023.
[[gnu::always_inline]] inline double pow2(i64 k) {
    return bitCast<double>(static_cast<u64>(k + 1023) << 52);
}

}  // namespace kernel

/// e^x, within 0.75 units in the last place (see detmath.h). x = k·ln2 + r with |r| <= ln2/2
/// (Cody and Waite's reduction, r carried as hi − lo); e^r = 1 + r + r²·q(r), the sum 1 + hi
/// taken exactly (Fast2Sum) before the smaller terms are added. No division: the batch
/// path's loops have many, and they share one divider.
[[gnu::always_inline]] inline double expKernel(double x) {
    using namespace kernel;
    // e^x is 0 below -746 and infinite above 710; NaN passes both tests unchanged.
    double xc = x > 710.0 ? 710.0 : x;
    xc = xc < -746.0 ? -746.0 : xc;
    const double t = xc * kInvLn2 + kRound;
    const double kd = t - kRound;
    const i64 k = bitCast<i64>(t) - bitCast<i64>(kRound);
    const double hi = xc - kd * kLn2Hi;  // exact
    const double lo = kd * kLn2Lo;
    const double r = hi - lo;
    const double r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
    const double q = r2 * (((kExpQ[0] + r * kExpQ[1]) + r2 * (kExpQ[2] + r * kExpQ[3])) +
                           r4 * ((kExpQ[4] + r * kExpQ[5]) + r2 * (kExpQ[6] + r * kExpQ[7])) +
                           r8 * ((kExpQ[8] + r * kExpQ[9]) + r2 * kExpQ[10]));
    const double sum = 1.0 + hi;
    const double err = (1.0 - sum) + hi;  // exact: 1 >= |hi|
    const double y = sum + (err + (q - lo));
    // 2^k in two factors: a subnormal result is rounded once, by the second product.
    const i64 k1 = static_cast<i64>(static_cast<u64>(k + 2048) >> 1) - 1024;  // floor(k/2)
    return y * pow2(k1) * pow2(k - k1);
}

/// ln x, within 0.9 units in the last place (see detmath.h); -inf at ±0, NaN below 0 and at
/// NaN, inf at inf. x = 2^k·(1 + f) with √2/2 <= 1 + f < √2; ln(1 + f) = f − (f²/2 −
/// s·(f²/2 + z·h(z))), s = f/(2 + f), z = s² (the form of Sun's fdlibm).
[[gnu::always_inline]] inline double logKernel(double x) {
    using namespace kernel;
    // Subnormal arguments scaled by 2^54 first.
    const bool tiny = x < 0x1p-1022;
    const double xs = tiny ? x * 0x1p54 : x;
    // Adding 1 − √2/2 (in the high word) to the significand carries into the exponent just
    // where the significand reaches √2; k and the significand of 1 + f follow.
    u64 bits = bitCast<u64>(xs) + ((u64{0x3ff00000} - u64{0x3fe6a09e}) << 32);
    const i64 k = static_cast<i64>(bits >> 52) - 1023 - (tiny ? 54 : 0);
    bits = (bits & 0x000fffffffffffffULL) + (u64{0x3fe6a09e} << 32);
    const double f = bitCast<double>(bits) - 1.0;  // exact
    const double kd = bitCast<double>(bitCast<i64>(kRound) + k) - kRound;
    const double s = f / (2.0 + f);
    const double z = s * s, z2 = z * z, z4 = z2 * z2;
    const double h = ((kLogH[0] + z * kLogH[1]) + z2 * (kLogH[2] + z * kLogH[3])) +
                     z4 * ((kLogH[4] + z * kLogH[5]) + z2 * kLogH[6]);
    const double halfSquare = 0.5 * f * f;
    // f − ln(1 + f) − k·kLn2Lo, the low part of k·ln2 added where it is rounded finest
    const double t = halfSquare - (s * (halfSquare + z * h) + kd * kLn2Lo);
    // k·kLn2Hi + f exactly as a sum and its error (Fast2Sum: |k·kLn2Hi| >= |f| unless k =
    // 0): near x = 1/2 the two nearly cancel, and the result is rounded once, at the end.
    const double a = kd * kLn2Hi;
    const double sum = a + f;
    const double err = f - (sum - a);
    const double v = sum + (err - t);
    // Outside (0, inf) the bits above mean nothing: 0 gives -inf, inf itself, the rest NaN.
    constexpr double inf = __builtin_inf();
    const double special = x == 0 ? -inf : (x == inf ? inf : __builtin_nan(""));
    return x > 0 && x < inf ? v : special;
}

}  // namespace zarvel::detmath
