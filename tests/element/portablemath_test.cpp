// Tests of the portable exp and log against glibc's (correctly rounded in nearly every case):
// within one unit in the last place over random arguments, exact at the special values.
#include "element/portablemath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zarvel {
namespace {

std::int64_t ulps(double a, double b) {
    if (a == b || (std::isnan(a) && std::isnan(b))) return 0;
    return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

// A fixed seed: the same million arguments every run, over the whole range of each.
TEST(PortableMath, WithinOneUlpOfGlibc) {
    std::mt19937_64 rng(20260101);
    std::uniform_real_distribution<double> wide(-745, 709.7), narrow(-2, 2), unit(0, 100);
    std::int64_t worstExp = 0, worstLog = 0;
    for (int i = 0; i < 500000; ++i) {
        const double x = i % 2 ? wide(rng) : narrow(rng);
        worstExp = std::max(worstExp, ulps(portableExp(x), std::exp(x)));
        const double y = i % 2 ? std::bit_cast<double>(rng() & 0x7FEFFFFFFFFFFFFFull) : unit(rng);
        worstLog = std::max(worstLog, ulps(portableLog(y), std::log(y)));
    }
    EXPECT_LE(worstExp, 1);
    EXPECT_LE(worstLog, 1);
}

TEST(PortableMath, SpecialValues) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(portableExp(0.0), 1.0);
    EXPECT_EQ(portableExp(-0.0), 1.0);
    EXPECT_EQ(portableExp(710.0), inf);
    EXPECT_EQ(portableExp(-746.0), 0.0);
    EXPECT_EQ(portableExp(-inf), 0.0);
    EXPECT_EQ(portableExp(inf), inf);
    EXPECT_TRUE(std::isnan(portableExp(std::nan(""))));
    EXPECT_EQ(portableExp(-745.13), std::exp(-745.13));  // the smallest subnormal
    EXPECT_EQ(portableLog(1.0), 0.0);
    EXPECT_EQ(portableLog(0.0), -inf);
    EXPECT_EQ(portableLog(inf), inf);
    EXPECT_TRUE(std::isnan(portableLog(-1.0)));
    EXPECT_TRUE(std::isnan(portableLog(std::nan(""))));
    EXPECT_EQ(portableLog(4.9406564584124654e-324), std::log(4.9406564584124654e-324));
    EXPECT_EQ(portableLog(2.0), std::log(2.0));
    EXPECT_EQ(portableLog(1.0000001), std::log(1.0000001));
}

}  // namespace
}  // namespace zarvel
