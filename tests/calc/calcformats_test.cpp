// zarvel-calc --format and --output: export's bytes, SHELXL's mu, files written whole.
#include "calc/calcformats.h"

#include <gtest/gtest.h>

#include <xraylib.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "calc/calcrun.h"
#include "calc/pointlists.h"
#include "calc/runcalc.h"
#include "common/nodekinds.h"
#include "common/tempdir.h"
#include "dispersion/constants.h"
#include "element/atomdata.h"
#include "export/exportformat.h"
#include "export/laue.h"

namespace zarvel {
namespace {

// The runs below and the direct calls to export's functions read this same folder; if they read
// different tables, the byte comparisons would mean nothing.
const std::string kData = ZARVEL_DATA_DIR;

using test::CalcRun;
using test::run;

// The elements of kData, owned, and as export's writers take them.
struct Loaded {
    // Owns the elements that the raw pointers in elements refer to. Growing this vector moves the
    // unique_ptrs but not the objects behind them, so pointers taken earlier stay valid while
    // Loaded lives.
    std::vector<std::unique_ptr<TElement>> owned;
    std::vector<TElement*> elements;
    // The order of zs becomes the order of the elements, and so of the rows made from them; it has
    // to match the order of the symbols on the command line.
    explicit Loaded(const std::vector<int>& zs) {
        for (int z : zs) {
            owned.push_back(NewElement(z, DataFiles::inFolder(kData)));
            elements.push_back(owned.back().get());
        }
    }
};

// Binary mode keeps line ends as they are on disk, which the comparison with captured output
// needs. A file that cannot be opened reads as an empty string, so comparing it with non-empty
// text fails.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One command line for CalcFormat. An empty sthl leaves out --sthl, and a precision of 6 leaves
// out --precision. PrintTo makes gtest show the case's name in place of the object's raw bytes.
struct FormatCase {
    const char* name;
    const char* format;
    std::vector<double> wavelengths;  // Å
    std::vector<double> sthl;
    int precision;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class CalcFormat : public ::testing::TestWithParam<FormatCase> {};

// O (light), Fe at its K edge (7.112 keV in the committed data) and U (heavy): each format
// through the command line equals export's writer of export's own rows.
TEST_P(CalcFormat, SameBytesAsExportsWriter) {
    const FormatCase& c = GetParam();
    const std::vector<int> zs = {8, 26, 92};
    std::string list;
    // The rows to compare with are computed from c.wavelengths directly, so the text passed here
    // has to read back as the same double. The comma goes in front of each value but the first.
    for (double w : c.wavelengths) list += (list.empty() ? "" : ",") + shortestText(w);
    std::vector<std::string> args = {"--data", kData, "--format", c.format, "--wavelength", list};
    if (!c.sthl.empty()) {
        std::string s;
        for (double v : c.sthl) s += (s.empty() ? "" : ",") + shortestText(v);
        args.insert(args.end(), {"--sthl", s});
    }
    // With 6 the option is not given, while writeFormat below still receives 6. These cases
    // therefore also hold the command's default precision to 6.
    if (c.precision != 6) args.insert(args.end(), {"--precision", std::to_string(c.precision)});
    args.insert(args.end(), {"O", "Fe", "U"});
    const CalcRun r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // At Fe's K edge itself standard error says so (references/trust.h), and nothing else.
    const bool atEdge =
        std::find(c.wavelengths.begin(), c.wavelengths.end(), xkev / 7.112) != c.wavelengths.end();
    // find returns 0 when the text starts with the warning and npos when it is absent, so a
    // warning in any other place fails as well. The search for the edge may compare doubles
    // exactly, because kFeK comes from the same expression, xkev / 7.112.
    EXPECT_EQ(r.err.find("zarvel-calc: warning: Fe at 7.112"), atEdge ? 0 : std::string::npos)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), atEdge ? 1 : 0) << r.err;

