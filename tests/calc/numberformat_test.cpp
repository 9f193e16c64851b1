// formatG against printf's %.*g, the formatting zarvel-calc's tables have always had.
#include "calc/numberformat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace zarvel {
namespace {

std::string printfG(double v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

std::string toCharsG(double v, int precision) {
    char buf[kMaxGChars];
    return std::string(buf, formatG(buf, v, precision));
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
        for (double v : kAwkward) ASSERT_EQ(toCharsG(v, p), printfG(v, p)) << "%." << p << "g";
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
        ASSERT_EQ(toCharsG(v, p), printfG(v, p)) << "%." << p << "g of " << v;
    }
}

}  // namespace
}  // namespace zarvel
