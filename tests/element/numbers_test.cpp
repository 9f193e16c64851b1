// The number grammar and the lenient fixed-position fields.
#include "element/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarvel {
namespace {

struct RealCase {
    const char* name;
    const char* text;
    bool ok;
    double value;
    friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }
};

class ParseReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseReal, FollowsTheGrammar) {
    const auto& c = GetParam();
    auto v = parseReal(c.text);
    ASSERT_EQ(v.has_value(), c.ok) << c.text;
    if (c.ok) {
        EXPECT_DOUBLE_EQ(*v, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseReal,
    ::testing::Values(
        RealCase{"Plain", "53.900", true, 53.9}, RealCase{"Signed", "-0.5", true, -0.5},
        RealCase{"PlusSign", "+7", true, 7}, RealCase{"Exponent", "3.50E+03", true, 3500},
        RealCase{"LowerExponent", "2e-2", true, 0.02}, RealCase{"LeadingDot", ".5", true, 0.5},
        RealCase{"TrailingDot", "5.", true, 5}, RealCase{"Empty", "", false, 0},
        RealCase{"DotOnly", ".", false, 0}, RealCase{"SignOnly", "-", false, 0},
        RealCase{"TrailingBlank", "1.5 ", false, 0}, RealCase{"LeadingBlank", " 1.5", false, 0},
        RealCase{"ExponentWithoutDigits", "1e", false, 0}, RealCase{"Letters", "abc", false, 0},
        RealCase{"Hex", "0x10", false, 0}, RealCase{"Infinity", "inf", false, 0},
        RealCase{"TwoDots", "1.2.3", false, 0}),
    [](const auto& info) { return info.param.name; });

TEST(ParseReal, OverflowIsInfiniteAndUnderflowIsZero) {
    EXPECT_TRUE(std::isinf(*parseReal("1e999")));
    EXPECT_LT(*parseReal("-1e999"), 0);
    EXPECT_EQ(*parseReal("1e-999"), 0.0);
}

TEST(ParseShort, AcceptsSixteenBitIntegersOnly) {
    EXPECT_EQ(parseShort("26"), 26);
    EXPECT_EQ(parseShort("-32768"), -32768);
    EXPECT_EQ(parseShort("+5"), 5);
    EXPECT_FALSE(parseShort("32768"));
    EXPECT_FALSE(parseShort("2.0"));
    EXPECT_FALSE(parseShort("2x"));
    EXPECT_FALSE(parseShort("-"));
    EXPECT_FALSE(parseShort(""));
}

TEST(FixedField, RightAlignedNumbersOnly) {
    EXPECT_DOUBLE_EQ(fixedReal(" 53.900", 0, 7), 53.9);  // leading blank
    EXPECT_EQ(fixedReal("53.900 ", 0, 7), 0.0);          // trailing blank reads 0
    EXPECT_EQ(fixedReal("       ", 0, 7), 0.0);          // all blanks
    EXPECT_EQ(fixedReal("\t53.900", 0, 7), 0.0);         // only code 32 is skipped
    EXPECT_DOUBLE_EQ(fixedReal("xx  4.2", 2, 7), 4.2);   // the line ends inside the field
    EXPECT_EQ(fixedReal("short", 10, 7), 0.0);           // the field lies beyond the line
    EXPECT_EQ(fixedReal("  1e999", 0, 7), 0.0);          // never infinite
    EXPECT_EQ(fixedShort("    3", 0, 5), 3);
    EXPECT_EQ(fixedShort("  3.0", 0, 5), 0);
}

}  // namespace
}  // namespace zarvel
