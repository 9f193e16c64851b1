// zarvel-calc --formula: each crystal format as crystal's own writers give it.
#include "calc/calccrystal.h"

#include <gtest/gtest.h>

#include <sstream>

#include "calc/calcrun.h"
#include "calc/runcalc.h"
#include "common/tempdir.h"
#include "crystal/elementcache.h"
#include "dispersion/constants.h"
#include "export/datasource.h"

namespace zarvel {
namespace {

// Runs the calculator on a chemical formula and compares what it prints, byte for byte, with the
// text that computeCrystal and crystalText give for the same input. A table row states that input
// twice, as command-line arguments and as a CrystalInput, so the two halves of a row must be
// changed together. The last test swaps the data folder instead, to check the data set's name in
// the output and the messages of failed runs.
const std::string kData = ZARVEL_DATA_DIR;

using test::CalcRun;
using test::run;

struct CrystalCase {
    const char* name;
    std::vector<std::string> args;  // besides --data, --formula and the wavelength
    const char* format;             // "" for the default
    CrystalInput input;             // without formula and energy
    friend void PrintTo(const CrystalCase& c, std::ostream* os) { *os << c.name; }
};

class CalcCrystal : public ::testing::TestWithParam<CrystalCase> {};

TEST_P(CalcCrystal, SameBytesAsCrystalsWriter) {
    const CrystalCase& c = GetParam();
    std::vector<std::string> args = {"--data",       kData,          "--formula",
                                     "C12H10FeN2O4", "--wavelength", "0.71073"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // An empty format leaves the option out, so that row checks the default, which line by line
    // must be the summary.
    if (*c.format) args.insert(args.end(), {"--format", c.format});
    const CalcRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty());

    ElementCache cache(DataFiles::inFolder(kData));
    CrystalInput in = c.input;
    in.formula = parseFormula("C12H10FeN2O4");
    // The energy follows from the wavelength: about 12.398 / 0.71073 = 17.44 keV. The wavelength
    // is set as well, since the text prints it as given.
    in.kev = xkev / 0.71073;
    in.wavelength = 0.71073;
    const auto format = crystalFormatFromName(*c.format ? c.format : "summary");
    EXPECT_EQ(r.out, crystalText(computeCrystal(in, cache), *format, readDataSource(kData)));
}

CrystalInput cell() {
    CrystalInput in;
    in.z = 4;
    in.cellVolume = 1854.2;
    in.thicknessMm = 0.2;
    return in;
}

CrystalInput density() {
    CrystalInput in;
    in.density = 1.6;
    return in;
}

// The same three numbers as cell() above; a change to one needs the same change to the other.
const std::vector<std::string> kCell = {"--cell-volume",  "1854.2", "--z", "4",
                                        "--thickness-mm", "0.2"};

INSTANTIATE_TEST_SUITE_P(
    Formats, CalcCrystal,
    ::testing::Values(
        CrystalCase{"Summary", kCell, "", cell()}, CrystalCase{"Cif", kCell, "cif", cell()},
        CrystalCase{"Shelxl", kCell, "shelxl", cell()}, CrystalCase{"Json", kCell, "json", cell()},
        CrystalCase{"Tsv", kCell, "tsv", cell()},
        CrystalCase{"SummaryFromADensity", {"--density", "1.6"}, "summary", density()},
        CrystalCase{"ShelxlWithoutZ", {"--density", "1.6"}, "shelxl", density()}),
    [](const auto& info) { return info.param.name; });

TEST(CalcCrystal, NamesTheDataSetAndItsErrors) {
    // A private copy of the two tables lets the test write its own DATASET without touching the
    // shared folder.
    test::TempDir dir;
    namespace fs = std::filesystem;
    for (const char* f : {"ATOMDATA.ASC", "XSECT.DAT"})
        fs::copy_file(fs::path(kData) / f, dir.path() / f);
    dir.write("DATASET", "cromer-liberman-1981\nthe older energy term\n");
    const CalcRun r = run({"--data", dir.path().string(), "--formula", "Fe2O3", "--density", "5.24",
                           "--energy", "17.48", "--format", "cif"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("data set cromer-liberman-1981"), std::string::npos) << r.out;

    // An element the data do not hold, and data files that are not there.
    const std::string example = std::string(ZARVEL_TEST_DATA_DIR) + "/example";
    const CalcRun cu =
        run({"--data", example, "--formula", "CuO", "--density", "6.3", "--energy", "8"});
    EXPECT_EQ(cu.status, 1);
    // The whole of the error output is compared, so a second line would fail the test too.
    EXPECT_EQ(cu.err, "zarvel-calc: Cu is not in the data files\n");
    const CalcRun none = run({"--data", (dir.path() / "none").string(), "--formula", "CuO",
                              "--density", "6.3", "--energy", "8"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("Runtime error 002"), std::string::npos) << none.err;
    EXPECT_TRUE(none.out.empty());
}

}  // namespace
}  // namespace zarvel
