// Reading numbers typed into the entry fields and formatting the value fields.
#include "window/fieldtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarvel {
namespace {

// Photon energy of a wavelength, keV·Å, as the window converts.
constexpr double kXkev = 12.398419843;  // h·c, keV·Å (CODATA 2018)
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* name;
    const char* text;
    double value;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadFieldNumber : public ::testing::TestWithParam<ReadCase> {};

// Expected values are the decimal numbers of the texts; compared to 4 ulp.
TEST_P(ReadFieldNumber, ReadsTheFirstSevenCharactersOrZero) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(readFieldNumber(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFieldNumber,
    ::testing::Values(
        ReadCase{"Plain", "1.54051", 1.54051},
        ReadCase{"EighthCharacterIgnored", "1.540510", 1.54051},
        ReadCase{"CutInsideTheNumber", "      12", 1}, ReadCase{"LeadingBlanks", " 5", 5},
        ReadCase{"SignAndExponent", "-2.5e1", -25}, ReadCase{"LeadingPoint", ".5", 0.5},
        ReadCase{"TrailingPoint", "5.", 5}, ReadCase{"TrailingBlank", "1.5 ", 0},
        ReadCase{"Letters", "abc", 0}, ReadCase{"Empty", "", 0}, ReadCase{"Blanks", "       ", 0},
        ReadCase{"Comma", "1,5", 0}, ReadCase{"TabIsNoBlank", "\t5", 0}, ReadCase{"Zero", "0", 0}),
    [](const auto& info) { return info.param.name; });

TEST(ReadFieldNumberRange, TooLargeForADoubleIsInfinite) {
    EXPECT_EQ(readFieldNumber("1e999"), kInf);
    EXPECT_EQ(readFieldNumber("-1e999"), -kInf);
    EXPECT_EQ(readFieldNumber("1e-999"), 0.0);
}

struct FormatCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatField : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatField, WritesSevenCharacters) {
    const auto& c = GetParam();
    EXPECT_EQ(formatField(c.value, c.decimals), c.text);
}

// The texts are those the window shows for these values: μ rounded to the decimals that fit
// (12345.678, 123456.789, Fe's 27656.57 and Gd's 104062.6 barns at Cu Kα, a rounding that
// carries into a new digit), the start wavelength 1.0 Å, the Cu Kα line 1.54051 Å and the
// two ends of the wavelength range, 3.0 and 0.16 Å, with their energies kXkev / λ.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatField,
    ::testing::Values(FormatCase{"RoundedToTheDecimalsThatFit", 12345.678, 2, "12345.7"},
                      FormatCase{"RoundedAtThePoint", 123456.789, 2, " 123457"},
                      FormatCase{"IronMuRoundsUp", 27656.57, 2, "27656.6"},
                      FormatCase{"GadoliniumMuAtCuKa", 104062.6, 2, " 104063"},
                      FormatCase{"CarryAddsADigit", 9999.996, 2, "10000.0"},
                      FormatCase{"CarryDropsThePoint", 99999.96, 2, " 100000"},
                      FormatCase{"StartWavelength", 1.0, 5, "1.00000"},
                      FormatCase{"StartEnergy", kXkev / 1.0, 4, "12.3984"},
                      FormatCase{"CuKaWavelength", 1.54051, 5, "1.54051"},
                      FormatCase{"CuKaEnergyPadded", kXkev / 1.54051, 4, " 8.0483"},
                      FormatCase{"LongestWavelengthEnergy", kXkev / 3.0, 4, " 4.1328"},
                      FormatCase{"ShortestWavelengthEnergy", kXkev / 0.16, 4, "77.4901"},
                      FormatCase{"RoundsUp", 2.9999999, 5, "3.00000"},
                      FormatCase{"Negative", -1.5, 3, " -1.500"},
                      FormatCase{"NegativeZero", -0.0, 3, "  0.000"},
                      FormatCase{"NoDecimals", 42.5, 0, "     42"},
                      FormatCase{"HugeIsCut", 1e300, 2, "1000000"},
                      FormatCase{"Infinity", kInf, 3, "1797693"},
                      FormatCase{"MinusInfinity", -kInf, 3, "-179769"},
                      FormatCase{"NaNIsBlank", std::nan(""), 3, "       "}),
    [](const auto& info) { return info.param.name; });

// A formatted wavelength reads back as itself, to the half unit of its last decimal.
TEST(FieldRoundTrip, FormattedWavelengthReadsBack) {
    for (double w = 0.16; w <= 3.0; w += 0.0123) {
        EXPECT_NEAR(readFieldNumber(formatField(w, 5)), w, 0.5e-5 + 1e-12) << w;
    }
}

}  // namespace
}  // namespace zarvel
