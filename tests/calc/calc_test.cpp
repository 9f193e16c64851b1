// zarvel-calc: arguments, output table and its messages for bad input.
#include "calc/calcrun.h"
#include "calc/runcalc.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "calc/interrupt.h"
#include "common/cifread.h"
#include "common/nodekinds.h"
#include "common/tempdir.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "dispersion/wavegrid.h"
#include "element/atomdata.h"
#include "element/version.h"
#include "export/safewrite.h"

namespace zarvel {
namespace {

const std::string kExample = std::string(ZARVEL_TEST_DATA_DIR) + "/example";
const std::string kData = ZARVEL_DATA_DIR;

using test::CalcRun;
using test::run;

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
    EXPECT_EQ(l[1].substr(0, 27), "26\tFe\t1.54051\t8.04826\t-0.16");
    // f0 at sin θ/λ = 0 is a1 + a2 + a3 + a4 + c of the neutral atom's fit: 24.5.
    EXPECT_NE(l[1].find("\t0\t24.5\t"), std::string::npos);
    EXPECT_EQ(l[2].substr(0, 19), "26\tFe\t1\t12.3984\t-0.");
}

// 0.97949 Å, a wavelength beamlines report at the Se K edge (12.658 keV), lies above the
// edge at 12.6578 keV with h·c = 12.398419843 keV·Å (12.65798 keV); the historic 12.397639
// put it at 12.6572 keV, below the edge, where f″ is 0.5 e instead of 3.8 e.
TEST(Calc, SeleniumKEdgeWavelengthsLieAboveTheEdge) {
    CalcRun r = run({"--data", kData, "--wavelength", "0.97943,0.97946,0.97949", "Se"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto l = lines(r.out);
    ASSERT_EQ(l.size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        std::istringstream row(l[i]);
        std::string z, symbol, wavelength, energy, fp, fpp;
        row >> z >> symbol >> wavelength >> energy >> fp >> fpp;
        EXPECT_GT(std::stod(fpp), 3.5) << l[i];
    }
}

TEST(Calc, EnergyAtomicNumberAndPrecision) {
    CalcRun r = run({"--data", kExample, "--precision", "3", "--energy", "12.398419843", "26"});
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
    // --help wins over any fault, wherever it stands.
    CalcRun late = run({"--precision", "0", "--fast", "Xx", "-h"});
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_EQ(late.out.rfind("Usage: zarvel-calc", 0), 0u);
}

// --opt=value as --opt value, for every kind of option; a flag takes no value.
TEST(Calc, EqualsFormIsTheSpaceForm) {
    const CalcRun spaced = run({"--data", kExample, "--wavelength", "1.5,1", "--precision", "4",
                                "--sthl", "0.1", "--format", "csv", "Fe"});
    const CalcRun equals = run({"--data=" + kExample, "--wavelength=1.5,1", "--precision=4",
                                "--sthl=0.1", "--format=csv", "Fe"});
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    EXPECT_EQ(equals.err, "");
    EXPECT_EQ(equals.out, spaced.out);
}

// The version and the data set with its revision, from the DATASET file's third line.
TEST(Calc, VersionNamesTheDataSetAndItsRevision) {
    std::ifstream dataset(kData + "/DATASET");
    std::string name, description, revision;
    std::getline(dataset, name);
    std::getline(dataset, description);
    std::getline(dataset, revision);
    ASSERT_FALSE(revision.empty());
    const CalcRun r = run({"--data", kData, "--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Zarvel " + zarvelVersion() + "\nData set: " + name + " (" + description +
                         "), revision " + revision + "\n");
    // A set of the user's own has no revision: it is named by its folder.
    const CalcRun own = run({"--version", "--data", kExample});
    EXPECT_EQ(own.out, "Zarvel " + zarvelVersion() + "\nData set: " +
                           std::filesystem::absolute(kExample).lexically_normal().string() + "\n");
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    std::string message;
    std::string input = "x\n";  ///< standard input
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class CalcBadInput : public ::testing::TestWithParam<BadCase> {};

// A measured Se K scan; the rows' data folder has Fe only.
const std::string kScan = std::string(ZARVEL_TEST_DATA_DIR) + "/scans/se-znse.xdi";

TEST_P(CalcBadInput, OneLineMessageAndFailure) {
    const auto& c = GetParam();
    std::vector<std::string> args = {"--data", kExample};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CalcRun r = run(args, c.input);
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
        BadCase{"EnergyJustAboveTheRangeAsGiven",
                {"--energy", "10000.0001", "Fe"},
                "energy must be from 0.001 to 10000 keV: 10000.0001"},
        // A limit and the value it refuses never print alike: the limit gets the digits
        // that set it apart, the value is the shortest text that reads back as it.
        BadCase{"WavelengthJustBelowTheRangeAsGiven",
                {"--wavelength", "0.00123984", "Fe"},
                "wavelength must be from 0.001239842 to 12398.4 A: 0.00123984\n"},
        BadCase{"BandwidthJustAboveItsLimit",
                {"--broaden", "--bandwidth", "50.000001eV", "--energy", "8", "Fe"},
                "at most 50 eV, not 50.000001 eV\n"},
        BadCase{"JsonJustAboveTheScatteringTable",
                {"--format", "json", "--energy", "800.0000001", "Fe"},
                "from 0.1 to 800 keV only, not 800.0000001 keV)"},
        BadCase{"NegativeSthl",
                {"--grid", "--sthl", "0,-0.1", "Fe"},
                "sthl must not be negative: -0.1"},
        BadCase{"MissingEnergyFile",
                {"--energy-file", "/nonexistent/e.txt", "Fe"},
                "cannot read energy file '/nonexistent/e.txt'"},
        BadCase{"BadLineOfStandardInput",
                {"--wavelength-file", "-", "Fe"},
                "standard input line 1: not a number for wavelength: 'x'"},
        BadCase{"RangeOutsideTheComputation",
                {"--energy-range", "9000:11000:1000", "Fe"},
                "energy must be from 0.001 to 10000 keV: 11000 (in the range 9000:11000:1000)"},
        BadCase{"BadThreads", {"--threads", "0", "--grid", "Fe"}, "threads must be"},
        BadCase{
            "UnknownConvention", {"--convention", "sasaki", "--grid", "Fe"}, "unknown convention"},
        BadCase{"DataAndConvention",
                {"--convention", "kissel-pratt", "--grid", "Fe"},
                "give either --data or --convention"},
        BadCase{"TinyWavelength", {"--wavelength", "1e-9", "Fe"}, "wavelength must be from"},
        BadCase{"NotANumber", {"--wavelength", "abc", "Fe"}, "not a number for wavelength"},
        BadCase{"NoWavelength", {"Fe"}, "give --wavelength, --energy or --grid"},
        BadCase{"NoElement", {"--grid"}, "give at least one element"},
        BadCase{"UnknownOption", {"--grid", "--fast", "Fe"}, "unknown option --fast"},
        BadCase{
            "MissingValue", {"Fe", "--energy"}, "option --energy needs a value: --energy E[,E...]"},
        BadCase{"FlagGivenAValue", {"--grid=yes", "Fe"}, "option --grid takes no value"},
        BadCase{"EmptyValueWithEquals", {"--energy=", "8", "Fe"}, "not a number for energy: ''"},
        BadCase{"BadPrecision", {"--precision", "0", "--grid", "Fe"}, "precision must be"},
        // --format, --output and the crystal: options that work only together or apart.
        BadCase{"UnknownFormat",
                {"--format", "xml", "--energy", "8", "Fe"},
                "unknown format 'xml' (tsv, csv, json, shelxl, laue, cif, refmac, phenix or npy)"},
        BadCase{"SummaryWithoutFormula",
                {"--format", "summary", "--energy", "8", "Fe"},
                "unknown format 'summary' without --formula"},
        BadCase{"ShelxlOfTwoWavelengths",
                {"--format", "shelxl", "--wavelength", "1.5,0.7", "Fe"},
                "--format shelxl holds one wavelength: give one --wavelength or --energy (2 "
                "given)"},
        BadCase{"CifOfTheGrid", {"--format", "cif", "--grid", "Fe"}, "--format cif holds one"},
        BadCase{"SthlWithShelxl",
                {"--format", "shelxl", "--sthl", "0", "--energy", "8", "Fe"},
                "--sthl works with --format tsv, csv, json or npy, not shelxl"},
        BadCase{"SthlWithLaue",
                {"--format", "laue", "--sthl", "0", "--grid", "Fe"},
                "--sthl works with --format tsv, csv, json or npy, not laue"},
        BadCase{"PrecisionWithCif",
                {"--format", "cif", "--precision", "3", "--energy", "8", "Fe"},
                "--precision works with --format tsv or csv; cif fixes its digits"},
        BadCase{"CommentWithJson",
                {"--format", "json", "--comment", "--energy", "8", "Fe"},
                "--comment works with --format tsv; json names its data set itself"},
        // RFC 4180 has no comment lines: a reader would take the line for a row.
        BadCase{"CommentWithCsv",
                {"--format", "csv", "--comment", "--energy", "8", "Fe"},
                "--comment works with --format tsv only: RFC 4180 has no comment lines"},
        BadCase{"LaueOfAWavelengthList",
                {"--format", "laue", "--wavelength", "1.5,1.6", "Fe"},
                "--format laue takes one range: --grid or --wavelength-range FROM:TO:STEP"},
        BadCase{"LaueOfAnEnergyRange",
                {"--format", "laue", "--energy-range", "7:8:0.1", "Fe"},
                "--format laue takes one range"},
        BadCase{"LaueOfTwoRanges",
                {"--format", "laue", "--grid", "--wavelength-range", "1:2:0.1", "Fe"},
                "--format laue takes one range"},
        BadCase{"LaueStepBelowItsGrid",
                {"--format", "laue", "--wavelength-range", "1:2:0.0005", "Fe"},
                "--format laue: the wavelength step must be at least 0.001"},
        BadCase{"LaueBelowTheComputationOnItsGrid",
                {"--format", "laue", "--wavelength-range", "0.0015:1:0.01", "Fe"},
                "--format laue: the wavelength range must run upwards within 0.002 to 999.999 Å"},
        BadCase{"EmptyOutputName", {"--output", "", "--energy", "8", "Fe"}, "--output needs"},
        BadCase{"JsonOutsideXraylibsTables",
                {"--format", "json", "--energy", "0.05", "Fe"},
                "no scattering cross sections of Fe at 0.05 keV"},
        BadCase{"FormulaAndElements",
                {"--formula", "Fe2O3", "--density", "5.2", "--energy", "8", "Fe"},
                "give either ELEMENT arguments or --formula, not both"},
        BadCase{"FormulaErrorAtItsPosition",
                {"--formula", "Fe2Xx3", "--density", "5.2", "--energy", "8"},
                "formula 'Fe2Xx3' at position 4: "},
        BadCase{"FormulaUnbalanced",
                {"--formula", "Ca3(PO4", "--density", "3", "--energy", "8"},
                "formula 'Ca3(PO4' at position"},
        BadCase{"FormulaAtTwoWavelengths",
                {"--formula", "Fe2O3", "--density", "5.2", "--wavelength", "1.5,0.7"},
                "--formula takes one wavelength or energy"},
        BadCase{"FormulaOverTheGrid",
                {"--formula", "Fe2O3", "--density", "5.2", "--grid"},
                "--formula takes one wavelength or energy"},
        BadCase{"CellAndDensity",
                {"--formula", "Fe2O3", "--cell-volume", "300", "--z", "6", "--density", "5.2",
                 "--energy", "8"},
                "give either --cell-volume (with --z) or --density, not both"},
        BadCase{"NeitherCellNorDensity",
                {"--formula", "Fe2O3", "--energy", "8"},
                "--formula needs --cell-volume with --z, or --density"},
        BadCase{"CellWithoutZ",
                {"--formula", "Fe2O3", "--cell-volume", "300", "--energy", "8"},
                "--cell-volume needs --z"},
        BadCase{"ZeroZ",
                {"--formula", "Fe2O3", "--cell-volume", "300", "--z", "0", "--energy", "8"},
                "--z must be a whole number of formula units per cell"},
        // The crystal's numbers in ranges that keep every result finite.
        BadCase{"NegativeDensity",
                {"--formula", "Fe2O3", "--density", "-5", "--energy", "8"},
                "--density must be from 1e-6 to 30 g/cm^3: '-5'"},
        BadCase{"TinyDensity",
                {"--formula", "Fe2O3", "--density", "1e-320", "--z", "4", "--energy", "8"},
                "--density must be from 1e-6 to 30 g/cm^3: '1e-320'"},
        BadCase{
            "HugeDensity",
            {"--formula", "Fe2O3", "--density", "1e308", "--thickness-mm", "0", "--energy", "8"},
            "--density must be from 1e-6 to 30 g/cm^3: '1e308'"},
        BadCase{"HugeCellVolume",
                {"--formula", "Fe2O3", "--cell-volume", "1e300", "--z", "4", "--energy", "8"},
                "--cell-volume must be from 1 to 1e7 A^3: '1e300'"},
        BadCase{"ZAbove32767",
                {"--formula", "Fe2O3", "--cell-volume", "300", "--z", "40000", "--energy", "8"},
                "--z must be a whole number of formula units per cell from 1 to 32767: '40000'"},
        BadCase{"NegativeThickness",
                {"--formula", "Fe2O3", "--density", "5", "--thickness-mm", "-1", "--energy", "8"},
                "--thickness-mm must be from 0 to 1000 mm: '-1'"},
        BadCase{"FormulaOfTooManyAtoms",
                {"--formula", "((Fe1000000)1000000)1000000", "--density", "5", "--energy", "8"},
                "more than 1000000 atoms of Fe per formula unit"},
        // Messages quote at most 60 characters, every invisible byte escaped.
        BadCase{"ControlBytesEscaped",
                {"--energy", "8", std::string("Fe\x01\t\xEF\xBB\xBF\xFF") + '\0'},
                "unknown element 'Fe\\x01\\t\\uFEFF\\xFF\\0'"},
        BadCase{"LongTextCut",
                {"--energy", std::string(5000, '9') + "x", "Fe"},
                "not a number for energy: '" + std::string(60, '9') + "...'"},
        BadCase{"ControlInFormula",
                {"--formula", "Fe\x1bO", "--density", "5", "--energy", "8"},
                "formula 'Fe\\x1BO' at position 3: unexpected control character '\\x1B'"},
        BadCase{
            "EmptyEnergyFile", {"--energy-file", "/dev/null", "Fe"}, "no energies in /dev/null"},
        BadCase{"StandardInputWithoutWavelengths",
                {"--wavelength-file", "-", "Fe"},
                "no wavelengths in standard input",
                "# nothing\n\n"},
        BadCase{"DensityWithoutFormula",
                {"--density", "5.2", "--energy", "8", "Fe"},
                "--density needs --formula"},
        BadCase{"SthlWithFormula",
                {"--formula", "Fe2O3", "--density", "5.2", "--sthl", "0", "--energy", "8"},
                "--sthl is for ELEMENT tables, not --formula"},
        BadCase{"ElementFormatWithFormula",
                {"--formula", "Fe2O3", "--density", "5.2", "--format", "laue", "--energy", "8"},
                "unknown format 'laue' with --formula (summary, shelxl, cif, json or tsv)"},
        // --broaden and --bandwidth: the element tables' formats but LAUE, and the scan.
        BadCase{"BandwidthWithoutBroaden",
                {"--bandwidth", "1.7eV", "--energy", "8", "Fe"},
                "--bandwidth works with --broaden (the element tables) or --scan"},
        BadCase{"BadBandwidth",
                {"--broaden", "--bandwidth", "wide", "--energy", "8", "Fe"},
                "the bandwidth 'wide' is not a relative value (1.3e-4), a width in eV (1.7eV), a "
                "crystal's reflection (Si111) or none"},
        // Found by the option fuzzer: the text was quoted raw, bytes that are not UTF-8 and all.
        BadCase{"BandwidthBytesEscaped",
                {"--broaden", "--bandwidth", "\x80\x04x", "--energy", "8", "Fe"},
                "the bandwidth '\\x80\\x04x' is not"},
        BadCase{"BandwidthTooLarge",
                {"--broaden", "--bandwidth", "0.5", "--energy", "8", "Fe"},
                "the relative bandwidth must be above 0 and at most 0.01, not 0.5"},
        BadCase{
            "BroadenedLaue",
            {"--broaden", "--format", "laue", "--grid", "Fe"},
            "--broaden works with --format tsv, csv, json, shelxl, cif, refmac, phenix or npy, not "
            "laue"},
        BadCase{"BroadenWithFormula",
                {"--formula", "Fe2O3", "--density", "5", "--broaden", "--energy", "8"},
                "--broaden is for ELEMENT tables, not --formula"},
        // --scan: its element, its own energies, its formats and the analysis's choices.
        // Without --element the file must name its element (se-znse.xdi does, as Se).
        BadCase{"ScanWithoutElement",
                {"--scan", std::string(ZARVEL_TEST_DATA_DIR) + "/scans/hostile/spike.dat"},
                "--scan needs --element, the element whose edge was scanned (--element Se): " +
                    std::string(ZARVEL_TEST_DATA_DIR) +
                    "/scans/hostile/spike.dat names none (XDI's Element.symbol)"},
        BadCase{"ScanOfHelium", {"--scan", kScan, "--element", "He"}, "No calculation possible"},
        BadCase{"ScanWithPoints",
                {"--scan", kScan, "--element", "Fe", "--grid"},
                "--grid is for ELEMENT tables and --formula: --scan gives the scan's own energies"},
        BadCase{"ScanAndElements",
                {"--scan", kScan, "--element", "Fe", "Fe"},
                "give either ELEMENT arguments or --scan, not both"},
        // With --scan, --formula only names the crystal whose fluorescence is noted.
        BadCase{"ScanFormulaWithCellVolume",
                {"--scan", kScan, "--formula", "Fe2O3", "--cell-volume", "300", "--z", "6"},
                "--cell-volume is for the crystal of --formula, not --scan (which takes --formula "
                "alone)"},
        BadCase{"ScanWithBadFormula",
                {"--scan", kScan, "--element", "Se", "--formula", "C2Xq"},
                "formula 'C2Xq' at position 3: unknown element symbol 'Xq'"},
        BadCase{"ElementWithoutScan",
                {"--element", "Fe", "--energy", "8", "Fe"},
                "--element needs --scan"},
        BadCase{"EdgeWithoutScan", {"--edge", "K", "--energy", "8", "Fe"}, "--edge needs --scan"},
        BadCase{"BroadenWithScan",
                {"--scan", kScan, "--element", "Fe", "--broaden"},
                "--broaden is for ELEMENT tables, not --scan"},
        BadCase{"LaueOfAScan",
                {"--scan", kScan, "--element", "Fe", "--format", "laue"},
                "unknown format 'laue' with --scan (tsv, csv, json, shelxl, cif, refmac or "
                "phenix)"},
        BadCase{"PrecisionOfAScanInShelxl",
                {"--scan", kScan, "--element", "Fe", "--format", "shelxl", "--precision", "3"},
                "--precision works with --format tsv or csv; shelxl fixes its digits"},
        BadCase{"SignalOfNoKind",
                {"--scan", kScan, "--element", "Fe", "--signal", "xanes"},
                "unknown signal 'xanes' (fluorescence or transmission)"},
        BadCase{"ColumnWithoutRole",
                {"--scan", kScan, "--element", "Fe", "--column", "3"},
                "--column must be ROLE=COLUMN (i0=3, intensity=ifluor): '3'"},
        BadCase{"UnknownColumnRole",
                {"--scan", kScan, "--element", "Fe", "--column", "it=3"},
                "unknown column role 'it' (energy, signal, i0 or intensity)"},
        BadCase{"ColumnOfNoName",
                {"--scan", kScan, "--element", "Fe", "--column", "i0="},
                "the i0 column needs a label or a number"},
        BadCase{"ColumnWithoutScan",
                {"--column", "i0=2", "--energy", "8", "Fe"},
                "--column needs --scan"},
        BadCase{"ColumnTheFileLacks",
                {"--scan", kScan, "--element", "Fe", "--column", "intensity=ifluor"},
                "se-znse.xdi: no column 'ifluor' (columns: energy, itrans, i0)"},
        BadCase{"RegionOfOneEnd",
                {"--scan", kScan, "--element", "Fe", "--pre-edge", "12500"},
                "--pre-edge must be FROM:TO in eV (12500:12640): '12500'"},
        BadCase{"EmptyRegion",
                {"--scan", kScan, "--element", "Fe", "--post-edge", "12700:12700"},
                "the post-edge region is empty"},
        BadCase{"RegionsCrossed",
                {"--scan", kScan, "--element", "Fe", "--pre-edge", "12500:12700", "--post-edge",
                 "12650:12800"},
                "the pre-edge region must lie below the post-edge region"},
        BadCase{"NegativeSmoothing",
                {"--scan", kScan, "--element", "Fe", "--smooth", "-1"},
                "the smoothing width cannot be negative"},
        BadCase{"RemoteNotAnEnergy",
                {"--scan", kScan, "--element", "Fe", "--remote", "far"},
                "--remote must be an energy in eV or an offset from the inflection (+150): 'far'"},
        BadCase{"RemoteOutsideTheComputation",
                {"--scan", kScan, "--element", "Fe", "--remote", "2e7"},
                "--remote must be from 1 to 1e7 eV: '2e7'"},
        BadCase{"ScanFileMissing",
                {"--scan", "/nonexistent/se.xdi", "--element", "Fe"},
                "zarvel-calc: /nonexistent/se.xdi: cannot be read"},
        BadCase{"ScanOfAnElementTheDataLack",
                {"--scan", kScan, "--element", "Se"},
                "has no record for Se (Z = 34)"},
        // The file's Se K edge, or one named, looked for in Fe.
        BadCase{"ScanOfAnotherElement",
                {"--scan", kScan, "--element", "Fe"},
                "se-znse.xdi: the scan (12508.0-12832.3 eV) does not cross the Fe K edge at "
                "7112.0 eV"},
        BadCase{"EdgeBytesEscaped",
                {"--scan", kScan, "--element", "Fe", "--edge", "K\x1b"},
                "Fe has no 'K\\x1B' edge"},
        BadCase{"ScanOfAnEdgeTheElementLacks",
                {"--scan", kScan, "--element", "Fe", "--edge", "N7"},
                "se-znse.xdi: Fe has no 'N7' edge"}),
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

TEST(Calc, RecordWithoutBlocksNamesTheCrossSectionFile) {
    const std::string dir = std::string(ZARVEL_TEST_DATA_DIR) + "/no-xsect-block";
    CalcRun r = run({"--data", dir, "--energy", "8", "Fe"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty()) << r.out;  // no row of zeros
    EXPECT_EQ(r.err, "zarvel-calc: " + dir + "/XSECT.DAT has no block for Fe (Z = 26)\n");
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

// Today's table, row by row: FPCalc at each energy and printf's %.*g, as zarvel-calc wrote it
// before it used the batch path, threads and std::to_chars.
std::string printfTable(const std::string& data, const std::vector<int>& zs,
                        const std::vector<double>& wavelengths, const std::vector<double>& sthl,
                        int p) {
    auto num = [p](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        return std::string(buf);
    };
    std::string t = "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn";
    if (!sthl.empty()) t += "\tsthl\tf0\tf0_plus_fp";
    t += "\n";
    for (int z : zs) {
        auto el = NewElement(z, DataFiles::inFolder(data));
        std::string sym(el->Element.ElSym.view());
        sym.erase(0, sym.find_first_not_of(' '));
        sym.erase(sym.find_last_not_of(' ') + 1);
        for (double lambda : wavelengths) {
            const double kev = xkev / lambda;
            FPCalc(*el, kev);
            const std::string row = std::to_string(z) + "\t" + sym + "\t" + num(lambda) + "\t" +
                                    num(kev) + "\t" + num(el->FP) + "\t" + num(el->FPP) + "\t" +
                                    num(el->Mu);
            if (sthl.empty()) t += row + "\n";
            for (double s : sthl) {
                const double f0 = ScatFac(*TElement::FindValSym(el->Valences, "  "), s);
                t += row + "\t" + num(s) + "\t" + num(f0) + "\t" + num(f0 + el->FP) + "\n";
            }
        }
    }
    return t;
}

TEST(Calc, SameBytesAsPrintfAndFPCalcForEveryPrecisionAndThreadCount) {
    // Light to heavy, the grid and energies on and next to Fe's and U's K edges; the edge
    // energies of the committed data.
    const std::vector<int> zs = {3, 8, 26, 47, 79, 92, 98};
    std::vector<double> wavelengths;
    for (int i = 0; i < kGridPoints; ++i) wavelengths.push_back(gridWavelength(i));
    for (double kev : {7.112, 7.1119999, 7.1120001, 115.6, 0.001, 9999.0})
        wavelengths.push_back(xkev / kev);
    std::vector<std::string> args = {"--data", kData, "--grid", "--energy",
                                     "7.112,7.1119999,7.1120001,115.6,0.001,9999"};
    for (int z : zs) args.push_back(std::to_string(z));
    for (int p : {1, 2, 6, 9, 13, 17}) {
        const std::string want = printfTable(kData, zs, wavelengths, {}, p);
        for (const char* threads : {"1", "3", "16"}) {
            auto a = args;
            a.insert(a.end(), {"--precision", std::to_string(p), "--threads", threads});
            CalcRun r = run(a);
            ASSERT_EQ(r.status, 0) << r.err;
            ASSERT_TRUE(r.out == want) << "precision " << p << ", threads " << threads;
        }
    }
    const std::vector<double> sthl = {0, 0.25, 1.5};
    CalcRun r = run({"--data", kData, "--wavelength", "1.54051,0.7093", "--sthl", "0,0.25,1.5",
                     "--precision", "17", "--threads", "2", "Fe", "U", "Cf"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == printfTable(kData, {26, 92, 98}, {1.54051, 0.7093}, sthl, 17));
}

TEST(Calc, ManyRowsOverThreadsInOrder) {
    // More rows than one task holds, several tasks per element.
    auto one = run({"--data", kData, "--energy-range", "4:40:0.001", "--threads", "1", "Fe", "U"});
    auto many = run({"--data", kData, "--energy-range", "4:40:0.001", "--threads", "7", "Fe", "U"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(lines(one.out).size(), 1 + 2 * 36001u);
    EXPECT_TRUE(one.out == many.out);
    // Past the points whose wavelength and energy texts are made once for every element,
    // each task makes its own: the rows of two elements are those of each alone.
    const std::vector<std::string> range = {"--data", kData, "--energy-range", "4:80:0.001"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), range.begin(), range.end());
        return run(more).out;
    };
    const std::string fe = with({"Fe"}), u = with({"U"});
    EXPECT_TRUE(with({"--threads", "5", "Fe", "U"}) == fe + u.substr(u.find('\n') + 1));
}

TEST(Calc, EnergiesFromAFileStandardInputAndRanges) {
    test::TempDir dir;
    const auto file = dir.write("e.txt", "# Cu and Mo K-alpha\n8.04778\n\n17.47934  # Mo\n");
    CalcRun fromFile = run({"--data", kExample, "--energy-file", file.string(), "Fe"});
    CalcRun fromList = run({"--data", kExample, "--energy", "8.04778,17.47934", "Fe"});
    CalcRun fromStdin =
        run({"--data", kExample, "--energy-file", "-", "Fe"}, "8.04778\n17.47934\n");
    ASSERT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromList.out);
    EXPECT_EQ(fromStdin.out, fromList.out);

    CalcRun range = run({"--data", kExample, "--wavelength-range", "1:2:0.25", "Fe"});
    CalcRun list = run({"--data", kExample, "--wavelength", "1,1.25,1.5,1.75,2", "Fe"});
    ASSERT_EQ(range.status, 0) << range.err;
    EXPECT_EQ(range.out, list.out);

    const auto bad = dir.write("w.txt", "1.5\n# two\n\n0.7093,1\n");
    CalcRun badLine = run({"--data", kExample, "--wavelength-file", bad.string(), "Fe"});
    EXPECT_EQ(badLine.status, 2);
    EXPECT_EQ(badLine.err, "zarvel-calc: " + bad.string() +
                               " line 4: not a number for wavelength: '0.7093,1'\n");
}

// Numbers of the scan's options far outside any scan print in a few digits, not in the
// hundreds of digits of their fixed notation.
TEST(Calc, HugeNumbersInMessagesPrintShort) {
    const std::string scan = std::string(ZARVEL_TEST_DATA_DIR) + "/scans/se-znse.xdi";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--remote=+1e308", "the remote energy must be from 0.001 to 10000 keV: 1e+308 eV\n"},
        {"--pre-edge=1e300:1e301", "pre-edge region 1e+300-1e+301 eV"}};
    for (const auto& [option, message] : cases) {
        const CalcRun r = run({"--data", kData, "--scan", scan, "--element", "Se", option});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 200u) << r.err;
    }
}

// Runs the zarvel-calc program with `redirect` (shell syntax) for its standard output.
CalcRun runProgram(const std::string& args, const std::string& redirect) {
    test::TempDir dir;
    const auto errFile = dir.path() / "err.txt";
    const std::string cmd =
        std::string(ZARVEL_CALC_EXE) + " " + args + " " + redirect + " 2>" + errFile.string();
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::stringstream err;
    err << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", err.str()};
}

TEST(Calc, OutputThatCannotBeWrittenIsAFailure) {
    const std::string args = "--data " + kData + " --grid Fe U";
    for (const char* threads : {"1", "4"}) {
        CalcRun full = runProgram(args + " --threads " + threads, ">/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "zarvel-calc: cannot write output: No space left on device\n");
        CalcRun closed = runProgram(args + " --threads " + threads, ">&-");
        EXPECT_EQ(closed.status, 1);
        EXPECT_EQ(closed.err, "zarvel-calc: cannot write output: Bad file descriptor\n");
    }
    CalcRun help = runProgram("--help", ">/dev/full");
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.err, "zarvel-calc: cannot write output: No space left on device\n");
}

// --output as '>' would: a link written through, a FIFO and devices (made in the test's
// folder) in place, their errors reported, and nothing at the path replaced.
TEST(Calc, OutputKeepsLinksFifosAndDevices) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const std::vector<std::string> args = {"--data", kExample, "--energy", "8", "Fe"};
    auto to = [&](const fs::path& p) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--output", p.string()});
        return run(a);
    };
    const std::string table = run(args).out;

    fs::create_symlink("table.tsv", dir.path() / "link.tsv");
    CalcRun linked = to(dir.path() / "link.tsv");
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(test::fileKind(dir.path() / "link.tsv"), S_IFLNK);
    std::ifstream written(dir.path() / "table.tsv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), table);

    {
        test::FifoReader reader(dir.path() / "pipe");
        CalcRun piped = to(dir.path() / "pipe");
        EXPECT_EQ(piped.status, 0) << piped.err;
        EXPECT_EQ(reader.text(), table);
        EXPECT_EQ(test::fileKind(dir.path() / "pipe"), S_IFIFO);
    }
    fs::create_directory(dir.path() / "folder");
    CalcRun folder = to(dir.path() / "folder");
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "zarvel-calc: cannot write " + (dir.path() / "folder").string() +
                              ": Is a directory\n");

    const fs::path null = dir.path() / "null", full = dir.path() / "full";
    if (const std::string why = test::makeDevice(null, 1, 3); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(test::makeDevice(full, 1, 7), "");
    EXPECT_EQ(to(null).status, 0);
    CalcRun onFull = to(full);
    EXPECT_EQ(onFull.status, 1);
    EXPECT_EQ(onFull.err,
              "zarvel-calc: cannot write " + full.string() + ": No space left on device\n");
    EXPECT_EQ(test::fileKind(null), S_IFCHR);
    EXPECT_EQ(test::fileKind(full), S_IFCHR);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 6);
}

// A signal that arrives while the temporary file of --output is being written (raised here
// right after it is announced) removes it and ends the program by that signal: every signal
// whose default action ends the program, and which a handler can catch, but the program's
// own faults.
TemporaryFileHook g_announce = nullptr;
int g_signal = 0;
void announceThenSignal(const char* path) {
    g_announce(path);
    if (path) ::raise(g_signal);
}

TEST(Calc, SignalsThatEndTheProgramRemoveTheTemporaryFileOfOutput) {
    std::vector<int> signals;
    for (int signal = 1; signal < NSIG; ++signal)
        if (removesTemporaryFile(signal)) signals.push_back(signal);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2,
                       SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN, SIGRTMAX})
        EXPECT_NE(std::find(signals.begin(), signals.end(), signal), signals.end()) << signal;
    for (int signal : {SIGSEGV, SIGXFSZ, SIGKILL, SIGCHLD})
        EXPECT_FALSE(removesTemporaryFile(signal)) << signal;
    for (int signal : signals) {
        test::TempDir dir;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0};  // SIGQUIT, SIGABRT and SIGXCPU dump no core here
            ::setrlimit(RLIMIT_CORE, &noCore);
            removeTemporaryFileOnInterrupt();
            g_signal = signal;
            g_announce = setTemporaryFileHook(announceThenSignal);
            writeFileWhole(dir.path() / "out.tsv", std::string(1 << 20, 'x'));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << strsignal(signal);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << strsignal(signal);
    }
    EXPECT_NE(calcUsage().find("SIGKILL can leave it"), std::string::npos);
}