    // Same elements as the symbols O, Fe and U above, in the same order: 8, 26, 92.
    Loaded loaded(zs);
    const ExportFormat format = *formatFromName(c.format);
    // printsTotalMu decides whether the rows need the total cross section. The expected rows must
    // ask for it by the format, since the total exists over a narrower energy range than the rest
    // of a row.
    const auto rows = dispersionRows(loaded.elements, c.wavelengths, c.sthl, printsTotalMu(format));
    EXPECT_EQ(r.out,
              writeFormat(*formatFromName(c.format), rows, readDataSource(kData), c.precision));
}

// About 1.743 Å. The cases below use this constant and not a rounded literal, so that the exact
// search for the edge in the test body finds it.
const double kFeK = xkev / 7.112;

// The last argument turns each case's name into the suffix of its test, as in
// SameBytesAsExportsWriter/Csv. gtest needs these names to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, CalcFormat,
                         ::testing::Values(FormatCase{"Csv", "csv", {1.54051, kFeK, 0.2}, {}, 6},
                                           FormatCase{
                                               "CsvSthlPrecision", "csv", {0.71073}, {0, 0.5}, 9},
                                           FormatCase{"Json", "json", {1.54051, kFeK}, {}, 6},
                                           FormatCase{"JsonSthl", "json", {0.71073}, {0, 0.25}, 6},
                                           FormatCase{"Shelxl", "shelxl", {0.71073}, {}, 6},
                                           FormatCase{"ShelxlAtTheEdge", "shelxl", {kFeK}, {}, 6},
                                           FormatCase{"Cif", "cif", {1.54051}, {}, 6},
                                           FormatCase{"Refmac", "refmac", {kFeK}, {}, 6},
                                           FormatCase{"Phenix", "phenix", {0.9}, {}, 6}),
                         [](const auto& info) { return info.param.name; });

