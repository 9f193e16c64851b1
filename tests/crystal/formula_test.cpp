// Tests of the formula parser: what each form of formula reads as, every error with its
// position, and the Hill and SFAC orders.
#include "crystal/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "element/symbols.h"

namespace zarvel {
namespace {

std::map<std::string, double> bySymbol(const Formula& f) {
    std::map<std::string, double> m;
    for (const ElementCount& e : f.elements) m[formulaSymbol(e)] = e.count;
    return m;
}

struct GoodCase {
    const char* name;
    const char* text;
    std::map<std::string, double> atoms;
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class FormulaReads : public ::testing::TestWithParam<GoodCase> {};

TEST_P(FormulaReads, Atoms) {
    const GoodCase& c = GetParam();
    const Formula f = parseFormula(c.text);
    EXPECT_EQ(f.text, c.text);
    const auto got = bySymbol(f);
    ASSERT_EQ(got.size(), c.atoms.size()) << c.text;
    for (const auto& [sym, n] : c.atoms) {
        ASSERT_TRUE(got.count(sym)) << sym;
        EXPECT_NEAR(got.at(sym), n, 1e-12) << sym;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, FormulaReads,
    ::testing::Values(
        GoodCase{"Organometallic",
                 "C12H10FeN2O4",
                 {{"C", 12}, {"H", 10}, {"Fe", 1}, {"N", 2}, {"O", 4}}},
        GoodCase{"DecimalCounts", "Fe0.5Ni0.5", {{"Fe", 0.5}, {"Ni", 0.5}}},
        GoodCase{"Perovskite", "La0.7Sr0.3MnO3", {{"La", 0.7}, {"Sr", 0.3}, {"Mn", 1}, {"O", 3}}},
        GoodCase{"Parentheses", "Ca3(PO4)2", {{"Ca", 3}, {"P", 2}, {"O", 8}}},
        GoodCase{"Nested", "K4[Fe(CN)6]", {{"K", 4}, {"Fe", 1}, {"C", 6}, {"N", 6}}},
        GoodCase{"NestedMultiplied", "((CH3)2N)3P", {{"C", 6}, {"H", 18}, {"N", 3}, {"P", 1}}},
        GoodCase{"RepeatedElementSummed", "CH3COOH", {{"C", 2}, {"H", 4}, {"O", 2}}},
        // U+00B7 and '.' both separate a hydrate: CuSO4 + 5 H2O = Cu1 S1 O9 H10.
        GoodCase{"HydrateMiddleDot",
                 "CuSO4\xC2\xB7"
                 "5H2O",
                 {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        GoodCase{"HydrateFullStop", "CuSO4.5H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        GoodCase{
            "HydrateBlanks", "CuSO4 \xC2\xB7 5 H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        GoodCase{"HydrateWithoutCount", "NaCl.H2O", {{"Na", 1}, {"Cl", 1}, {"H", 2}, {"O", 1}}},
        GoodCase{"HydrateTenWaters", "Na2CO3.10H2O", {{"Na", 2}, {"C", 1}, {"O", 13}, {"H", 20}}},
        GoodCase{
            "HemihydrateFullStops", "CaSO4.0.5H2O", {{"Ca", 1}, {"S", 1}, {"O", 4.5}, {"H", 1}}},
        GoodCase{"TwoAdducts",
                 "C6H6\xC2\xB7"
                 "2CH3OH.H2O",
                 {{"C", 8}, {"H", 16}, {"O", 3}}},
        // A decimal count followed by a blank or the end, as CIF's formula sums write them.
        GoodCase{"CifSumWithDecimals",
                 "C24.5 H30 N2 O3.5",
                 {{"C", 24.5}, {"H", 30}, {"N", 2}, {"O", 3.5}}},
        GoodCase{"DecimalInsideParentheses", "(Fe1.5Ni0.5)2O3", {{"Fe", 3}, {"Ni", 1}, {"O", 3}}},
        GoodCase{"BlanksAround", "  H2 O  ", {{"H", 2}, {"O", 1}}},
        GoodCase{"CobaltNotCO", "Co", {{"Co", 1}}}, GoodCase{"HeliumAllowed", "He", {{"He", 1}}},
        // SHELXL writes a zero count for an SFAC type without atoms: it adds nothing.
        GoodCase{"ZeroCountAddsNothing",
                 "C8 H10 Br2 Cd N4 O0",
                 {{"C", 8}, {"H", 10}, {"Br", 2}, {"Cd", 1}, {"N", 4}}},
        GoodCase{"ZeroCountBeforeASymbol", "Fe0O", {{"O", 1}}},
        GoodCase{"ZeroMultiplier",
                 "CuSO4\xC2\xB7"
                 "0H2O",
                 {{"Cu", 1}, {"S", 1}, {"O", 4}}},
        GoodCase{"Deuterium", "C6D6", {{"C", 6}, {"D", 6}}},
        GoodCase{"HydrogenAndTritiumApart", "CH3T", {{"C", 1}, {"H", 3}, {"T", 1}}},
        GoodCase{"DeuteratedWaterInBrackets", "Na(D2O)2", {{"Na", 1}, {"D", 4}, {"O", 2}}},
        GoodCase{"TantalumAndDysprosiumStay", "TaDy", {{"Ta", 1}, {"Dy", 1}}},
        GoodCase{"HydrateAsterisk", "CuSO4*5H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        GoodCase{
            "HydrateAsteriskBlanks", "CuSO4 * 5 H2O", {{"Cu", 1}, {"S", 1}, {"O", 9}, {"H", 10}}},
        GoodCase{"DecimalCountBeforeAsterisk", "Fe1.5*H2O", {{"Fe", 1.5}, {"H", 2}, {"O", 1}}}));

struct BadCase {
    const char* name;
    const char* text;
    int position;
    const char* message;  // a part of the reason
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class FormulaError_ : public ::testing::TestWithParam<BadCase> {};

TEST_P(FormulaError_, PositionAndReason) {
    const BadCase& c = GetParam();
    try {
        parseFormula(c.text);
        FAIL() << "accepted " << c.text;
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), c.position) << e.what();
        EXPECT_NE(e.reason().find(c.message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()),
                  "position " + std::to_string(c.position) + ": " + e.reason());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, FormulaError_,
    ::testing::Values(
        BadCase{"Empty", "", 1, "empty formula"}, BadCase{"OnlyBlanks", "   ", 4, "empty formula"},
        BadCase{"UnknownSymbol", "C6H5Xy", 5, "unknown element symbol 'Xy'"},
        BadCase{"UnknownOneLetter", "CJ2", 2, "unknown element symbol 'J'"},
        BadCase{"ThreeLetters", "Cuu", 1, "unknown element symbol 'Cuu'"},
        BadCase{"LowercaseStart", "fe2O3", 1, "capital letter: 'fe'"},
        BadCase{"LowercaseInside", "H2o", 3, "capital letter: 'o'"},
        BadCase{"UnclosedParenthesis", "Ca3(PO4", 4, "'(' is not closed"},
        BadCase{"UnclosedAtEnd", "Ca3(", 4, "'(' is not closed"},
        BadCase{"UnopenedParenthesis", "PO4)2", 4, "')' without a matching '('"},
        BadCase{"MismatchedBracket", "K4[Fe(CN]6", 9, "']' does not close '(' at position 6"},
        BadCase{"EmptyParentheses", "Ca()2", 3, "empty parentheses"},
        BadCase{"ChargePlus", "Fe2+", 4, "charge"}, BadCase{"ChargeCaret", "SO4^2-", 4, "charge"},
        BadCase{"ChargeSuperscript", "Fe\xE2\x81\xBA", 3, "charge"},
        BadCase{"ZerosOnly", "O0", 1, "every count is zero"},
        BadCase{"ZeroGroupCountOnly", "(PO4)0", 1, "every count is zero"},
        BadCase{"HugeCount", "C10000000", 2, "at most 1000000"},
        BadCase{"LeadingCount", "2H2O", 1, "starts with an element symbol"},
        BadCase{"CountAfterBlank", "Fe 2", 4, "without a blank"},
        BadCase{"NothingAfterSeparator", "CuSO4\xC2\xB7", 6, "nothing after"},
        BadCase{"NothingAfterMultiplier",
                "CuSO4\xC2\xB7"
                "5",
                6, "nothing after"},
        BadCase{"SeparatorFirst", "\xC2\xB7H2O", 1, "expected an element symbol"},
        BadCase{"DoubleSeparator", "NaCl..H2O", 6, "expected an element symbol"},
        BadCase{"SeparatorInParentheses", "(NaCl\xC2\xB7H2O)2", 6, "outside parentheses"},
        // '.' after the count 1 and before 5Ni reads as a separator, but the part after
        // it has a decimal count: the formula was surely Fe1.5 Ni0.5, so say so.
        BadCase{"AmbiguousFullStop", "Fe1.5Ni0.5", 4, "write a blank after a decimal count"},
        // Positions count characters: the middle dot is two bytes, one character.
        BadCase{"PositionAfterMiddleDot",
                "CuSO4\xC2\xB7"
                "5H2Q",
                10, "unknown element symbol 'Q'"},
        BadCase{"OtherCharacter", "C6H6\xE2\x80\xA2H2O", 5,
                "unexpected character '\xE2\x80\xA2'"}));

TEST(Formula, NestingHasALimitWellAboveChemistry) {
    EXPECT_EQ(bySymbol(parseFormula(std::string(32, '(') + "H" + std::string(32, ')'))).at("H"), 1);
    try {
        parseFormula(std::string(100000, '(') + "H" + std::string(100000, ')'));
        FAIL();
    } catch (const FormulaError& e) {
        EXPECT_EQ(e.position(), 33);
        EXPECT_EQ(e.reason(), "parentheses nested too deep");
    }
}

// A decimal count at the end, or before a blank, is a decimal count, not a hydrate part.
TEST(Formula, DecimalCountAtTheEnd) {
    EXPECT_EQ(parseFormula("CuSO4.5").count(8), 4.5);
}

// Random texts of formula characters: each either parses to positive finite counts or is
// refused with a position inside the text (or just after its end). Fixed seed.
TEST(Formula, RandomTextsParseOrFailWithAPosition) {
    const std::vector<std::string> pieces = {"C", "H", "Fe", "O",        "Na",   "Cl", "x",
                                             "0", "1", "5",  ".",        "(",    ")",  "[",
                                             "]", " ", "+",  "\xC2\xB7", "\xC2", "12", "0.5"};
    std::mt19937 rng(20241222);
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int n = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int k = 0; k < n; ++k)
            text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
        int characters = 0;
        for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        try {
            const Formula f = parseFormula(text);
            ++parsed;
            ASSERT_FALSE(f.elements.empty()) << text;
            for (const ElementCount& e : f.elements)
                ASSERT_TRUE(std::isfinite(e.count) && e.count > 0) << text;
        } catch (const FormulaError& e) {
            ASSERT_GE(e.position(), 1) << text;
            ASSERT_LE(e.position(), characters + 1) << text;
        }
    }
    EXPECT_GT(parsed, 100);  // the alphabet does make formulae
}

TEST(Formula, HillOrderPutsCarbonAndHydrogenFirstOnlyWithCarbon) {
    EXPECT_EQ(hillFormulaText(parseFormula("FeC12N2H10O4")), "C12 H10 Fe N2 O4");
    EXPECT_EQ(hillFormulaText(parseFormula("CuSO4.5H2O")), "Cu H10 O9 S");
    EXPECT_EQ(hillFormulaText(parseFormula("Fe0.5Ni0.5")), "Fe0.5 Ni0.5");
    EXPECT_EQ(hillFormulaText(parseFormula("NaCl")), "Cl Na");
}

TEST(Formula, SfacOrderPutsHydrogenFirstEvenWithoutCarbon) {
    const auto order = sfacOrder(parseFormula("CuSO4.5H2O"));
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], (ElementCount{1, 10}));
    EXPECT_EQ(order[1], (ElementCount{29, 1}));
    EXPECT_EQ(order[2], (ElementCount{8, 9}));
    EXPECT_EQ(order[3], (ElementCount{16, 1}));
}

// Counts print as typed: every count of up to 15 digits reads back as the same double, and
// the rounding of sums and products (0.1·3) does not show.
TEST(Formula, CountTextReadsBackAsTyped) {
    EXPECT_EQ(countText(12), "12");
    EXPECT_EQ(countText(0.1 * 3), "0.3");
    EXPECT_EQ(countText(2.0 / 3.0), "0.666666666666667");
    EXPECT_EQ(countText(1e6), "1000000");
    EXPECT_EQ(countText(999999999.5), "999999999.5");
    for (const char* typed :
         {"0.00001", "0.5", "2.3333", "123456.789012345", "0.000000123", "999999.5", "1000000"}) {
        EXPECT_EQ(countText(std::stod(typed)), typed);
        const Formula f = parseFormula(std::string("Fe") + typed + " O");
        EXPECT_EQ(hillFormulaText(f), std::string("Fe") + typed + " O");
        EXPECT_EQ(parseFormula(hillFormulaText(f)).elements, f.elements) << typed;
    }
}

// More than 1e6 atoms of an element per formula unit (the largest count) is refused where it
// is reached, also through nested counts; inside brackets only the final sum counts. So every
// formula's Hill text reads back.
TEST(Formula, AtomsPerFormulaUnitAreBounded) {
    EXPECT_EQ(parseFormula("Fe1000(O1000)1000").count(8), 1e6);
    EXPECT_EQ(parseFormula("((Fe1000000)1000000)0.000001").count(26), 1e6);
    EXPECT_EQ(hillFormulaText(parseFormula("(Fe500000)2")), "Fe1000000");
    for (const char* text : {"((Fe1000000)1000000)1000000", "(Fe1000)1000 Fe1",
                             "Fe1000\xC2\xB7"
                             "1000Fe1000",
                             "((((((((((Fe10)9)9)9)9)9)9)9)9)9)9"}) {
        try {
            parseFormula(text);
            ADD_FAILURE() << text;
        } catch (const FormulaError& e) {
            EXPECT_NE(e.reason().find("more than 1000000 atoms of Fe per formula unit"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace zarvel