// Beyond the file-size limit (ulimit -f) a write fails with "File too large" and is
// reported, with --output (the file as it was, no temporary file left) and to standard
// output, instead of SIGXFSZ ending the program without a word.
TEST(Calc, FileSizeLimitIsAReportedWriteError) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    const fs::path out = dir.write("out.tsv", "old\n"), err = dir.path() / "err.txt";
    const std::string calc = "ulimit -f 64; exec " + std::string(ZARVEL_CALC_EXE) + " --data " +
                             kData + " --energy-range 1:100:0.001 Fe";
    auto errText = [&] {
        std::ifstream in(err);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    int raw = std::system((calc + " --output " + out.string() + " 2>" + err.string()).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    EXPECT_EQ(errText(), "zarvel-calc: cannot write " + out.string() + ": File too large\n");
    std::ifstream kept(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);

    raw = std::system(
        (calc + " >" + (dir.path() / "stdout.tsv").string() + " 2>" + err.string()).c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    EXPECT_EQ(errText(), "zarvel-calc: cannot write output: File too large\n");
}

// Whether `s` is valid UTF-8, by the C library's converter (EILSEQ on a bad sequence).
bool validUtf8(const std::string& s) {
    iconv_t cd = ::iconv_open("UTF-8", "UTF-8");
    std::string in = s, out(s.size() * 2 + 16, '\0');
    char* inp = in.data();
    char* outp = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t r = ::iconv(cd, &inp, &inLeft, &outp, &outLeft);
    ::iconv_close(cd);
    return r != std::size_t(-1) && inLeft == 0;
}

// A data set's name with a tab, a CR, a control byte, a quote before '#' and Latin-1 bytes
// (from DATASET, or from the folder's own name when there is none) keeps every format whole:
// the comment one line, the TSV's columns, the JSON valid UTF-8, the CIF readable.
TEST(Calc, DataSetNamesKeepEveryFormatWhole) {
    namespace fs = std::filesystem;
    test::TempDir share;
    const fs::path named = share.path() / "named";
    const fs::path bare = share.path() / "a\tb\rc\xE9";
    for (const fs::path& dir : {named, bare}) {
        fs::create_directory(dir);
        for (const char* f : {"ATOMDATA.ASC", "XSECT.DAT"})
            fs::create_symlink(fs::path(kData) / f, dir / f);
    }
    share.write("named/DATASET", "my set'#2\tx\ry\x01 D\xE9j\xE0\nthe \x1b[31mdescription\xFF\n");
    for (const fs::path& dir : {named, bare}) {
        const std::string d = dir.string();
        auto calc = [&](std::vector<std::string> args) {
            args.insert(args.begin(), {"--data", d});
            CalcRun r = run(args);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(validUtf8(r.out)) << args.back();
            return r.out;
        };
        const std::string tsv = calc({"--comment", "--energy", "8,9", "Fe"});
        EXPECT_EQ(lines(tsv).size(), 4u) << tsv;
        EXPECT_EQ(tsv.find('\r'), std::string::npos);
        const std::string crystal =
            calc({"--formula", "Fe2O3", "--density", "5.2", "--energy", "8", "--format", "tsv"});
        const auto rows = lines(crystal);
        ASSERT_EQ(rows.size(), 3u);
        for (const auto& row : rows)
            EXPECT_EQ(std::count(row.begin(), row.end(), '\t'),
                      std::count(rows[0].begin(), rows[0].end(), '\t'))
                << row;
        calc({"--format", "json", "--energy", "8", "Fe"});
        calc({"--formula", "Fe2O3", "--density", "5.2", "--energy", "8", "--format", "json"});
        calc({"--formula", "Fe2O3", "--density", "5.2", "--energy", "8"});
        calc({"--help"});
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--format", "cif", "--energy", "8", "Fe"},
              {"--formula", "Fe2O3", "--density", "5.2", "--energy", "8", "--format", "cif"}}) {
            const std::string cifText = calc(args);
            EXPECT_EQ(cifText.find_first_of("\t\r\x01"), std::string::npos);
            // The crystal's items stand without a data block: one is put before them.
            const std::string doc =
                cifText.rfind("data_", 0) == 0 ? cifText : "data_crystal\n" + cifText;
            const test::CifRead read =
                test::readCif(doc, {"_atom_type_symbol", "_atom_type_scat_dispersion_source"});
            if (!read.error.empty()) {
                ADD_FAILURE() << read.error << "\n" << doc;
                continue;
            }
            ASSERT_GT(read.rows.size(), 0u);
            const std::string source = read.rows[0][1].text;
            if (dir == named) {
                EXPECT_NE(source.find("my set'#2 x y"), std::string::npos) << source;
            }
        }
    }
}

