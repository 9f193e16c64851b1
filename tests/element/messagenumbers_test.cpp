// Numbers in messages: a limit beside the value it refuses never prints as that value, and
// no number prints in hundreds of digits.
#include "element/messagenumbers.h"

#include <gtest/gtest.h>

#include <string>

#include "common/namedrow.h"

namespace zarvel {
namespace {

struct BoundRow {
    const char* name;
    double bound, value;
    std::string text;
};

class BoundNumber : public ::testing::TestWithParam<BoundRow> {};

TEST_P(BoundNumber, DiffersFromTheValueItRefuses) {
    const BoundRow& r = GetParam();
    EXPECT_EQ(boundNumber(r.bound, r.value), r.text);
}

// The wavelength limits are h·c / (10 MeV) and h·c / (1 eV) with h·c = 12.398419843 keV·Å.
INSTANTIATE_TEST_SUITE_P(
    Rows, BoundNumber,
    ::testing::Values(
        BoundRow{"SixDigitsWhenTheyDiffer", 12.398419843 / 1e4, 1e-9, "0.00123984"},
        BoundRow{"MoreDigitsBelowALowerLimit", 12.398419843 / 1e4, 0.00123984, "0.001239842"},
        BoundRow{"MoreDigitsWhereAnUpperLimitRoundsUp", 12398.45, 12398.46, "12398.45"},
        BoundRow{"AnExactLimitAsItIs", 50, 50.000001, "50"},
        BoundRow{"AllDigitsAtTheValueItself", 0.1 + 0.2, 0.1 + 0.2, "0.30000000000000004"},
        BoundRow{"AnUpperLimitThatRoundsDownStaysShort", 800.00000049, 800.0000005, "800"},
        BoundRow{"ALowerLimitThatRoundsDownGetsItsDigits", 0.1000004, 0.1000003, "0.1000004"}));

TEST(MessageNumbers, ValuesAndEnergiesPrintShort) {
    EXPECT_EQ(messageValue(50.000001), "50.000001");
    EXPECT_EQ(messageValue(1e308), "1e+308");
    EXPECT_EQ(messageNumber(1e308), "1e+308");
    EXPECT_EQ(messageNumber(0.0012398419843), "0.00123984");
    EXPECT_EQ(messageFixed(12657.8, 1), "12657.8");
    EXPECT_EQ(messageFixed(-150, 1), "-150.0");
    EXPECT_EQ(messageFixed(1e300, 1), "1e+300");
    EXPECT_EQ(messageFixed(999999999999999.9, 1), "999999999999999.9");
}

}  // namespace
}  // namespace zarvel
