// Tests of the number text: fast_float's reading and {fmt}'s writing against libstdc++'s
// std::from_chars and std::to_chars, whose contract they keep, byte for byte.
#include "element/numbertext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zarvel {
namespace {

// libstdc++'s result, the reference: the text written, or "error" when it does not fit.
std::string viaStd(double v, std::chars_format format, int precision) {
    char buf[400];
    const auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v)
                                 : std::to_chars(buf, buf + sizeof buf, v, format, precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

std::string viaOurs(double v, std::chars_format format, int precision) {
    char buf[400];
    const auto r = precision < 0 ? writeShortest(buf, buf + sizeof buf, v)
                   : format == std::chars_format::fixed
                       ? writeFixed(buf, buf + sizeof buf, v, precision)
                       : writeGeneral(buf, buf + sizeof buf, v, precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : "error";
}

// Doubles that stress the layouts: random bit patterns over every exponent, integers about
// 2^53 and beyond, decimal fractions, powers of ten and their neighbours, exact binary
// ties (k/8, k/1024) and the special values. A fixed seed, so every run checks the same.
std::vector<double> stressValues() {
    std::vector<double> v = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             100000,
                             1e21,
                             1e22,
                             1e23,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             0.125,
                             0.375,
                             2.5,
                             1e-5,
                             1e-4,
                             123456789012345680000.0,
                             9007199254740993.0,
                             1.0 / 3,
                             -0.0005,
                             0.0005,
                             999999.5,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 rng(20240101);
    for (int i = 0; i < 20000; ++i) {
        const double d = std::bit_cast<double>(rng());
        if (std::isfinite(d)) v.push_back(d);
    }
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 5000; ++i) {
        v.push_back(std::ldexp(unit(rng), 53 + int(rng() % 30)));
        v.push_back(double(rng() % 100000000) / 1000 - 50000);
        v.push_back(double(int(rng() % 20001) - 10000) / 8);
        v.push_back(double(rng() % 1000000) / 1024);
        v.push_back(std::pow(10.0, int(rng() % 600) - 300) * (1 + 1e-15 * double(rng() % 5)));
    }
    return v;
}

TEST(NumberText, ShortestAsStdToChars) {
    for (const double v : stressValues())
        ASSERT_EQ(viaOurs(v, {}, -1), viaStd(v, {}, -1)) << std::bit_cast<std::uint64_t>(v);
}

// Fixed decimals as the window's fields use them (0 to 20) and %g precisions as zarvel-calc's
// columns (1 to 17); fixed only below 1e30 (and the largest double once), where the texts
// stay short.
TEST(NumberText, FixedAndGeneralAsStdToChars) {
    const std::vector<double> values = stressValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        const int decimals = int(i % 21), precision = 1 + int(i % 17);
        if (std::fabs(v) < 1e30 || !std::isfinite(v)) {
            ASSERT_EQ(viaOurs(v, std::chars_format::fixed, decimals),
                      viaStd(v, std::chars_format::fixed, decimals))
                << std::bit_cast<std::uint64_t>(v) << " %." << decimals << "f";
        }
        ASSERT_EQ(viaOurs(v, std::chars_format::general, precision),
                  viaStd(v, std::chars_format::general, precision))
            << std::bit_cast<std::uint64_t>(v) << " %." << precision << "g";
    }
    EXPECT_EQ(viaOurs(1.7976931348623157e308, std::chars_format::fixed, 2),
              viaStd(1.7976931348623157e308, std::chars_format::fixed, 2));
}

TEST(NumberText, WritingPastTheEndIsValueTooLarge) {
    char buf[4];
    EXPECT_EQ(writeShortest(buf, buf + 4, 0.12345).ec, std::errc::value_too_large);
    EXPECT_EQ(writeFixed(buf, buf + 4, 12.5, 3).ec, std::errc::value_too_large);
    const auto r = writeGeneral(buf, buf + 4, 123.45, 4);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + 4);
    const auto ok = writeGeneral(buf, buf + 4, 12.5, 3);
    EXPECT_EQ(std::string(buf, ok.ptr), "12.5");
}

// Each text read by both: the same error, end and value (the value untouched on an error).
TEST(NumberText, ReadingAsStdFromChars) {
    const char* texts[] = {"0",
                           "-0",
                           "1",
                           "1.5",
                           ".5",
                           "5.",
                           "-.5e-3",
                           "1e",
                           "1e+",
                           "1e5x",
                           "+1",
                           " 1",
                           "",
                           "-",
                           ".",
                           "e5",
                           "0x1p3",
                           "inf",
                           "-Infinity",
                           "infinit",
                           "nan",
                           "NaN(12)",
                           "1e400",
                           "-1e400",
                           "1e-400",
                           "2e-324",
                           "3e-324",
                           "4.9e-324",
                           "1e-310",
                           "0e999",
                           "0.000e-999",
                           "1.7976931348623158e308",
                           "1.7976931348623159e308",
                           "2.2250738585072011e-308",
                           "123456789012345678901234567890",
                           "0.1000000000000000055511151231257827021181583404541015625",
                           "9007199254740993",
                           "1,5",
                           "1.5.2",
                           "00012.50"};
    for (const char* t : texts) {
        const char* end = t + std::strlen(t);
        double a = -7, b = -7;
        const auto ra = std::from_chars(t, end, a);
        const auto rb = readDouble(t, end, b);
        EXPECT_EQ(int(rb.ec), int(ra.ec)) << t;
        EXPECT_EQ(rb.ptr - t, ra.ptr - t) << t;
        if (std::isnan(a))
            EXPECT_TRUE(std::isnan(b)) << t;
        else
            EXPECT_EQ(std::bit_cast<std::uint64_t>(b), std::bit_cast<std::uint64_t>(a)) << t;
    }
}

// What is written reads back as the same double.
TEST(NumberText, ShortestReadsBack) {
    for (const double v : stressValues()) {
        if (!std::isfinite(v)) continue;
        char buf[64];
        const auto w = writeShortest(buf, buf + sizeof buf, v);
        double back = 0;
        const auto r = readDouble(buf, w.ptr, back);
        ASSERT_EQ(r.ptr, w.ptr);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(v));
    }
}

}  // namespace
}  // namespace zarvel
