// formatG and its to_chars reference against printf's %.*g, the formatting zarvel-calc's
// tables have always had.
#include "calc/numberformat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace zarvel {
namespace {

std::string printfG(double v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

std::string formatted(double v, int precision) {
    char buf[kMaxGChars];
    return std::string(buf, formatG(buf, v, precision));
}

std::string toCharsG(double v, int precision) {
    char buf[kMaxGChars];
    return std::string(buf, formatGToChars(buf, v, precision));
}

// formatG, its to_chars reference and printf agree on `v` at `precision`.
::testing::AssertionResult sameAsPrintf(double v, int precision) {
    const std::string want = printfG(v, precision);
    const std::string got = formatted(v, precision), ref = toCharsG(v, precision);
    if (got == want && ref == want) return ::testing::AssertionSuccess();
    char hex[40];
    std::snprintf(hex, sizeof hex, "%a", v);
    return ::testing::AssertionFailure() << "%." << precision << "g of " << hex << ": printf "
                                         << want << ", formatG " << got << ", to_chars " << ref;
}

// Values where %g changes notation, rounds up to a new digit, or reaches the limits of a
// double; and f'-like values around zero.
const double kAwkward[] = {0.0,           -0.0,
                           1.0,           -1.0,
                           9.5,           0.95,
                           9.9999995,     99999.95,
                           999999.5,      1e-4,
                           9.99995e-5,    1e-5,
                           123456.5,      1234567.0,
                           1e15,          1e16,
                           1e17,          0.1 + 0.2,
                           1.0 / 3,       -2.0 / 3,
                           12.397639,     12.397639 / 1.54051,
                           DBL_MAX,       DBL_MIN,
                           DBL_TRUE_MIN,  -DBL_TRUE_MIN,
                           5e-324,        2.5,
                           0.125,         1e300,
                           -1.16788e-300, 27699.7,
                           0.0127};

TEST(FormatG, MatchesPrintfOnAwkwardValuesAtEveryPrecision) {
    for (int p = 1; p <= 17; ++p)
        for (double v : kAwkward) ASSERT_TRUE(sameAsPrintf(v, p));
}

TEST(FormatG, MatchesPrintfOnRandomValuesAtEveryPrecision) {
    // Fixed seed: random mantissas over the exponents a table can hold, and values rounded
    // to few digits (ties in the last printed digit).
    std::mt19937_64 rng(12);
    std::uniform_real_distribution<double> mant(-1, 1);
    std::uniform_int_distribution<int> expo(-320, 308);
    for (int i = 0; i < 200000; ++i) {
        const int p = 1 + i % 17;
        double v = mant(rng) * std::pow(10.0, expo(rng));
        if (i % 3 == 0) v = std::round(mant(rng) * 1e6) / 1e3;
        ASSERT_TRUE(sameAsPrintf(v, p));
    }
}

TEST(FormatG, MatchesPrintfOnRandomBitPatternsAtEveryPrecision) {
    // Every finite double is equally likely, subnormals and all exponents included.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200000; ++i) {
        double v;
        do v = std::bit_cast<double>(rng());
        while (!std::isfinite(v));
        for (int p = 1; p <= 17; ++p) ASSERT_TRUE(sameAsPrintf(v, p));
    }
}

TEST(FormatG, MatchesPrintfAtTheEdgesOfEveryBinadeAndPowerOfTen) {
    // Where the decimal exponent is estimated from the binary one, and where it changes.
    for (int e = -1074; e <= 1023; ++e) {
        const double low = std::ldexp(1.0, e);
        const double high = std::nextafter(e == 1023 ? INFINITY : std::ldexp(1.0, e + 1), 0.0);
        for (int p = 1; p <= 17; ++p) {
            ASSERT_TRUE(sameAsPrintf(low, p));
            ASSERT_TRUE(sameAsPrintf(-high, p));
        }
    }
    for (int x = -323; x <= 308; ++x) {
        const double ten = std::strtod(("1e" + std::to_string(x)).c_str(), nullptr);
        for (double v : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, INFINITY)})
            for (int p = 1; p <= 17; ++p) ASSERT_TRUE(sameAsPrintf(v, p));
    }
}

TEST(FormatG, MatchesPrintfNextToRoundingTies) {
    // The double nearest to a decimal tie d.dd…5 at each precision, and its neighbours:
    // exact ties (0.125, 2.5e-1 · 2^k) and values a hair either side of one.
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> expo(-40, 40);
    for (int p = 1; p <= 17; ++p) {
        std::uniform_int_distribution<std::uint64_t> lead(1, 9);
        for (int i = 0; i < 20000; ++i) {
            std::string text = std::to_string(lead(rng));
            for (int k = 1; k < p; ++k) text += static_cast<char>('0' + rng() % 10);
            text += "5e" + std::to_string(expo(rng));
            const double tie = std::strtod(text.c_str(), nullptr);
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, INFINITY)})
                ASSERT_TRUE(sameAsPrintf(v, p)) << text;
        }
        for (int k = -60; k <= 60; ++k)
            for (double m : {1.0, 3.0, 5.0, 25.0, 125.0, 0.5, 1.5, 2.5, 9.5, 99.5})
                ASSERT_TRUE(sameAsPrintf(std::ldexp(m, k), p));
    }
}

}  // namespace
}  // namespace zarvel
