// zarvel-calc: arguments, output table and its messages for bad input.
#include "calc/calcrun.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/tempdir.h"

namespace zarvel {
namespace {

const std::string kExample = std::string(ZARVEL_TEST_DATA_DIR) + "/example";

struct CalcRun {
    int status;
    std::string out, err;
};

CalcRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = calcMain(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

TEST(Calc, TableOfTheWorkedExample) {
    CalcRun r = run({"--data", kExample, "--wavelength", "1.54051,1.0", "fe", "--sthl", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto l = lines(r.out);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\tsthl\tf0\tf0_plus_fp");
    EXPECT_EQ(l[1].substr(0, 27), "26\tFe\t1.54051\t8.04775\t-0.19");
    // f0 at sin θ/λ = 0 is a1 + a2 + a3 + a4 + c of the neutral atom's fit: 24.5.
    EXPECT_NE(l[1].find("\t0\t24.5\t"), std::string::npos);
    EXPECT_EQ(l[2].substr(0, 19), "26\tFe\t1\t12.3976\t-0.");
}

TEST(Calc, EnergyAtomicNumberAndPrecision) {
    CalcRun r = run({"--data", kExample, "--precision", "3", "--energy", "12.397639", "26"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).at(1).substr(0, 13), "26\tFe\t1\t12.4\t");
}

TEST(Calc, GridHas541Wavelengths) {
    CalcRun r = run({"--data", kExample, "--grid", "Fe"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto l = lines(r.out);
    ASSERT_EQ(l.size(), 542u);
    EXPECT_EQ(l[1].substr(0, 10), "26\tFe\t0.16");
    EXPECT_EQ(l[541].substr(0, 7), "26\tFe\t3");
}

TEST(Calc, HelpPrintsUsage) {
    CalcRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: zarvel-calc", 0), 0u);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class CalcBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(CalcBadInput, OneLineMessageAndFailure) {
    const auto& c = GetParam();
    std::vector<std::string> args = {"--data", kExample};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CalcRun r = run(args);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcBadInput,
    ::testing::Values(
        BadCase{"UnknownSymbol", {"--energy", "8", "Xx"}, "unknown element 'Xx'"},
        BadCase{"AtomicNumberTooLarge", {"--energy", "8", "105"}, "unknown element '105'"},
        BadCase{"Hydrogen", {"--energy", "8", "H"}, "No calculation possible for H or He"},
        BadCase{"Helium", {"--energy", "8", "2"}, "No calculation possible for H or He"},
        BadCase{"NoRecord", {"--energy", "8", "Cu"}, "has no record for Cu (Z = 29)"},
        BadCase{"NegativeWavelength",
                {"--wavelength", "1,-1", "Fe"},
                "wavelength must be positive: -1"},
        BadCase{"ZeroEnergy", {"--energy", "0", "Fe"}, "energy must be positive: 0"},
        BadCase{"HugeEnergy",
                {"--energy", "1e300", "Fe"},
                "energy must be from 0.001 to 10000 keV: 1e300"},
        BadCase{"TinyWavelength", {"--wavelength", "1e-9", "Fe"}, "wavelength must be from"},
        BadCase{"NotANumber", {"--wavelength", "abc", "Fe"}, "not a number for wavelength"},
        BadCase{"NoWavelength", {"Fe"}, "give --wavelength, --energy or --grid"},
        BadCase{"NoElement", {"--grid"}, "give at least one element"},
        BadCase{"UnknownOption", {"--grid", "--fast", "Fe"}, "unknown option --fast"},
        BadCase{"MissingValue", {"Fe", "--energy"}, "option --energy needs a value"},
        BadCase{"BadPrecision", {"--precision", "0", "--grid", "Fe"}, "precision must be"}),
    [](const auto& info) { return info.param.name; });

TEST(Calc, DataFileFailuresNameTheFileAndLine) {
    test::TempDir dir;
    CalcRun missing = run({"--data", dir.path().string(), "--energy", "8", "Fe"});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("Runtime error 002"), std::string::npos);
    EXPECT_NE(missing.err.find("ATOMDATA.ASC: file not found"), std::string::npos);

    dir.write("ATOMDATA.ASC", "26 4\r\n   FE\r\nA\r\nB\r\nC\r\n");
    dir.write("XSECT.DAT", "Fe 26   1s1/2 0   7.112   7.2 x3.5\r\n");
    CalcRun bad = run({"--data", dir.path().string(), "--energy", "8", "Fe"});
    EXPECT_NE(bad.status, 0);
    EXPECT_EQ(lines(bad.err).size(), 1u);
    EXPECT_NE(bad.err.find("Runtime error 106"), std::string::npos);
    EXPECT_NE(bad.err.find("XSECT.DAT, line 1: not a number \"x3.5\""), std::string::npos)
        << bad.err;
}

TEST(Calc, InstalledDataServeWhenTheWorkingDirectoryHasNone) {
    test::TempDir empty;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(empty.path());
    std::ostringstream out, err;
    const int found = calcMain({"--energy", "8", "Fe"}, out, err, kExample);
    std::ostringstream out2, err2;
    const int missing = calcMain({"--energy", "8", "Fe"}, out2, err2, empty.path() / "none");
    std::filesystem::current_path(old);
    EXPECT_EQ(found, 0) << err.str();
    EXPECT_EQ(lines(out.str()).size(), 2u);
    EXPECT_NE(missing, 0);
    EXPECT_NE(err2.str().find("Runtime error 002"), std::string::npos);
}

}  // namespace
}  // namespace zarvel
