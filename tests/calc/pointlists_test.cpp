// Energies and wavelengths one a line, and ranges.
#include "calc/pointlists.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zarvel {
namespace {

std::string noCheck(double, std::string_view) {
    return {};
}

std::string positive(double v, std::string_view text) {
    return v > 0 ? std::string() : "must be positive: " + std::string(text);
}

TEST(ReadNumberLines, SkipsCommentsBlankLinesAndBlanks) {
    std::istringstream in("# energies\n8.04\n\n  17.48 # Mo\r\n\t1e1\n#\n");
    std::string error;
    auto v = readNumberLines(in, "e.txt", "energy", noCheck, 100, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(*v, (std::vector<double>{8.04, 17.48, 10.0}));
}

TEST(ReadNumberLines, BadLinesNameTheSourceAndLine) {
    struct Case {
        const char* text;
        std::size_t limit;
        const char* message;
    };
    for (const Case& c : {Case{"8\n\n9 10\n", 100, "e.txt line 3: not a number for energy: '9 10'"},
                          Case{"8\ninf\n", 100, "e.txt line 2: not a number for energy: 'inf'"},
                          Case{"8\n-1.50\n", 100, "e.txt line 2: must be positive: -1.50"},
                          Case{"1\n2\n3\n", 2, "e.txt line 3: more than 10000000"}}) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(readNumberLines(in, "e.txt", "energy", positive, c.limit, error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::istringstream in("x\n");
    std::string error;
    readNumberLines(in, "-", "energy", positive, 10, error);
    EXPECT_EQ(error, "standard input line 1: not a number for energy: 'x'");
}

TEST(ParseRange, ComputesFromPlusIStepAndIncludesTo) {
    std::string error;
    auto v = parseRange("1:2:0.1", "energy", noCheck, 100, error);
    ASSERT_TRUE(v) << error;
    ASSERT_EQ(v->size(), 11u);  // TO itself, though adding 0.1 ten times falls short of it
    for (std::size_t i = 0; i < v->size(); ++i)
        EXPECT_EQ((*v)[i], 1 + static_cast<double>(i) * 0.1);
    auto one = parseRange("5:5:1", "energy", noCheck, 100, error);
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, std::vector<double>{5});
    auto partial = parseRange("0.5:1.2:0.25", "wavelength", noCheck, 100, error);
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (std::vector<double>{0.5, 0.75, 1.0}));
}

TEST(ParseRange, BadRanges) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c :
         {Case{"1:2", "energy range must be FROM:TO:STEP"},
          Case{"1:2:3:4", "energy range must be FROM:TO:STEP"},
          Case{"1:x:1", "not a number in the energy range: 'x'"},
          Case{"2:1:0.1", "STEP > 0 and FROM <= TO"}, Case{"1:2:0", "STEP > 0 and FROM <= TO"},
          Case{"1:2:-0.1", "STEP > 0 and FROM <= TO"},
          Case{"1:1e9:1e-3", "has more than 10000000 points"},
          Case{"-1:2:1", "must be positive: -1 (in the range -1:2:1)"}}) {
        std::string error;
        EXPECT_FALSE(parseRange(c.text, "energy", positive, kMaxPoints, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    }
}

}  // namespace
}  // namespace zarvel
