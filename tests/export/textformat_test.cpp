// The formatting helpers: fixed numbers without "-0", CSV and CIF quoting, JSON text, ASCII.
#include "export/textformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/refinementformats.h"
#include "export/tableformats.h"

namespace zarvel {
namespace {

TEST(TextFormat, FixedNumbers) {
    EXPECT_EQ(fixedNumber(-1.16788, 4), "-1.1679");
    EXPECT_EQ(fixedNumber(-0.00004, 4), "0.0000");
    EXPECT_EQ(fixedNumber(-0.0004, 3, 8), "   0.000");
    EXPECT_EQ(fixedNumber(1.5, 3, 7), "  1.500");
    EXPECT_EQ(fixedNumber(-30.5, 3, 7), "-30.500");
    EXPECT_EQ(significantFixed(27699.74, 5), "27699.7");
    EXPECT_EQ(significantFixed(3446.54, 5), "3446.5");
    EXPECT_EQ(significantFixed(30.31234, 5), "30.312");
    EXPECT_EQ(significantFixed(0.654321, 5), "0.65432");
    EXPECT_EQ(significantFixed(0, 5), "0.0");
}

TEST(TextFormat, JsonNumbersRoundTrip) {
    EXPECT_EQ(jsonNumber(0.1), "0.1");
    EXPECT_EQ(jsonNumber(-1.16788123456789), "-1.16788123456789");
    EXPECT_EQ(jsonNumber(std::nan("")), "null");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(jsonString("a \"b\"\\\n\x01"), "\"a \\\"b\\\"\\\\\\n\\u0001\"");
    // Bytes that are no UTF-8 character (Latin-1, a lone continuation byte, a surrogate, an
    // overlong form, a cut sequence) become U+FFFD; real characters pass.
    EXPECT_EQ(jsonString("D\xE9j\xE0 \x80 \xED\xA0\x80 \xC0\xAF \xE2\x82"),
              "\"D\uFFFDj\uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\"");
    EXPECT_EQ(jsonString("Å – 日 \xF0\x9F\x98\x80"), "\"Å – 日 \xF0\x9F\x98\x80\"");
}

TEST(TextFormat, PlainTextIsOneLineOfUtf8) {
    EXPECT_EQ(plainText("my\tset\r\nnext"), "my set  next");
    EXPECT_EQ(plainText("a\x01"
                        "b\x7F\xE9 Å"),
              "a\uFFFDb\uFFFD\uFFFD Å");
}

TEST(TextFormat, CsvFieldsQuotedByRfc4180) {
    EXPECT_EQ(csvField("Fe"), "Fe");
    EXPECT_EQ(csvField("a,b"), "\"a,b\"");
    EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csvField("two\nlines"), "\"two\nlines\"");
}

// A CIF quote closes only before a blank, so "it's" fits in single quotes; a text with both
// closing forms needs a semicolon field.
TEST(TextFormat, CifValues) {
    EXPECT_EQ(cifValue("Fe"), "Fe");
    EXPECT_EQ(cifValue("two words"), "'two words'");
    EXPECT_EQ(cifValue("it's"), "'it's'");
    EXPECT_EQ(cifValue("f' and more"), "\"f' and more\"");
    EXPECT_EQ(cifValue("f' and f\" too"), "\n;f' and f\" too\n;\n");
    EXPECT_EQ(cifValue("data_x"), "'data_x'");
    EXPECT_EQ(cifValue("?"), "'?'");
    EXPECT_EQ(cifValue("_tag"), "'_tag'");
    // A comment is white space to CIF: "'#" ends a single-quoted value as "' " does.
    EXPECT_EQ(cifValue("my set'#2"), "\"my set'#2\"");
    EXPECT_EQ(cifValue("a'#b\"#c"), "\n;a'#b\"#c\n;\n");
}

TEST(TextFormat, AsciiText) {
    EXPECT_EQ(asciiText("Kissel–Pratt, 1.5 Å, f′ f″"), "Kissel-Pratt, 1.5 A, f' f\"");
    EXPECT_EQ(asciiText("tab\there\r\n"), "tab here  ");
    EXPECT_EQ(asciiText("\xff bad"), "? bad");
    EXPECT_EQ(asciiText("日"), "?");
}

TEST(TextFormat, WrappedLines) {
    EXPECT_EQ(wrappedLines("REM ", "aaa bbb ccc", 11), "REM aaa bbb\nREM ccc\n");
    EXPECT_EQ(wrappedLines("# ", "averyveryverylongword x", 8),
              "# averyv\n# eryver\n# ylongw\n# ord x\n");
    EXPECT_EQ(wrappedLines("# ", "", 80), "");
}

}  // namespace
}  // namespace zarvel
