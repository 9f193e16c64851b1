// zarvel-calc --near, --lines and --edges: the tables, their formats and their refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "calc/runcalc.h"
#include "common/namedrow.h"

namespace zarvel {
namespace {

using test::CalcRun;
using test::run;

// Splits text into lines and lines into cells. It knows nothing of quotes, so a quoted CSV cell
// that holds a comma comes out as two, and the \r of a CRLF line end stays in the last cell.
std::vector<std::vector<std::string>> cells(const std::string& text, char sep = '\t') {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> row;
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, sep);) row.push_back(f);
        // getline yields no field after a final separator, so "a", tab, "b", tab would give two
        // cells. Adding the empty third keeps the columns in place for rows whose last value is
        // missing.
        if (!line.empty() && line.back() == sep) row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

// Se K (xraylib: 12.6578 keV) and Se Kβ2 (12.6522) within 20 eV of 12.658 keV, with their
// distances; Au L3 (11.919), Hg L3 (12.284) and Pb L3 (13.035) lie outside.
TEST(CalcNear, SeleniumKEdge) {
    // The window runs from 12.638 to 12.678 keV, 20 eV to each side.
    const CalcRun r = run({"--near", "12.658", "--within", "20"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto t = cells(r.out);
    // Stops the test before t[0] and t[1] are read from a table that is too short; the header
    // counts as one of the five.
    ASSERT_GE(t.size(), 5u);
    EXPECT_EQ(t[0], (std::vector<std::string>{"Z", "symbol", "kind", "name", "iupac", "energy_keV",
                                              "distance_eV", "rate", "yield"}));
    // The distance is the row's energy minus the one asked for: 12.6578 - 12.658 keV is -0.2 eV.
    // An edge has no rate, so that cell is empty while the yield after it is filled.
    EXPECT_EQ(t[1], (std::vector<std::string>{"34", "Se", "edge", "K", "K", "12.6578", "-0.2", "",
                                              "0.6019"}));
    bool kBeta2 = false;
    for (std::size_t i = 1; i < t.size(); ++i) {
        // Asserted before the cells are indexed below. It also shows that empty cells are written
        // out and not dropped.
        ASSERT_EQ(t[i].size(), 9u) << i;
        // 12.6522 - 12.658 keV is -5.8 eV. The flag is checked after the loop, since a missing
        // line would otherwise skip these checks unnoticed.
        if (t[i][1] == "Se" && t[i][3] == "Kβ2") {
            kBeta2 = true;
            EXPECT_EQ(t[i][4], "K-N3");
            EXPECT_EQ(t[i][6], "-5.8");
            EXPECT_EQ(t[i][7], "0.00469");
        }
        const bool farL3 =
            t[i][3] == "L3" && (t[i][1] == "Au" || t[i][1] == "Hg" || t[i][1] == "Pb");
        EXPECT_FALSE(farL3) << t[i][1];
        // Column 6 is in eV, like --within, and the limit holds on both sides of the energy.
        EXPECT_LE(std::abs(std::stod(t[i][6])), 20);
    }
    EXPECT_TRUE(kBeta2);
}

TEST(CalcLines, SeleniumKAlpha1IsTheStrongestKLine) {
    const CalcRun r = run({"--lines", "Se"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto t = cells(r.out);
    EXPECT_EQ(t[0], (std::vector<std::string>{"Z", "symbol", "name", "iupac", "edge", "energy_keV",
                                              "rate", "yield"}));
    // Holds the strongest row so far. It is tested for being empty before best[6] is read, and on
    // a tie the earlier row stays. With no K line in the table it stays empty and the comparison
    // below fails.
    std::vector<std::string> best;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i][4] == "K" && (best.empty() || std::stod(t[i][6]) > std::stod(best[6])))
            best = t[i];
    EXPECT_EQ(best, (std::vector<std::string>{"34", "Se", "Kα1", "K-L3", "K", "11.222", "0.56948",
                                              "0.6019"}));
}

TEST(CalcEdges, NamesOrbitalsAndWidths) {
    // The element may be given by its atomic number; the rows still carry the symbol Se.
    const CalcRun r = run({"--edges", "34"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto t = cells(r.out);
    // One header and 1 + 3 + 5 + 3 edges. The indices below follow from this order: K is row 1,
    // the L edges are 2 to 4, M5 is row 9 and N1 row 10.
    ASSERT_EQ(t.size(), 13u);  // K, L1-L3, M1-M5, N1-N3
    EXPECT_EQ(t[1], (std::vector<std::string>{"34", "Se", "K", "1s1/2", "12.6578", "7.225",
                                              "0.6019", "2.28"}));
    // M5: no fluorescence yield in xraylib; its width 0.066 eV. N1: no width.
    EXPECT_EQ(t[9],
              (std::vector<std::string>{"34", "Se", "M5", "3d5/2", "0.0567", "1", "", "0.066"}));
    EXPECT_EQ(t[10][2], "N1");
    // The width is the last column, so this cell exists only because cells() adds back an empty
    // cell at the end of a line.
    EXPECT_EQ(t[10][7], "");
}

// CSV is the TSV's table by RFC 4180 (a merged line's "L3-O4,5" quoted); JSON the same rows
// with null for an empty cell.
TEST(CalcNear, FormatsHoldTheSameRows) {
    // A window of 12.635 to 12.645 keV, chosen to hold Tl's line at 12.6433, whose IUPAC name
    // contains a comma: 3.3 eV above the energy asked for.
    const std::vector<std::string> ask = {"--near", "12.64", "--within", "5", "--elements", "Tl"};
    // Copies ask and appends the format, so the three runs differ in nothing else.
    auto with = [&](const char* format) {
        std::vector<std::string> a = ask;
        a.insert(a.end(), {"--format", format});
        return run(a);
    };
    const CalcRun tsv = run(ask), csv = with("csv"), json = with("json");
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(tsv.out.find("81\tTl\tline\tLβ5\tL3-O4,5\t12.6433\t3.3\t0.01629\t0.347\n"),
              std::string::npos)
        << tsv.out;
    EXPECT_NE(csv.out.find("81,Tl,line,Lβ5,\"L3-O4,5\",12.6433,3.3,0.01629,0.347\r\n"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(json.out.find("{\"Z\": 81, \"symbol\": \"Tl\", \"kind\": \"line\", \"name\": "
                            "\"Lβ5\", \"iupac\": \"L3-O4,5\", \"energy_keV\": 12.6433, "
                            "\"distance_eV\": 3.3, \"rate\": 0.01629, \"yield\": 0.347}"),
              std::string::npos)
        << json.out;
    // The JSON repeats the question ahead of the values, and its energy and window are numbers,
    // not strings.
    EXPECT_NE(json.out.find("\"energy_keV\": 12.64,\n  \"within_eV\": 5,\n  \"elements\": "
                            "[\"Tl\"],\n"),
              std::string::npos)
        << json.out;
    std::size_t jsonRows = 0;
    // Each row opens with its Z, so counting that text counts rows. ++at steps past the match,
    // without which find would return the same place for ever.
    for (std::size_t at = 0; (at = json.out.find("{\"Z\": ", at)) != std::string::npos; ++at)
        ++jsonRows;
    // JSON has no header row, hence the 1 added before comparing with the TSV's lines.
    EXPECT_EQ(jsonRows + 1, cells(tsv.out).size());
    // Only the number of rows is compared, because splitting at commas cuts the quoted IUPAC name
    // in two.
    EXPECT_EQ(cells(csv.out, ',').size(), cells(tsv.out).size());
}

TEST(CalcNear, NothingInTheWindowIsAHeaderOrAnEmptyList) {
    const CalcRun tsv = run({"--near", "12.658", "--within", "1", "--elements", "Fe"});
    // Finding nothing is a valid answer, so the status is 0 and standard error is not used to
    // report it.
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(cells(tsv.out).size(), 1u);
    // --within is left out here, so this run also goes through the default window.
    const CalcRun json = run({"--near", "12.658", "--elements", "Fe", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"values\": []\n}\n"), std::string::npos) << json.out;
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class CalcLinesBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(CalcLinesBadInput, OneLineMessageAndFailure) {
    const BadCase& c = GetParam();
    const CalcRun r = run(c.args);
    // Status 2 stands for a refused command line. Runs that fail while computing or writing return
    // 1, as the format tests expect.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty());
    // The whole of standard error is compared, so an extra usage text or a second line would fail
    // the case.
    EXPECT_EQ(r.err, "zarvel-calc: " + std::string(c.message) + "\n");
}

// Messages quote the argument as typed, as with 2e4, which is not rewritten as 20000. The empty
// element comes from the comma at the end of "Fe,", which is refused and not ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcLinesBadInput,
    ::testing::Values(
        BadCase{"NearNotANumber", {"--near", "Se"}, "not a number for --near: 'Se'"},
        BadCase{"NearZero", {"--near", "0"}, "energy must be positive: 0"},
        BadCase{"NearTooHigh", {"--near", "2e4"}, "energy must be from 0.001 to 10000 keV: 2e4"},
        BadCase{"WithinZero",
                {"--near", "12", "--within", "0"},
                "--within: the window must be above 0 and at most 100000 eV: '0'"},
        BadCase{"WithinNotANumber",
                {"--near", "12", "--within", "wide"},
                "--within: the window must be above 0 and at most 100000 eV: 'wide'"},
        BadCase{"WithinWithoutNear", {"--lines", "Se", "--within", "5"}, "--within needs --near"},
        BadCase{"UnknownElement", {"--near", "12", "--elements", "Fe,Xx"}, "unknown element 'Xx'"},
        BadCase{"Helium", {"--edges", "He"}, "No calculation possible for H or He"},
        BadCase{"EmptyElement", {"--near", "12", "--elements", "Fe,"}, "unknown element ''"},
        BadCase{"NearWithPoints",
                {"--near", "12", "--energy", "12"},
                "--energy is for ELEMENT tables and --formula, not --near"},
        BadCase{"NearAndElementArguments",
                {"--near", "12", "Se"},
                "give either ELEMENT arguments or --near, not both"},
        BadCase{"LinesAndEdges",
                {"--lines", "Se", "--edges", "Se"},
                "give either --lines or --edges, not both"},
        BadCase{"FormatOfTheTablesOnly",
                {"--lines", "Se", "--format", "cif"},
                "unknown format 'cif' with --lines (tsv, csv or json)"},
        BadCase{"PrecisionOfTheTables",
                {"--edges", "Se", "--precision", "3"},
                "--precision is for ELEMENT tables, not --edges"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
