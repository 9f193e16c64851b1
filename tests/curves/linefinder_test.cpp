// The Curves window's finder: its typed query, its rows against zarvel-calc --near's, and the
// range that shows a row.
#include "curves/linefinder.h"
#include "calc/runcalc.h"
#include "common/namedrow.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zarvel {
namespace {

struct QueryCase {
    const char* name;
    const char *energy, *within, *elements;
    std::vector<std::string> cli;  ///< zarvel-calc's arguments for the same search
};

class FinderMatchesCli : public ::testing::TestWithParam<QueryCase> {};

// The finder's cells, in the CLI's columns without Z and with kind spelled as the CLI does.
TEST_P(FinderMatchesCli, SameRows) {
    const QueryCase& c = GetParam();
    const auto q = parseFinderQuery(c.energy, c.within, c.elements);
    ASSERT_TRUE(std::holds_alternative<FinderQuery>(q)) << std::get<std::string>(q);
    const auto rows = finderRows(std::get<FinderQuery>(q));
    const test::CalcRun r = test::run(c.cli);
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);  // the header
    std::size_t i = 0;
    for (; std::getline(in, line); ++i) {
        ASSERT_LT(i, rows.size()) << line;
        const std::vector<std::string> cells = finderCells(rows[i]);
        std::string mine = std::to_string(rows[i].z);
        for (const std::string& s : cells) mine += "\t" + s;
        EXPECT_EQ(mine, line) << i;
    }
    EXPECT_EQ(i, rows.size());
    EXPECT_GT(i, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderMatchesCli,
    ::testing::Values(
        QueryCase{"SeleniumK", "12.658", "20", "", {"--near", "12.658", "--within", "20"}},
        QueryCase{"DefaultWindow", "7.1", "", "", {"--near", "7.1"}},
        QueryCase{"DecimalComma", "11,2", "30", "", {"--near", "11.2", "--within", "30"}},
        QueryCase{"Elements",
                  "9",
                  "3000",
                  "Fe, se 30",
                  {"--near", "9", "--within", "3000", "--elements", "Fe,Se,Zn"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    const char *energy, *within, *elements;
    const char* message;  ///< a part of the refusal
};

class FinderRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(FinderRefuses, OneLine) {
    const RefusalCase& c = GetParam();
    const auto q = parseFinderQuery(c.energy, c.within, c.elements);
    ASSERT_TRUE(std::holds_alternative<std::string>(q));
    const std::string& m = std::get<std::string>(q);
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    EXPECT_EQ(m.find('\n'), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinderRefuses,
    ::testing::Values(RefusalCase{"EmptyEnergy", "", "", "", "not a number"},
                      RefusalCase{"EnergyNotANumber", "12.6x", "", "", "'12.6x'"},
                      RefusalCase{"EnergyTooHigh", "20000", "", "", "10000 keV"},
                      RefusalCase{"WindowZero", "12", "0", "", "window:"},
                      RefusalCase{"WindowNotANumber", "12", "wide", "", "'wide'"},
                      RefusalCase{"UnknownElement", "12", "", "Fe,Xx", "unknown element 'Xx'"},
                      RefusalCase{"Helium", "12", "", "He", "H or He"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinderRange, AroundTheRowWithinTheRange) {
    FinderRow se;
    se.keV = 12.6578;
    EXPECT_EQ(rangeShowingRow(se), rangeAroundEdge(12.6578));
    FinderRow low;
    low.keV = 0.0547;  // Li K: below the Curves window's range
    EXPECT_FALSE(rangeShowingRow(low));
}

}  // namespace
}  // namespace zarvel
