// zarvel-calc --broaden and --bandwidth: the element tables with their edges broadened,
// through the whole program.
#include "calc/calcbroaden.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "broaden/broadened.h"
#include "calc/runcalc.h"
#include "common/namedrow.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

const std::string kData = ZARVEL_DATA_DIR;

// The numeric columns of a tsv table, by row.
std::vector<std::vector<double>> numbers(const std::string& tsv) {
    std::vector<std::vector<double>> rows;
    std::istringstream in(tsv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string z, symbol;
        fields >> z >> symbol;
        std::vector<double> row;
        for (double v; fields >> v;) row.push_back(v);
        rows.push_back(row);
    }
    return rows;
}

// More than 20 core-hole widths from every edge the values are the free atom's, to the bit.
TEST(CalcBroaden, FarFromEdgesTheTableIsTheFreeAtoms) {
    const std::vector<std::string> points = {"--energy", "5,8,10,20,30", "--precision", "17"};
    for (const char* element : {"Fe", "Se", "Au"}) {
        std::vector<std::string> args = {"--data", kData, element};
        args.insert(args.end(), points.begin(), points.end());
        const test::CalcRun plain = test::run(args);
        args.push_back("--broaden");
        const test::CalcRun broadened = test::run(args);
        ASSERT_EQ(broadened.status, 0) << broadened.err;
        EXPECT_EQ(broadened.out, plain.out) << element;
    }
}

// At the Se K edge the rows are the broadened curves of the bandwidth asked for (f′, f″; μ in
// proportion to f″), finite, and no two bandwidths alike.
struct BandwidthRow {
    const char* name;
    std::vector<std::string> args;
    Bandwidth bandwidth;
};

class CalcBroadenAtTheEdge : public ::testing::TestWithParam<BandwidthRow> {};

TEST_P(CalcBroadenAtTheEdge, RowsAreTheBroadenedCurves) {
    const std::vector<double> kev = {12.65, 12.655, 12.6578, 12.66, 12.67};
    std::vector<std::string> args = {"--data", kData,      "--precision",
                                     "17",     "--energy", "12.65,12.655,12.6578,12.66,12.67",
                                     "Se",     "--broaden"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const test::CalcRun r = test::run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = numbers(r.out);
    ASSERT_EQ(rows.size(), kev.size());
    auto se = NewElement(34, DataFiles::inFolder(kData));
    BroadenedCurves curves(*se, {true, GetParam().bandwidth});
    for (std::size_t i = 0; i < kev.size(); ++i) {
        const Dispersion want = curves.at(kev[i]);
        const Dispersion free = curves.unbroadened(kev[i]);
        ASSERT_EQ(rows[i].size(), 5u);  // wavelength, energy, fp, fpp, mu
        EXPECT_EQ(rows[i][2], want.real()) << kev[i];
        EXPECT_EQ(rows[i][3], want.imag()) << kev[i];
        FPCalc(*se, kev[i]);
        EXPECT_NEAR(rows[i][4], se->Mu * want.imag() / free.imag(), 1e-9 * se->Mu) << kev[i];
        EXPECT_TRUE(std::isfinite(rows[i][2]) && rows[i][2] > -12) << rows[i][2];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bandwidths, CalcBroadenAtTheEdge,
    ::testing::Values(BandwidthRow{"Si111ByDefault", {}, Bandwidth{}},
                      BandwidthRow{"Relative", {"--bandwidth", "5e-4"}, Bandwidth::relative(5e-4)},
                      BandwidthRow{"InEv", {"--bandwidth=1.7eV"}, Bandwidth::absoluteEv(1.7)},
                      BandwidthRow{"CoreHoleAlone", {"--bandwidth", "none"}, Bandwidth::none()}),
    [](const auto& info) { return std::string(info.param.name); });

// Every format says that its values are broadened and by what, and carries the same values.
TEST(CalcBroaden, EveryFormatNamesTheBroadening) {
    const std::vector<std::string> base = {"--data",  kData, "--energy",
                                           "12.6578", "Se",  "--broaden"};
    auto with = [&base](std::vector<std::string> more) {
        more.insert(more.begin(), base.begin(), base.end());
        return test::run(more);
    };
    const test::CalcRun tsv = with({"--comment"});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_NE(tsv.out.find("; broadened: core-hole widths of Campbell & Papp"), std::string::npos)
        << tsv.out;
    const std::string fp = std::to_string(numbers(with({}).out).at(0).at(2)).substr(0, 6);
    for (const char* format : {"csv", "json", "shelxl", "cif", "refmac", "phenix"}) {
        const test::CalcRun r = with({"--format", format});
        ASSERT_EQ(r.status, 0) << format << r.err;
        if (std::string(format) != "csv") {  // CSV has no place for a source
            EXPECT_NE(r.out.find("broadened"), std::string::npos) << format << r.out;
        }
        EXPECT_NE(r.out.find(fp), std::string::npos) << format << " lacks f' " << fp << r.out;
    }
    // Unbroadened, no format says so.
    const test::CalcRun plain =
        test::run({"--data", kData, "--energy", "12.6578", "Se", "--format", "json"});
    EXPECT_EQ(plain.out.find("broadened"), std::string::npos);
}

// Each thread broadens on its own copy: the table does not depend on their number.
TEST(CalcBroaden, ThreadsGiveTheSameTable) {
    const std::vector<std::string> args = {
        "--data", kData, "--broaden", "--energy", "7.112,11.919,12.6578", "Fe", "Au", "Se"};
    std::vector<std::string> one = args, four = args;
    one.insert(one.end(), {"--threads", "1"});
    four.insert(four.end(), {"--threads", "4"});
    const test::CalcRun a = test::run(one), b = test::run(four);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(numbers(a.out).size(), 9u);
}

}  // namespace
}  // namespace zarvel