TEST(CalcFormats, LongTablesInPiecesAreOneTable) {
    // 2 × 10001 rows: 20 pieces, the joins inside one element and between two.
    Loaded loaded({26, 92});
    const std::vector<double> sthl = {0, 0.5};
    std::vector<DispersionRow> rows;
    // Rows run through all of Fe's energies before U's, as the command prints them. Each energy is
    // 5 + i * 0.001 and not a running sum, whose rounding errors would build up over 10000 steps;
    // i = 10000 gives the end point, 15. The final true adds the total cross section that JSON
    // prints.
    for (TElement* el : loaded.elements)
        for (int i = 0; i <= 10000; ++i)
            rows.push_back(dispersionRowAtEnergy(*el, 5 + i * 0.001, sthl, true));
    for (const char* f : {"csv", "json"}) {
        // Written in one call from all the rows, so a header repeated at a join, or a comma
        // missing between two pieces, shows up as a difference.
        const std::string want = writeFormat(*formatFromName(f), rows, readDataSource(kData));
        for (const char* threads : {"1", "4"}) {
            const CalcRun r = run({"--data", kData, "--format", f, "--energy-range", "5:15:0.001",
                                   "--sthl", "0,0.5", "--threads", threads, "Fe", "U"});
            ASSERT_EQ(r.status, 0) << r.err;
            // A plain comparison inside EXPECT_TRUE keeps gtest from printing two texts of 20002
            // rows when they differ; the format and the thread count are enough to repeat the run.
            EXPECT_TRUE(r.out == want) << f << " --threads " << threads;
        }
    }
    // A piece that fails (an energy beyond the scattering table, in the fifth of five)
    // fails the run with the first such energy's message, whatever the threads.
    const CalcRun one = run({"--data", kData, "--format", "json", "--energy-range",
                             "795.5:800.5:0.001", "--threads", "1", "Fe"});
    // The range has 5001 points, and 800.001 keV is point 4501 counted from 0, so thousands of
    // good rows come before the failure.
    EXPECT_EQ(one.status, 1);
    EXPECT_NE(one.err.find("800.001"), std::string::npos) << one.err;
    // Fewer threads than the five pieces, and more. A later energy that fails earlier on another
    // thread must not replace the message of the single-threaded run.
    for (const char* threads : {"3", "8"}) {
        const CalcRun r = run({"--data", kData, "--format", "json", "--energy-range",
                               "795.5:800.5:0.001", "--threads", threads, "Fe"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, one.err) << threads;
        EXPECT_EQ(r.out, one.out) << threads;
    }
}

TEST(CalcFormats, ShelxlMuIsXraylibsTotalCrossSection) {
    // zarvel-calc --format shelxl --wavelength 0.71073 Fe Cu: the DISP mu (photo + coherent
    // + incoherent, barns/atom) within 1 % of xraylib's CSb_Total.
    const CalcRun r =
        run({"--data", kData, "--format", "shelxl", "--wavelength", "0.71073", "Fe", "Cu"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    int found = 0;
    for (std::string line; std::getline(in, line);) {
        // Other lines of the SHELXL text are passed over. "DISP $" is six characters long, so
        // substr(6) starts at the element symbol, followed by the three numbers read below.
        if (!line.starts_with("DISP $")) continue;
        std::istringstream fields(line.substr(6));
        std::string symbol;
        double fp = 0, fpp = 0, mu = 0;
        fields >> symbol >> fp >> fpp >> mu;
        // The run asks for Fe and Cu alone, so a symbol other than Fe is taken as Cu, Z = 29.
        // Another element in the command line would need its own Z here.
        const int z = symbol == "Fe" ? 26 : 29;
        // xraylib takes the energy in keV, here about 17.44, and gives barns per atom, the unit of
        // the DISP mu. The null pointer means that no error object is wanted.
        const double want = CSb_Total(z, xkev / 0.71073, nullptr);
        // Dividing by the expected value makes 0.01 a relative tolerance, the same for both
        // elements although their cross sections differ.
        EXPECT_NEAR(mu / want, 1, 0.01) << line;
        ++found;
    }
    // Without this count, output with no DISP line at all would pass, because the loop would check
    // nothing.
    EXPECT_EQ(found, 2);
}

TEST(CalcFormats, LaueOverARangeAndTheGrid) {
    Loaded loaded({26, 92});
    const auto source = readDataSource(kData);
    const CalcRun range =
        run({"--data", kData, "--format", "laue", "--wavelength-range", "1.7:1.8:0.01", "Fe", "U"});
    ASSERT_EQ(range.status, 0) << range.err;
    EXPECT_EQ(range.out,
              writeFormat(ExportFormat::Laue, laueRows(loaded.elements, {1.7, 1.8, 0.01}), source));
    EXPECT_NE(range.out.find("LAUE $Fe\n"), std::string::npos);
    // The steps of 0.01 give 1.74 and 1.75 but nothing between them, so this value can come only
    // from points added around the edge.
    EXPECT_NE(range.out.find("  1.743"), std::string::npos);  // densified at Fe's K edge

    // --grid stands for 0.16 to 3.0 Å in 540 equal steps, about 0.00526 Å each. The expected call
    // spells out the step as 2.84 / 540, because a rounded decimal could change printed digits.
    const CalcRun grid = run({"--data", kData, "--format", "laue", "--grid", "Fe"});
    ASSERT_EQ(grid.status, 0) << grid.err;
    TElement* fe[] = {loaded.elements[0]};
    EXPECT_EQ(grid.out,
              writeFormat(ExportFormat::Laue, laueRows(fe, {0.16, 3.0, 2.84 / 540}), source));
}

// Every output carries the wavelength or energy as given, to the last digit typed.
TEST(CalcFormats, WavelengthAndEnergyAsGiven) {
    // Seven significant digits, one more than the default precision: rounding to six would print
    // 1.54056 and lose the final 2.
    const CalcRun cif = run({"--data", kData, "--wavelength", "1.540562", "--format", "cif", "Fe"});
    EXPECT_NE(cif.out.find("_diffrn_radiation_wavelength 1.540562\n"), std::string::npos)
        << cif.out;
    // A formula with a density takes the crystal path, whose JSON and CIF are checked apart from
    // the element tables. Its CIF pads the tag with more spaces, hence the different text below.
    const CalcRun crystal = run({"--data", kData, "--formula", "NaCl", "--density", "2.16",
                                 "--wavelength", "1.540562", "--format", "json"});
    EXPECT_NE(crystal.out.find("\"wavelength_A\": 1.540562,"), std::string::npos) << crystal.out;
    const CalcRun crystalCif = run({"--data", kData, "--formula", "NaCl", "--density", "2.16",
                                    "--wavelength", "1.540562", "--format", "cif"});
    EXPECT_NE(crystalCif.out.find("_diffrn_radiation_wavelength      1.540562\n"),
              std::string::npos)
        << crystalCif.out;
    const CalcRun json = run({"--data", kData, "--energy", "8,17.4", "--format", "json", "Fe"});
    // The comma in the searched text marks the end of the number, so 8.0 or 17.399999999999999
    // would not match.
    EXPECT_NE(json.out.find("\"energy_keV\": 8,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"energy_keV\": 17.4,"), std::string::npos) << json.out;
    const CalcRun refmac = run({"--data", kData, "--energy", "8", "--format", "refmac", "Fe"});
    // The wavelength is derived, 12.3984 / 8 = 1.5498 Å, and may be rounded; the energy that was
    // typed stands beside it unchanged.
    EXPECT_NE(refmac.out.find(" at 1.5498 A (8 keV) from"), std::string::npos) << refmac.out;
}

TEST(CalcFormats, CifNamesTheFoldersDataSet) {
    test::TempDir dir;
    // The test's folder gets copies of the tables and its own DATASET, so the name in the output
    // cannot come from kData.
    for (const char* f : {"ATOMDATA.ASC", "XSECT.DAT"})
        std::filesystem::copy_file(std::filesystem::path(kData) / f, dir.path() / f);
    // Only the first line is the data set's name. The expected title goes straight from
    // kissel-pratt to the wavelength, so the second line must not leak into it.
    dir.write("DATASET", "kissel-pratt\nthe default set\n");
    const CalcRun cif =
        run({"--data", dir.path().string(), "--format", "cif", "--wavelength", "1.5", "Fe"});
    EXPECT_NE(cif.out.find("'Zarvel " + zarvelVersion() + ", data set kissel-pratt, 1.5 A'"),
              std::string::npos)
        << cif.out;
}

TEST(CalcFormats, JsonOutsideXraylibsTablesSaysWhy) {
    const CalcRun r = run({"--data", kData, "--format", "json", "--energy", "0.05", "Fe"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    // rfind with position 0 tests for a prefix: it gives 0 if the message starts with this text
    // and npos otherwise.
    EXPECT_EQ(r.err.rfind("zarvel-calc: no scattering cross sections of Fe at 0.05 keV", 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find(", which --format json prints\n"), std::string::npos) << r.err;
    // The formats that do not print the total run where xraylib has no tables: below 0.1 keV
    // (150 Å, 0.01 Å) and above 800 keV.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--format", "csv", "--energy", "0.05", "Fe"},
          {"--format", "laue", "--wavelength-range", "150:152:1", "Fe"},
          {"--format", "laue", "--wavelength-range", "0.01:0.012:0.001", "Fe"},
          {"--format", "laue", "--wavelength-range", "998:999.999:0.5", "Li", "Cf"},
          {"--format", "cif", "--energy", "900", "Fe"},
          {"--format", "refmac", "--energy", "900", "Fe"},
          {"--format", "phenix", "--energy", "0.09", "Fe"}}) {
        // Putting --data and its folder in front moves the case's own arguments up by two, so
        // args[3] is the format's name and args[4] the option that gives the points, as the
        // failure message prints them.
        args.insert(args.begin(), {"--data", kData});
        const CalcRun ok = run(args);
        EXPECT_EQ(ok.status, 0) << args[3] << " " << args[4] << ": " << ok.err;
    }
    // SHELXL prints a mu that includes scattering, so it stops at 900 keV, where cif and refmac
    // above still run.
    const CalcRun shelxl = run({"--data", kData, "--format", "shelxl", "--energy", "900", "Fe"});
    EXPECT_EQ(shelxl.status, 1);
    EXPECT_NE(shelxl.err.find("of Fe at 900 keV"), std::string::npos) << shelxl.err;
}

// A JSON document starts only once every row of it can be made: rows past the scattering
// table, many pieces after the first, give the message and no text at all (a reader never
// takes a document cut short for a whole one), through standard output and through a FIFO,
// which its reader sees closed, as '>' closes it.
TEST(CalcFormats, JsonPastTheTableWritesNothingOfTheDocument) {
    // Each element has 11001 points and 800.001 keV is point 10001, so Cu fails after ten thousand
    // good rows. Cu comes first on the command line, hence its name in the message.
    const std::vector<std::string> args = {"--data",         kData,           "--format", "json",
                                           "--energy-range", "790:801:0.001", "Cu",       "Fe"};
    const CalcRun r = run(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("zarvel-calc: no scattering cross sections of Cu at 800.001 keV", 0), 0u)
        << r.err;

    test::TempDir dir;
    // The reader is set up before the run, since opening a FIFO for writing normally blocks until
    // something has it open for reading.
    test::FifoReader reader(dir.path() / "pipe");
    auto toFifo = args;
    toFifo.insert(toFifo.end(), {"--output", (dir.path() / "pipe").string()});
    const CalcRun piped = run(toFifo);
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, r.err);
    EXPECT_EQ(reader.text(), "");
}

TEST(CalcOutput, WritesWholeAndReplaces) {
    test::TempDir dir;
    const auto file = dir.path() / "fe.cif";
    const std::vector<std::string> args = {"--data",       kData,     "--format", "cif",
                                           "--wavelength", "1.54051", "Fe",       "Cu"};
    // The same arguments without --output give the text that the file has to hold.
    const CalcRun shown = run(args);
    // If the old file were overwritten in place without being cut, some of these x's would remain
    // after the new text.
    dir.write("fe.cif", std::string(5000, 'x'));  // longer than the new text
    auto toFile = args;
    toFile.insert(toFile.end(), {"--output", file.string()});
    const CalcRun written = run(toFile);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_TRUE(written.err.empty());
    EXPECT_EQ(readFile(file), shown.out);
    // The folder holds fe.cif and nothing else, so no temporary file stays behind after a
    // successful write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The default TSV and the crystal take the same path.
    const auto tsv = dir.path() / "fe.tsv";
    ASSERT_EQ(run({"--data", kData, "--grid", "Fe", "--output", tsv.string()}).status, 0);
    EXPECT_EQ(readFile(tsv), run({"--data", kData, "--grid", "Fe"}).out);
}

TEST(CalcOutput, FailsCleanly) {
    test::TempDir dir;
    const auto missing = dir.path() / "no-such-folder" / "fe.ins";
    const CalcRun r = run({"--data", kData, "--format", "shelxl", "--wavelength", "1.5", "Fe",
                           "--output", missing.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    // The tail is the system's own text for a missing path, so the message names both the file and
    // the cause.
    EXPECT_EQ(r.err,
              "zarvel-calc: cannot write " + missing.string() + ": No such file or directory\n");
    // The missing parent folder is not created on the way.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    // A run that fails computing leaves an existing file as it was.
    const auto kept = dir.write("kept.json", "old");
    const CalcRun bad = run(
        {"--data", kData, "--format", "json", "--energy", "0.05", "Fe", "--output", kept.string()});
    EXPECT_EQ(bad.status, 1);
    // This holds only if the target is left alone until the rows have been computed; opening it
    // for writing first would already have emptied it.
    EXPECT_EQ(readFile(kept), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace zarvel
