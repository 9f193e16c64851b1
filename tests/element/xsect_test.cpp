// Reading orbital blocks from XSECT.DAT.
#include "element/xsect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/expecterror.h"
#include "common/tempdir.h"
#include "element/nodes.h"
#include "element/units.h"

namespace zarvel {
namespace {

using test::crlf;
using test::TempDir;

const std::filesystem::path kExample =
    std::filesystem::path(ZARVEL_TEST_DATA_DIR) / "example" / "XSECT.DAT";

TElement loadFrom(const std::filesystem::path& file, short z = 26) {
    ElemRec r;
    r.ElZ = z;
    TElement el(r);
    NewOrbitals(el, file);
    return el;
}

TElement loadText(const std::string& content, short z = 26) {
    TempDir dir;
    return loadFrom(dir.write("XSECT.DAT", content), z);
}

// One block line 1 of element `z` with name and case, binding energy and pairs 1-3.
std::string block(const char* sym, int z, const char* nameCase, const char* rest2,
                  const char* rest3, const char* line1Pairs = "7.2 3.5E3 8.0 2.7E3 9.0 2.0E3",
                  const char* bind = "7.112") {
    return crlf(
        {std::string(sym) + " " + std::to_string(z) + nameCase + " " + bind + " " + line1Pairs,
         rest2, rest3});
}

const char* kRest2 = "10.0 1.5E3 12.0 9.2E2 151.6 2.1 30.82 1.3E2";
const char* kRest3 = "14.22 6.0E2 9.246 1.7E3 7.462 3.2E3 7.112 3.8E3";

TEST(NewOrbitals, WorkedExample) {
    TElement el = loadFrom(kExample);
    ASSERT_EQ(el.Orbitals.count(), 2u);
    const OrbRec& o1 = el.Orbitals.at(0)->Orbital;
    EXPECT_EQ(o1.OrbName.view(), "1s1/2 ");
    EXPECT_EQ(o1.IfBe, 0);
    EXPECT_DOUBLE_EQ(o1.BindEn, 7.112);
    EXPECT_NEAR(o1.BB, 261.374, 5e-4);  // 7.112 / 0.02721
    EXPECT_EQ(o1.Nval, 11);
    EXPECT_DOUBLE_EQ(o1.SEdge, 3800 / AU);
    // Each node takes the table's value at its exact energy 7.112/X keV. The file prints the
    // energies of pairs 6-10 to 4 digits, up to 2.8e-4 off (14.22 for 14.224), where σ falls as
    // E^-2: the file's values lie within 1e-3 of the node's.
    const Vec5 ip = {2.1 / AU, 130 / AU, 600 / AU, 1700 / AU, 3200 / AU};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(o1.XSecIP[k], ip[k], 1e-3 * ip[k]) << k;
    // Points within 1e-4 (ln E) of a node's energy where the window changes are the node's:
    // 7.462 (node 4, point 2) and 9.246 (node 3, point 5); 14.22 lies 2.8e-4 off, 30.82 and
    // 151.6 are among the last three points.
    const VecI11 nodeAt = {-1, -1, 4, -1, -1, 3, -1, -1, -1, -1, -1};
    EXPECT_EQ(o1.NodeAtPoint, nodeAt);
    const double energies[11] = {7.112, 7.2,  7.462, 8.0,   9.0,  9.246,
                                 10.0,  12.0, 14.22, 30.82, 151.6};
    const double xsects[11] = {3800, 3500, 3200, 2700, 2000, 1700, 1500, 920, 600, 130, 2.1};
    for (int i = 0; i < 11; ++i) {
        EXPECT_DOUBLE_EQ(o1.LEner[i], std::log(energies[i])) << i;
        EXPECT_DOUBLE_EQ(o1.LXSec[i], std::log(xsects[i])) << i;
    }

    const OrbRec& o2 = el.Orbitals.at(1)->Orbital;
    EXPECT_EQ(o2.OrbName.view(), "2s1/2 ");
    EXPECT_EQ(o2.IfBe, 1);
    EXPECT_NEAR(o2.BB, 31.0915, 5e-5);
    EXPECT_EQ(o2.Nval, 10);
    EXPECT_EQ(o2.SEdge, 0.0);
    EXPECT_DOUBLE_EQ(o2.LEner[0], std::log(0.8876));  // pair 11's energy 0.0 is not used
    EXPECT_DOUBLE_EQ(el.Element.ElEterm, 0.021);
}

TEST(FPSort, OrdersIndicesWithEqualValuesInDescendingIndex) {
    struct Case {
        std::vector<double> values;
        std::vector<short> expected;
    };
    for (const Case& c : {Case{{3, 1, 3, 2}, {1, 3, 2, 0}}, Case{{5, 5, 5}, {2, 1, 0}},
                          Case{{1, 2, 3}, {0, 1, 2}}}) {
        Vec11 xp{};
        VecI11 idx{};
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            xp[i] = c.values[i];
            idx[i] = static_cast<short>(i);
        }
        idx[10] = 77;  // beyond N: untouched
        FPSort(static_cast<int>(c.values.size()), xp, idx);
        EXPECT_EQ(std::vector<short>(idx.begin(), idx.begin() + c.values.size()), c.expected);
        EXPECT_EQ(idx[10], 77);
    }
}

TEST(NewOrbitals, DescendingPairsSortAndNodesTakeTheTableAtTheirEnergies) {
    TElement el = loadText(
        block("Xx", 26, "   1s1/2 0", "10 10 9 9 8 8 7 7", "6 6 5 5 4 4 3 3", "13 13 12 12 11 11"));
    const OrbRec& o = el.Orbitals.at(0)->Orbital;
    for (int i = 0; i < 11; ++i) {
        EXPECT_DOUBLE_EQ(o.LEner[i], std::log(3.0 + i));
        EXPECT_DOUBLE_EQ(o.LXSec[i], std::log(3.0 + i));
    }
    // σ = E on every point, a line in log–log that the interpolation follows exactly: each
    // node's cross section is its energy 7.112/X keV, not the value of its pair (8 − k).
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(o.XSecIP[k] * AU, 7.112 / XLG[k], 1e-12 * 7.112 / XLG[k]) << k;
}

TEST(NewOrbitals, EqualEnergiesPutTheLaterPairFirst) {
    TElement el = loadText(block("Fe", 26, "   1s1/2 0", "1 41 2 42 3 43 4 44",
                                 "5 45 6 46 7 47 8 48", "1 31 1 32 9 33"));
    const OrbRec& o = el.Orbitals.at(0)->Orbital;
    EXPECT_DOUBLE_EQ(o.LXSec[0], std::log(41.0));  // pair 4, then pairs 2 and 1
    EXPECT_DOUBLE_EQ(o.LXSec[1], std::log(32.0));
    EXPECT_DOUBLE_EQ(o.LXSec[2], std::log(31.0));
}

TEST(NewOrbitals, CaseOneOrTwoIgnoresPairElevenEnergy) {
    for (const char* e11 : {"0.0", "-5"}) {
        std::string rest3 = std::string("14.22 6.0E2 9.246 1.7E3 7.462 3.2E3 ") + e11 + " 0.5";
        TElement el = loadText(block("Fe", 26, "   2p3/2 2", kRest2, rest3.c_str()));
        const OrbRec& o = el.Orbitals.at(0)->Orbital;
        EXPECT_EQ(o.IfBe, 2);
        EXPECT_EQ(o.Nval, 10);
        EXPECT_EQ(o.SEdge, 0.0);
        EXPECT_DOUBLE_EQ(o.LEner[0], std::log(7.2));
        EXPECT_DOUBLE_EQ(el.Element.ElEterm, 0.5);
    }
}

TEST(NewOrbitals, OnlyTheFirstRunOfBlocksIsRead) {
    std::string text = block("Co", 27, "   1s1/2 0", kRest2, kRest3) +  // skipped
                       block("??", 26, "   1s1/2 0", kRest2, kRest3) +  // symbol ignored
                       block("Fe", 26, "   2s1/2 1", kRest2, kRest3) +
                       block("Co", 27, "   1s1/2 0", kRest2, kRest3) +  // ends the run
                       block("Fe", 26, "   3s1/2 1", kRest2, kRest3);
    TElement el = loadText(text);
    ASSERT_EQ(el.Orbitals.count(), 2u);
    EXPECT_EQ(el.Orbitals.at(1)->Orbital.OrbName.view(), "2s1/2 ");
    TempDir dir;
    TElement zinc(ElemRec{});
    zinc.Element.ElZ = 30;
    EXPECT_FALSE(NewOrbitals(zinc, dir.write("XSECT.DAT", text)));  // no block, no error
    EXPECT_EQ(zinc.Orbitals.count(), 0u);
}

TEST(NewOrbitals, ValuesMayWrapAndExtraValuesAreIgnored) {
    // Line 1 holds only pair 1; pairs 2 and 3 come from the next line, whose rest is skipped.
    std::string text = crlf({"Fe 26   1s1/2 0   7.112   7.2 3.5E3", "8.0 2.7E3 9.0 2.0E3 99 99",
                             "10.0 1.5E3 12.0 9.2E2 151.6 2.1 30.82 1.3E2 77 77", kRest3});
    TElement el = loadText(text);
    ASSERT_EQ(el.Orbitals.count(), 1u);
    const OrbRec& o = el.Orbitals.at(0)->Orbital;
    EXPECT_DOUBLE_EQ(o.LXSec[10], std::log(2.1));  // pair 6, 151.6 keV, the highest energy
    EXPECT_DOUBLE_EQ(o.SEdge * AU, 3800);
}

TEST(NewOrbitals, BadCaseCharacterKeepsThePreviousCase) {
    TElement el = loadText(block("Fe", 26, "   2s1/2 1", kRest2, kRest3) +
                           block("Fe", 26, "   2p1/2 x", kRest2, kRest3));
    ASSERT_EQ(el.Orbitals.count(), 2u);
    EXPECT_EQ(el.Orbitals.at(1)->Orbital.IfBe, 1);
}

TEST(NewOrbitals, NonPositiveCrossSectionsLogAsZero) {
    TElement el = loadText(block("Fe", 26, "   1s1/2 0", kRest2, kRest3, "7.2 0 8.0 -3 9.0 2.0E3"));
    const OrbRec& o = el.Orbitals.at(0)->Orbital;
    EXPECT_EQ(o.LXSec[1], 0.0);  // 7.2 keV sorts second
    EXPECT_EQ(o.LXSec[3], 0.0);  // 8.0 keV
}

struct ErrorCase {
    const char* name;
    std::string content;
    int line;
    const char* text;
    const char* reason;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class NewOrbitalsError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(NewOrbitalsError, ReportsCodeLineAndText) {
    const auto& c = GetParam();
    TempDir dir;
    const auto file = dir.write("XSECT.DAT", c.content);
    EXPECT_TRUE(test::failsWith([&] { loadFrom(file); }, {106, file, c.line, c.text, c.reason}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewOrbitalsError,
    ::testing::Values(
        ErrorCase{"MalformedZ", crlf({"Fe 2x   1s1/2 0 7.112"}), 1, "2x", "not a whole number"},
        ErrorCase{"MalformedCrossSection",
                  block("Fe", 26, "   1s1/2 0", kRest2, "14.22 6.0E2 9.246 1,7E3"), 3, "1,7E3",
                  "not a number"},
        ErrorCase{"OverflowingToken", block("Fe", 26, "   1s1/2 0", "10.0 1e999", kRest3), 2,
                  "1e999", "number too large"},
        // The end of the file inside a block, at its last line; the missing values are not
        // read as 0 (whose logarithm would be the complaint).
        ErrorCase{"EndAfterLineOne", crlf({"Fe 26   1s1/2 0   7.112   7.2 3.50E+03"}), 1, "",
                  "file ends inside the block of element 26"},
        ErrorCase{"EndInSecondBlockWithoutLineEnd",
                  block("Fe", 26, "   1s1/2 0", kRest2, kRest3) +
                      "Fe 26   2s1/2 1   0.846   0.9 4.10E+04\r\n   1.5",
                  5, "", "file ends inside the block of element 26"},
        ErrorCase{"EndBeforeBindingEnergy", "Fe 26   1s1/2 0   \r\n\r\n", 2, "",
                  "file ends inside the block of element 26"},
        ErrorCase{
            "ZeroBindingEnergy",
            block("Fe", 26, "   1s1/2 0", kRest2, kRest3, "7.2 3.5E3 8.0 2.7E3 9.0 2.0E3", "0"), 1,
            "0", "binding energy must be positive"}),
    [](const auto& info) { return info.param.name; });

// A file that cannot be read keeps code 2 and says why.
TEST(NewOrbitals, UnreadableFileIsErrorTwoWithItsReason) {
    TempDir dir;
    const auto missing = dir.path() / "XSECT.DAT";
    EXPECT_TRUE(test::failsWith([&] { loadFrom(missing); }, {2, missing, 0, "", "file not found"}));
    std::filesystem::create_directory(missing);
    EXPECT_TRUE(test::failsWith([&] { loadFrom(missing); }, {2, missing, 0, "", "is a directory"}));
}

}  // namespace
}  // namespace zarvel
