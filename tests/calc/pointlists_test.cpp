// Energies and wavelengths one a line, and ranges.
#include "calc/pointlists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/tempdir.h"
#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"

namespace zarvel {
namespace {

std::string noCheck(double, std::string_view) {
    return {};
}

std::string positive(double v, std::string_view text) {
    return v > 0 ? std::string() : "must be positive: " + std::string(text);
}

std::vector<double> values(const RangePoints& r) {
    std::vector<double> v;
    for (std::size_t i = 0; i < r.count; ++i) v.push_back(r[i]);
    return v;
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

// A line is refused as soon as it passes kMaxLineLength: an endless line of NULs is read
// only that far, and the message quotes 60 characters of it, escaped.
TEST(ReadNumberLines, LongLinesAreRefusedOnceTheyPassTheLimit) {
    struct Endless : std::streambuf {
        std::size_t served = 0;
        char buf[4096] = {};
        int_type underflow() override {
            served += sizeof buf;
            setg(buf, buf, buf + sizeof buf);
            return traits_type::to_int_type(buf[0]);
        }
    } endless;
    std::istream in(&endless);
    std::string error;
    EXPECT_FALSE(readNumberLines(in, "e.txt", "energy", noCheck, 100, error));
    EXPECT_LE(endless.served, 2 * kMaxLineLength + 8192);
    std::string nuls;
    for (int i = 0; i < 60; ++i) nuls += "\\0";
    EXPECT_EQ(error, "e.txt line 1: longer than 4096 characters: '" + nuls + "...'");

    // 4096 characters are a line; 4097 are not, a line end or not.
    const std::string longest = "8" + std::string(kMaxLineLength - 1, ' ');
    for (const std::string& text : {longest + "\n9\n", longest}) {
        std::istringstream ok(text);
        EXPECT_TRUE(readNumberLines(ok, "e.txt", "energy", noCheck, 100, error)) << error;
    }
    for (const std::string& text : {"8\n" + longest + " \n", "8\n" + longest + " "}) {
        std::istringstream bad(text);
        EXPECT_FALSE(readNumberLines(bad, "e.txt", "energy", noCheck, 100, error));
        EXPECT_EQ(error.rfind("e.txt line 2: longer than 4096 characters: '8   ", 0), 0u);
    }
}

TEST(ReadNumberLines, InvisibleBytesAreShownEscapedAndNoNumberIsAnError) {
    struct Case {
        std::string text;
        const char* message;
    };
    for (const Case& c :
         {Case{"\xEF\xBB\xBF"
               "8\n",
               "e.txt line 1: not a number for energy: '\\uFEFF8'"},
          Case{"8\r9\r\n", "e.txt line 1: not a number for energy: '8\\r9'"},
          Case{std::string("8\0", 2) + "\n", "e.txt line 1: not a number for energy: '8\\0'"},
          Case{"\xE9t\xE9\n", "e.txt line 1: not a number for energy: '\\xE9t\\xE9'"},
          Case{"", "no energies in e.txt"}, Case{"# none\n\n  \n", "no energies in e.txt"}}) {
        std::istringstream in(c.text);
        std::string error;
        EXPECT_FALSE(readNumberLines(in, "e.txt", "energy", noCheck, 100, error));
        EXPECT_EQ(error, c.message);
    }
}

// The last point of a range that rounding carried past TO (0.1 + 99999·0.1 =
// 10000.000000000002) or left short of it is TO itself, so TO's check passes.
TEST(ParseRange, LastPointWithinRoundingIsTo) {
    auto atMost10000 = [](double v, std::string_view text) {
        return v <= 1e4 ? std::string() : "above 10000: " + std::string(text);
    };
    struct Case {
        const char* text;
        std::size_t points;
        double to;
    };
    for (const Case& c : {Case{"0.1:10000:0.1", 100000, 1e4}, Case{"0.05:10000:0.05", 200000, 1e4},
                          Case{"0:0.3:0.1", 4, 0.3}, Case{"0.7:1:0.1", 4, 1.0}}) {
        std::string error;
        auto v = parseRange(c.text, "energy", atMost10000, kMaxPoints, error);
        ASSERT_TRUE(v) << c.text << ": " << error;
        EXPECT_EQ(v->count, c.points) << c.text;
        EXPECT_EQ((*v)[v->count - 1], c.to) << c.text;
        EXPECT_EQ((*v)[v->count - 2],
                  0 + std::stod(c.text) +
                      double(v->count - 2) *
                          std::stod(std::strchr(std::strchr(c.text, ':') + 1, ':') + 1))
            << c.text;
    }
}

TEST(ParseRange, ComputesFromPlusIStepAndIncludesTo) {
    std::string error;
    auto v = parseRange("1:2:0.1", "energy", noCheck, 100, error);
    ASSERT_TRUE(v) << error;
    ASSERT_EQ(v->count, 11u);  // TO itself, though adding 0.1 ten times falls short of it
    for (std::size_t i = 0; i < v->count; ++i) EXPECT_EQ((*v)[i], 1 + static_cast<double>(i) * 0.1);
    auto one = parseRange("5:5:1", "energy", noCheck, 100, error);
    ASSERT_TRUE(one);
    EXPECT_EQ(values(*one), std::vector<double>{5});
    auto partial = parseRange("0.5:1.2:0.25", "wavelength", noCheck, 100, error);
    ASSERT_TRUE(partial);
    EXPECT_EQ(values(*partial), (std::vector<double>{0.5, 0.75, 1.0}));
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

// A long file comes in chunks of kNumberChunk values, in order, the last one shorter.
TEST(ReadNumberLines, LongInputComesInChunks) {
    std::string text;
    for (std::size_t i = 0; i < kNumberChunk + 3; ++i) text += std::to_string(i + 1) + "\n";
    std::istringstream in(text);
    std::string error;
    const auto chunks = readNumberChunks(in, "e.txt", "energy", noCheck, kMaxPoints, error);
    ASSERT_TRUE(chunks) << error;
    ASSERT_EQ(chunks->size(), 2u);
    EXPECT_EQ((*chunks)[0].size(), kNumberChunk);
    ASSERT_EQ((*chunks)[1].size(), 3u);
    EXPECT_EQ((*chunks)[0].front(), 1);
    EXPECT_EQ((*chunks)[1].back(), double(kNumberChunk + 3));
}

// A run's points in the order given, whatever block of them a task asks for: across the
// ends of lists, ranges and the grid, each given quantity as it stands and the other h·c
// over it.
TEST(CalcPoints, BlocksAcrossListsRangesAndTheGrid) {
    std::string error;
    const auto range = parseRange("1:2:0.1", "energy", noCheck, 100, error);
    ASSERT_TRUE(range) << error;
    CalcPoints points;
    points.addList({1.5, 0.7}, false);
    points.addRange(*range, true);
    points.addGrid();
    points.addList({}, true);  // adds nothing
    points.addList({8}, true);
    ASSERT_EQ(points.size(), 2 + 11 + kGridPoints + 1u);

    std::vector<CalcPoint> expected;
    for (double w : {1.5, 0.7}) expected.push_back({w, xkev / w, false});
    for (double e : values(*range)) expected.push_back({xkev / e, e, true});
    for (int i = 0; i < kGridPoints; ++i)
        expected.push_back({gridWavelength(i), xkev / gridWavelength(i), false});
    expected.push_back({xkev / 8, 8, true});

    for (std::size_t first : {std::size_t{0}, std::size_t{1}, std::size_t{12}, std::size_t{500}}) {
        const std::size_t n = expected.size() - first;
        std::vector<double> wl(n), kev(n);
        std::unique_ptr<bool[]> given(new bool[n]);
        points.fill(first, n, wl.data(), kev.data(), given.get());
        for (std::size_t k = 0; k < n; ++k) {
            const CalcPoint& e = expected[first + k];
            ASSERT_EQ(wl[k], e.wavelength) << first << "+" << k;
            ASSERT_EQ(kev[k], e.kev) << first << "+" << k;
            ASSERT_EQ(given[k], e.energyGiven) << first << "+" << k;
        }
    }
    EXPECT_EQ(points[13].wavelength, gridWavelength(0));
    EXPECT_EQ(points[points.size() - 1].kev, 8);
}

// A regular file of more numbers than are held: its points come from the file again, the
// same as those of the same text held (a stream), comments, blank lines, CR LF ends and
// all; a file that loses its numbers afterwards is told, not read as other points.
TEST(NumberFile, LongFileIsReadAgainAsTheSamePoints) {
    const test::TempDir dir;
    std::string text = "# energies\n";
    const std::size_t n = kHeldNumbersMax + 3 * kNumberFileStride + 17;
    for (std::size_t i = 0; i < n; ++i) {
        text += std::to_string(1 + static_cast<double>(i) * 1e-5);
        text += i % 1000 == 0 ? "  # a note\r\n\n" : "\n";
    }
    const auto path = dir.write("e.txt", text);
    const auto accept = [](double, std::string_view) { return std::string(); };
    std::string error;
    std::istringstream held(text);
    const auto chunks = readNumberChunks(held, "e.txt", "energy", accept, kMaxPoints, error);
    ASSERT_TRUE(chunks) << error;
    CalcPoints fromText, fromFile;
    for (const auto& c : *chunks) fromText.addList(c, true);
    auto file = std::make_shared<NumberFile>(path.string(), "e.txt");
    std::ifstream in(path);
    const auto none =
        readNumberChunks(in, "e.txt", "energy", accept, kMaxPoints, error, file.get());
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->empty());
    ASSERT_EQ(file->size(), n);
    fromFile.addFile(file, true);
    ASSERT_EQ(fromFile.size(), n);
    // Runs that start and end inside and across the recorded strides, and single points.
    for (const auto& [first, count] : std::vector<std::pair<std::size_t, std::size_t>>{
             {0, 3000}, {kNumberFileStride - 1, 2}, {n - 5000, 5000}, {123457, 2048}}) {
        std::vector<double> a(count), b(count);
        fromText.fill(first, count, nullptr, a.data());
        fromFile.fill(first, count, nullptr, b.data());
        ASSERT_EQ(a, b) << first;
    }
    EXPECT_EQ(fromFile[n - 1].kev, fromText[n - 1].kev);
    dir.write("e.txt", text.substr(0, text.size() / 2));
    std::vector<double> tail(10);
    EXPECT_THROW(fromFile.fill(n - 10, 10, nullptr, tail.data()), NumberFileChanged);
}

}  // namespace
}  // namespace zarvel
