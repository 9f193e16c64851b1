// zarvel-calc --references: the tables' columns beside Zarvel's, the spread and its note, the
// threads, and the refusals.
#include "calc/calcreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "calc/runcalc.h"
#include "common/namedrow.h"

namespace zarvel {
namespace {

using test::run;
const std::string kData = ZARVEL_DATA_DIR;

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');) out.push_back(f);
    if (!line.empty() && line.back() == '\t') out.emplace_back();
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string l; std::getline(s, l);) out.push_back(l);
    return out;
}

// At at 2.9682 keV, below its M edges where the tables disagree: Chantler about -33.2,
// Henke -34.3, EPDL97 -33.8 (xraydb, periodictable, xraylib) against Zarvel's -29.75.
TEST(CalcReferences, AstatineBelowItsMEdgesShowsTheSpread) {
    const auto r = run({"--data", kData, "--references", "--energy", "2.9682", "At"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0],
              "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\tchantler_fp\tchantler_fpp"
              "\thenke_fp\thenke_fpp\tepdl97_fp\tepdl97_fpp\tspread_fp\tspread_fpp\tnote");
    const auto f = fields(l[1]);
    ASSERT_EQ(f.size(), 16u);
    EXPECT_NEAR(std::stod(f[4]), -29.75, 0.01);
    EXPECT_NEAR(std::stod(f[7]), -33.2, 0.05);
    EXPECT_NEAR(std::stod(f[9]), -34.3, 0.1);
    EXPECT_NEAR(std::stod(f[11]), -33.8, 0.05);
    EXPECT_GE(std::stod(f[13]), 4.0);
    EXPECT_EQ(f[15], "tables differ by " + f[13].substr(0, 3) + " e here");
}

// Outside a table's range its fields stay empty (Henke ends at 30 keV); the spread is of what
// is in range; a small spread has no note. Only the tables named, in the order named.
TEST(CalcReferences, EmptyOutsideARangeAndTheTablesNamed) {
    const auto r =
        run({"--data", kData, "--references=henke,chantler", "--energy", "40", "--comment", "Fe"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto l = lines(r.out);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[1].rfind("# references: henke = Henke 1993", 0), 0u) << l[1];
    const auto f = fields(l[3]);
    ASSERT_EQ(f.size(), 14u);
    EXPECT_EQ(f[7], "");
    EXPECT_EQ(f[8], "");
    EXPECT_NEAR(std::stod(f[9]), 0.116, 0.002);  // Chantler, xraydb f1 - Z - f_NT
    EXPECT_LT(std::stod(f[11]), 0.5);
    EXPECT_EQ(f[13], "");
}

// The same bytes on one thread and on many, and the rows without --references as before.
TEST(CalcReferences, ThreadsGiveTheSameBytesAndPlainRowsStay) {
    const std::vector<std::string> args = {
        "--data", kData, "--energy-range", "1:40:0.01", "--references", "Gd", "U"};
    auto one = args, many = args;
    one.insert(one.end(), {"--threads", "1"});
    many.insert(many.end(), {"--threads", "7"});
    const auto a = run(one), b = run(many);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_TRUE(a.out == b.out);
    const auto plain = run({"--data", kData, "--energy-range", "1:40:0.01", "Gd", "U"});
    const auto la = lines(a.out), lp = lines(plain.out);
    ASSERT_EQ(la.size(), lp.size());
    for (std::size_t i = 0; i < la.size(); i += 97) {
        const auto fa = fields(la[i]), fp = fields(lp[i]);
        EXPECT_TRUE(std::equal(fp.begin(), fp.end(), fa.begin())) << la[i];
    }
}

// CSV and JSON carry the tsv's columns: the same texts at 17 digits (csv) and the same
// doubles (json), in pieces over threads (more rows than a piece) as on one thread.
TEST(CalcReferences, CsvAndJsonCarryTheSameColumns) {
    const std::vector<std::string> args = {"--data",    kData,          "--energy-range",
                                           "1:4:0.002", "--references", "Gd"};
    auto with = [&](std::vector<std::string> more) {
        auto a = args;
        a.insert(a.end(), more.begin(), more.end());
        const auto r = run(a);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const auto tsv = lines(with({"--precision", "17"}));
    const std::string csvText = with({"--format", "csv", "--precision", "17", "--threads", "1"});
    EXPECT_TRUE(csvText == with({"--format", "csv", "--precision", "17", "--threads", "5"}));
    const auto csv = lines(csvText);
    ASSERT_EQ(csv.size(), tsv.size());
    ASSERT_GT(csv.size(), 1500u);
    for (std::size_t i = 0; i < tsv.size(); i += 37) {
        std::string t = tsv[i];
        std::replace(t.begin(), t.end(), '\t', ',');
        EXPECT_EQ(csv[i], t + "\r");  // RFC 4180's line ends
    }
    const std::string json = with({"--format", "json", "--threads", "1"});
    EXPECT_TRUE(json == with({"--format", "json", "--threads", "5"}));
    EXPECT_NE(json.find("\"references\": {\"chantler\": \"Chantler FFAST"), std::string::npos);
    // Row 0 (1 keV): the tables' values and the spread as the tsv gives them.
    const auto head = fields(tsv[0]), row = fields(tsv[1]);
    const std::size_t first = json.find("\n    {");
    const std::string obj = json.substr(first, json.find('\n', first + 1) - first);
    for (const char* name : {"chantler_fp", "henke_fpp", "epdl97_fp", "spread_fp"}) {
        const std::size_t col = std::find(head.begin(), head.end(), name) - head.begin();
        ASSERT_LT(col, head.size());
        const std::size_t at = obj.find(std::string("\"") + name + "\": ");
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(std::stod(obj.substr(at + std::strlen(name) + 4)), std::stod(row[col])) << name;
    }
}

struct BadReferences {
    const char* name;
    std::vector<std::string> args;
    std::string message;
};

class CalcReferencesBad : public testing::TestWithParam<BadReferences> {};

TEST_P(CalcReferencesBad, OneLineMessage) {
    std::vector<std::string> args = {"--data", kData};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zarvel-calc: " + GetParam().message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcReferencesBad,
    testing::Values(BadReferences{"UnknownTable",
                                  {"--references=cromer", "--energy", "8", "Fe"},
                                  "unknown reference table 'cromer' (chantler, henke, epdl97)"},
                    BadReferences{"EmptyName",
                                  {"--references=henke,", "--energy", "8", "Fe"},
                                  "unknown reference table '' (chantler, henke, epdl97)"},
                    BadReferences{"NotShelxl",
                                  {"--references", "--format", "shelxl", "--energy", "8", "Fe"},
                                  "--references works with --format tsv, csv or json, not shelxl"},
                    BadReferences{
                        "NotTheCrystal",
                        {"--references", "--formula", "Fe", "--energy", "8", "--density", "7"},
                        "--references is for ELEMENT tables, not --formula"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