TEST(Calc, ConventionPicksAnInstalledSetAndCommentNamesIt) {
    // An installed layout: the default set at the top, the 1981 set in its subfolder (here
    // the worked example, so the two give different f').
    test::TempDir share;
    namespace fs = std::filesystem;
    for (const char* f : {"ATOMDATA.ASC", "XSECT.DAT"}) {
        fs::copy_file(fs::path(kData) / f, share.path() / f);
        fs::create_directories(share.path() / "cromer-liberman-1981");
        fs::copy_file(fs::path(kExample) / f, share.path() / "cromer-liberman-1981" / f);
    }
    share.write("DATASET", "kissel-pratt\nKissel-Pratt energy term\n");
    share.write("cromer-liberman-1981/DATASET", "cromer-liberman-1981\r\n1981 energy term\r\n");
    auto calc = [&](std::vector<std::string> args) {
        std::ostringstream out, err;
        std::istringstream in;
        const int status = calcMain(args, out, err, share.path(), in);
        return CalcRun{status, out.str(), err.str()};
    };
    CalcRun kp = calc({"--convention", "kissel-pratt", "--energy", "8", "Fe"});
    CalcRun cl = calc({"--convention", "cromer-liberman-1981", "--energy", "8", "Fe"});
    CalcRun data =
        calc({"--data", (share.path() / "cromer-liberman-1981").string(), "--energy", "8", "Fe"});
    ASSERT_EQ(kp.status, 0) << kp.err;
    ASSERT_EQ(cl.status, 0) << cl.err;
    EXPECT_EQ(cl.out, data.out);
    EXPECT_NE(lines(kp.out).at(1), lines(cl.out).at(1));
    EXPECT_EQ(lines(kp.out).at(0).rfind("Z\t", 0), 0u);  // no comment unless asked

    CalcRun comment =
        calc({"--convention", "cromer-liberman-1981", "--comment", "--energy", "8", "Fe"});
    EXPECT_EQ(lines(comment.out).at(0), "# data set: cromer-liberman-1981 (1981 energy term)");
    EXPECT_EQ(comment.out.substr(comment.out.find('\n') + 1), cl.out);
    CalcRun own = run({"--data", kExample, "--comment", "--energy", "8", "Fe"});
    EXPECT_EQ(lines(own.out).at(0),
              "# data set: " + fs::absolute(kExample).lexically_normal().string());

    CalcRun help = calc({"--convention", "cromer-liberman-1981", "--help"});
    EXPECT_NE(help.out.find("Data set in use: cromer-liberman-1981 (1981 energy term)"),
              std::string::npos)
        << help.out;

    test::TempDir none;
    std::ostringstream out, err;
    std::istringstream in;
    EXPECT_EQ(calcMain({"--convention", "cromer-liberman-1981", "--grid", "Fe"}, out, err,
                       none.path(), in),
              1);
    EXPECT_NE(err.str().find("the data set cromer-liberman-1981 is not installed"),
              std::string::npos);
}

// The default set and the 1981 set differ by the energy term alone: f' by (2/3)·|E_tot|/c²
// (Fe 0.0450, Ba 0.2885, Au 0.6756, U 0.9961 e, from data/etot.tsv), f'' not at all.
TEST(Calc, TheTwoDataSetsDifferByTheEnergyTerm) {
    auto columns = [](const std::string& dir) {
        const CalcRun r = run({"--data", dir, "--precision", "10", "--wavelength",
                               "1.540562,0.7093", "Fe", "Ba", "Au", "U"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::pair<double, double>> fpFpp;
        const auto rows = lines(r.out);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            std::istringstream row(rows[i]);
            std::string z, sym, lambda, kev, fp, fpp;
            std::getline(row, z, '\t');
            std::getline(row, sym, '\t');
            std::getline(row, lambda, '\t');
            std::getline(row, kev, '\t');
            std::getline(row, fp, '\t');
            std::getline(row, fpp, '\t');
            fpFpp.push_back({std::stod(fp), std::stod(fpp)});
        }
        return fpFpp;
    };
    const auto kp = columns(kData);
    const auto cl = columns(kData + "/cromer-liberman-1981");
    ASSERT_EQ(kp.size(), 8u);
    ASSERT_EQ(cl.size(), 8u);
    const double offsets[] = {0.0450, 0.0450, 0.2885, 0.2885, 0.6756, 0.6756, 0.9961, 0.9961};
    for (std::size_t i = 0; i < kp.size(); ++i) {
        EXPECT_NEAR(kp[i].first - cl[i].first, offsets[i], 1e-4) << i;
        EXPECT_EQ(kp[i].second, cl[i].second) << i;
    }
}

// Energies typed on a node energy (BB/X of an orbital, to the digits a user types) and
// beside it: f' there lies between its neighbours' and they differ by less than 0.05 e. Before, Au
// at 104.94184 keV gave +141.8 e (neighbours -1.52, -0.98: the pole tail of a node value printed to
// 7 digits), Ne at 1.1311243 keV +13.3 e, and Gd stepped from -43.97 to -36.30 e across 1.2771 keV
// (the node's term took the one-sided slope of the interpolated cross section).
struct TypedNode {
    const char* name;
    const char* element;
    const char* energies;  // the node energy between two neighbours
};

void PrintTo(const TypedNode& c, std::ostream* os) {
    *os << c.name;
}

class CalcOnANodeEnergy : public ::testing::TestWithParam<TypedNode> {};

TEST_P(CalcOnANodeEnergy, LiesBetweenItsNeighbours) {
    const TypedNode& c = GetParam();
    const CalcRun r =
        run({"--data", kData, "--precision", "10", "--energy", c.energies, c.element});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = lines(r.out);
    ASSERT_EQ(rows.size(), 4u);
    double fp[3];
    for (int i = 0; i < 3; ++i) {
        std::istringstream row(rows[i + 1]);
        std::string cell;
        for (int k = 0; k <= 4; ++k) std::getline(row, cell, '\t');
        fp[i] = std::stod(cell);
    }
    // Between them within 1e-4 e: f' may curve a little over the neighbours' distance.
    EXPECT_GE(fp[1], std::min(fp[0], fp[2]) - 1e-4) << r.out;
    EXPECT_LE(fp[1], std::max(fp[0], fp[2]) + 1e-4) << r.out;
    EXPECT_LT(std::fabs(fp[2] - fp[0]), 0.05) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    TypedEnergies, CalcOnANodeEnergy,
    ::testing::Values(TypedNode{"GoldL2Node", "Au", "104.9418,104.94184,104.942"},
                      TypedNode{"NeonKNode", "Ne", "1.1311143,1.1311243,1.1311343"},
                      TypedNode{"GadoliniumM4Node", "Gd", "1.27709,1.2771,1.27711"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
