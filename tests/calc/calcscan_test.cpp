// zarvel-calc --scan's outputs: the scan's table, JSON and the refinement formats at its peak,
// inflection and remote, and its failures.
#include "calc/calcscan.h"

#include <gtest/gtest.h>

#include "element/messagenumbers.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "calc/runcalc.h"
#include "common/namedrow.h"
#include "common/tempdir.h"
#include "element/atomdata.h"
#include "element/quoting.h"
#include "export/exporterror.h"
#include "export/textformat.h"
#include "scan/scanexport.h"
#include "scan/scanplot.h"

namespace zarvel {
namespace {

// Checks the scan mode at two levels: scanOutput and runScanCalc called directly, and the whole
// program run with --scan. Expected results come from reading the same fixture, analysing it with
// analyseScan and passing the result to the library's writers. Tables of rows then go through the
// formats and the command-line choices, whose effect must reach the analysis. The remaining tests
// build small scan files of their own, to provoke warnings and errors and to choose columns by
// number.
std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

class ScanOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
        // The analysis needs the element's data, so se has to be loaded first. GoogleTest makes a
        // new fixture object for each test, so changes to se or result do not carry over.
        result = analyseScan(readScanFile(fixture("se-znse.xdi")), *se);
    }
    std::unique_ptr<TElement> se;
    ScanResult result;
    const DataSource base{"kissel-pratt", "desc", "xraylib 4.0.0", "rev"};
};

TEST_F(ScanOutput, TablesAreTheCoresOwn) {
    // A precision of 5 is passed here to show that it reaches the table writer; the calls below
    // leave it at its default.
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Tsv, base, 5), writeScanTsv(result, 5));
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Csv, base), writeScanCsv(result));
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Json, base), writeScanJson(result, base));
    // A scan has no Laue form, so asking for one is an error and not an empty text.
    EXPECT_THROW(scanOutput(result, *se, ExportFormat::Laue, base), ExportError);
}

// One block per MAD energy, each named, each with that energy's f′ and f″, the source naming
// the scan.
TEST_F(ScanOutput, RefinementFormatsGiveEachMadEnergy) {
    const char* names[] = {"peak", "inflection", "remote"};
    const ScanValue values[] = {result.peak, result.inflection, result.remote};
    const std::string shelxl = scanOutput(result, *se, ExportFormat::Shelxl, base);
    const std::string refmac = scanOutput(result, *se, ExportFormat::Refmac, base);
    const std::string cif = scanOutput(result, *se, ExportFormat::Cif, base);
    const std::string phenix = scanOutput(result, *se, ExportFormat::Phenix, base);
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        const std::string head = std::string("REM ") + names[i] +
                                 " of Se K: " + scanKeVText(values[i].energyEv) + " keV +- ";
        at = shelxl.find(head, at);
        ASSERT_NE(at, std::string::npos) << head << shelxl;
        const std::string disp =
            "\nDISP $Se " + fixedNumber(values[i].fp, 4) + " " + fixedNumber(values[i].fpp, 4);
        EXPECT_EQ(shelxl.find(disp, at), shelxl.find("\nDISP", at)) << disp;
        EXPECT_NE(refmac.find("# " + std::string(names[i]) + " of Se K"), std::string::npos);
        EXPECT_NE(refmac.find("ANOMALOUS FORMFACTOR SE " + fixedNumber(values[i].fp, 4) + " " +
                              fixedNumber(values[i].fpp, 4)),
                  std::string::npos);
        EXPECT_NE(cif.find("data_zarvel_scan_" + std::string(names[i])), std::string::npos);
        EXPECT_NE(phenix.find("f_double_prime = " + fixedNumber(values[i].fpp, 4)),
                  std::string::npos);
    }
    EXPECT_EQ(cif.find("data_zarvel_dispersion"), std::string::npos);
    for (const std::string* text : {&shelxl, &refmac, &cif, &phenix})
        EXPECT_NE(text->find("scan se-znse.xdi"), std::string::npos) << *text;
}

TEST(ScanCalc, WarnsOnEveryFormatAndFailsInOneLine) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    // A scan that ends 45 eV above the edge: its post-edge region is short.
    test::TempDir dir;
    std::string text;
    // A bare step at 1 eV spacing: the signal is 1.0 up to 12657 eV and 3.0 from 12658 eV to the
    // end at 12703 eV.
    for (double e = 12560; e <= 12703; e += 1)
        text += std::to_string(e) + " " + std::to_string(e < 12658 ? 1.0 : 3.0) + "\n";
    ScanCalc request;
    request.file = dir.write("short.dat", text);
    for (ExportFormat f : {ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Shelxl}) {
        request.format = f;
        std::ostringstream out, err;
        // A warning does not fail the run: the status is 0, the text is still written, and the
        // warning goes to the error stream, where it cannot spoil the table.
        EXPECT_EQ(runScanCalc(request, *se, {"kissel-pratt", "", ""}, out, err), 0);
        EXPECT_NE(err.str().find("zarvel-calc: warning: short post-edge region"), std::string::npos)
            << err.str();
        EXPECT_FALSE(out.str().empty());
    }
    request.file = dir.write("bad.dat", "12600 1\n12601 x\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScanCalc(request, *se, {"kissel-pratt", "", ""}, out, err), 1);
    EXPECT_EQ(err.str(),
              "zarvel-calc: " + (dir.path() / "bad.dat").string() + ":2: not a number: \"x\"\n");
    EXPECT_TRUE(out.str().empty());
}

// The program's --scan: each format is the mode's own text of the scan, with the data set of
// --data, and holds its key fields once per MAD energy (the tables once per scan point).
struct ScanFormatRow {
    const char* name;
    ExportFormat format;
    std::vector<std::string> keys;  ///< each this many times
    std::size_t times;
};

class ScanProgram : public ::testing::TestWithParam<ScanFormatRow> {};

// Counts the places where key occurs. The search resumes one character after a match, so
// overlapping matches count too. A key that begins with a line end counts lines by their start, as
// "\n12." does for the table's rows.
std::size_t count(const std::string& text, const std::string& key) {
    std::size_t n = 0;
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) ++n;
    return n;
}

TEST_P(ScanProgram, WritesTheFormatsKeyFields) {
    const ScanFormatRow& row = GetParam();
    const std::string file = fixture("se-znse.xdi");
    const test::CalcRun r = test::run({"--data", ZARVEL_DATA_DIR, "--scan", file, "--element", "Se",
                                       "--format", std::string(formatName(row.format))});
    ASSERT_EQ(r.status, 0) << r.err;
    // The fixture is a complete scan, so a warning here would be a change in the analysis.
    EXPECT_EQ(r.err, "");
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    const ScanResult result = analyseScan(readScanFile(file), *se);
    EXPECT_EQ(r.out, scanOutput(result, *se, row.format, readDataSource(ZARVEL_DATA_DIR)));
    // For example, "fpp" stands in the JSON once for each of the 288 points and once for each of
    // the three MAD energies, 291 times in all.
    for (const std::string& key : row.keys) EXPECT_EQ(count(r.out, key), row.times) << key;
}

// se-znse.xdi has 288 points.
INSTANTIATE_TEST_SUITE_P(
    Formats, ScanProgram,
    ::testing::Values(
        // The curve's header, and the energies' table's after "energy\t".
        ScanFormatRow{
            "Tsv", ExportFormat::Tsv, {"energy_keV\twavelength_A\tfp\tfpp\tfpp_free\tfp_free"}, 2},
        ScanFormatRow{"TsvRows", ExportFormat::Tsv, {"\n12."}, 288},
        ScanFormatRow{
            "Csv", ExportFormat::Csv, {"energy_keV,wavelength_A,fp,fpp,fpp_free,fp_free\r\n"}, 1},
        ScanFormatRow{"Json",
                      ExportFormat::Json,
                      {"\"peak\": {\"energy_keV\": ", "\"inflection\": {\"energy_keV\": ",
                       "\"remote\": {\"energy_keV\": ", "\"fit\": {", "\"values\": ["},
                      1},
        ScanFormatRow{"JsonEnergies", ExportFormat::Json, {"\"fpp\": "}, 288 + 3},
        ScanFormatRow{"Shelxl", ExportFormat::Shelxl, {"\nDISP $Se ", " of Se K: "}, 3},
        ScanFormatRow{
            "Cif", ExportFormat::Cif, {"data_zarvel_scan_", "_atom_type_scat_dispersion_imag"}, 3},
        ScanFormatRow{"Refmac", ExportFormat::Refmac, {"ANOMALOUS FORMFACTOR SE "}, 3},
        ScanFormatRow{"Phenix", ExportFormat::Phenix, {"f_prime = ", "f_double_prime = "}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// --formula with --scan: the crystal's fluorescence at the peak, inflection and remote, added
// to TSV, CSV and JSON and nothing else changed. se-znse.xdi's inflection lies 0.2 eV below
// the tabulated Se K edge, so Se fluoresces at the peak and remote only.
struct ScanFluorescenceRow {
    const char* name;
    ExportFormat format;
    const char* noteStart;  ///< the start of a line of notes
    const char* peak;       ///< what starts the peak's note in it
    const char* next;       ///< what ends it
};

class ScanFluorescence : public ::testing::TestWithParam<ScanFluorescenceRow> {};

TEST_P(ScanFluorescence, NotesTheCrystalAtTheThreeEnergies) {
    const ScanFluorescenceRow& row = GetParam();
    const std::vector<std::string> args = {"--data",   ZARVEL_DATA_DIR,
                                           "--scan",   fixture("se-znse.xdi"),
                                           "--format", std::string(formatName(row.format))};
    std::vector<std::string> withFormula = args;
    withFormula.insert(withFormula.end(), {"--formula", "C1500H2400N400O450S12Se8FeZn2"});
    const test::CalcRun plain = test::run(args), noted = test::run(withFormula);
    ASSERT_EQ(noted.status, 0) << noted.err;
    EXPECT_EQ(noted.err, "");
    // Without the lines of notes, the output is the one without --formula.
    std::istringstream lines(noted.out);
    std::string line, rest, notes;
    while (std::getline(lines, line))
        (line.starts_with(row.noteStart) ? notes : rest) += line + "\n";
    EXPECT_EQ(rest, plain.out);
    const std::size_t at = notes.find(row.peak);
    ASSERT_NE(at, std::string::npos) << notes;
    const std::string peak = notes.substr(at, notes.find(row.next, at) - at);
    for (const char* element : {"Se K (Kα1 11.222 keV)", "Zn K", "Fe K"})
        EXPECT_NE(peak.find(element), std::string::npos) << element << " in " << peak;
    EXPECT_EQ(count(notes, "Se K"), 2u) << notes;
    EXPECT_EQ(count(notes, "Zn K"), 3u) << notes;
    EXPECT_NE(notes.find("at 12.8076 keV: Se K"), std::string::npos) << notes;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ScanFluorescence,
    ::testing::Values(ScanFluorescenceRow{"Json", ExportFormat::Json, "  \"fluorescence\": {",
                                          "\"peak\": \"at 12.6602 keV: ", "\", \"inflection\""},
                      ScanFluorescenceRow{"Tsv", ExportFormat::Tsv, "# fluorescence at ",
                                          "# fluorescence at peak: at 12.6602 keV: ", "\n"},
                      ScanFluorescenceRow{"Csv", ExportFormat::Csv, "# fluorescence at ",
                                          "# fluorescence at peak: at 12.6602 keV: ", "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each choice of the command line reaches the analysis: the program's JSON is the core's of
// the scan analysed with those options, and differs from the default's.
struct ScanChoiceRow {
    // One choice stated twice, as arguments and as the options they must become; the two have to
    // agree.
    const char* name;
    std::vector<std::string> args;
    ScanOptions options;
};

// Starts from the default options and lets set change some of them, so a row names just what
// differs. The parameter is a plain function pointer, so the lambdas passed to it cannot capture
// anything.
ScanOptions with(void (*set)(ScanOptions&)) {
    ScanOptions o;
    set(o);
    return o;
}

class ScanChoices : public ::testing::TestWithParam<ScanChoiceRow> {};

TEST_P(ScanChoices, ReachTheAnalysis) {
    const std::string file = fixture("se-znse.xdi");
    std::vector<std::string> args = {"--data", ZARVEL_DATA_DIR, "--scan", file, "--element",
                                     "Se",     "--format",      "json"};
    // Run before the row's arguments are added, to have the default output for the last check.
    const test::CalcRun plain = test::run(args);
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const test::CalcRun r = test::run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    const ScanResult want = analyseScan(readScanFile(file), *se, GetParam().options);
    EXPECT_EQ(r.out, writeScanJson(want, readDataSource(ZARVEL_DATA_DIR)));
    // Without this, a choice that made no difference to the analysis would pass the comparison
    // above even if the program ignored it.
    EXPECT_NE(r.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ScanChoices,
    ::testing::Values(
        ScanChoiceRow{"Regions",
                      {"--pre-edge", "12640:12510", "--post-edge=12700:12830"},
                      with([](ScanOptions& o) {
                          o.preEdge = EvRange{12510, 12640};
                          o.postEdge = EvRange{12700, 12830};
                      })},
        ScanChoiceRow{
            "Smoothing", {"--smooth", "1.5"}, with([](ScanOptions& o) { o.smoothingEv = 1.5; })},
        ScanChoiceRow{
            "RemoteAt", {"--remote", "12900"}, with([](ScanOptions& o) { o.remoteEv = 12900; })},
        ScanChoiceRow{"EdgeShift", {"--edge-shift", "-2.5"}, with([](ScanOptions& o) {
                          o.edgeShiftEv = -2.5;
                      })},
        ScanChoiceRow{"RemoteBelowTheEdge", {"--remote", "-100"}, with([](ScanOptions& o) {
                          o.remoteOffsetEv = -100;
                      })},
        ScanChoiceRow{
            "RemoteAbove", {"--remote=+120"}, with([](ScanOptions& o) { o.remoteOffsetEv = 120; })},
        ScanChoiceRow{"BandwidthInEv", {"--bandwidth", "3eV"}, with([](ScanOptions& o) {
                          o.broadening.bandwidth = Bandwidth::absoluteEv(3);
                      })},
        ScanChoiceRow{"NoBandwidth", {"--bandwidth", "none"}, with([](ScanOptions& o) {
                          o.broadening.bandwidth = Bandwidth::none();
                      })}),
    [](const auto& info) { return std::string(info.param.name); });

// The ZnSe scan's columns rewritten without labels: energy, a constant, i0, and a
// fluorescence-like count i0·ln(i0/it). Chosen by number, that count over i0 is the
// transmission signal of the original, so the analysis gives its numbers back.
TEST(ScanCalc, ColumnsChosenByNumber) {
    test::TempDir dir;
    std::ifstream in(fixture("se-znse.xdi"));
    std::string text = "# derived from se-znse.xdi\n";
    for (std::string line; std::getline(in, line);) {
        // The original's header lines carry its column labels; leaving them out is what makes the
        // new file unlabelled.
        if (line.starts_with("#")) continue;
        std::istringstream row(line);
        double e, it, i0;
        // The columns of the original are energy, transmitted intensity and incident intensity, in
        // that order.
        row >> e >> it >> i0;
        char out[160];
        // Seventeen significant digits bring a double back exactly, so the intensities lose
        // nothing on the way through the file. The analysis divides column 4 by column 3, and i0 ·
        // ln(i0/it) / i0 leaves ln(i0/it).
        std::snprintf(out, sizeof out, "%.3f 1 %.17g %.17g\n", e, i0, i0 * std::log(i0 / it));
        text += out;
    }
    const std::string file = dir.write("unlabelled.dat", text).string();
    auto json = [](const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--data", ZARVEL_DATA_DIR, "--element",
                                         "Se",     "--format",      "json"};
        args.insert(args.end(), more.begin(), more.end());
        return test::run(args);
    };
    const test::CalcRun original = json({"--scan", fixture("se-znse.xdi")});
    // Column numbers count from 1, so i0=3 skips the energy and the constant. The second choice
    // uses the form with an equals sign, where only the first one ends the option's name.
    const test::CalcRun chosen =
        json({"--scan", file, "--column", "i0=3", "--column=intensity=4", "--edge", "K"});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.err, "");
    // Reads the number after the first "key": in the text. The 4 added to the key's length covers
    // its two quotes, the colon and the space; stod then stops at the comma or brace after the
    // number.
    auto field = [](const std::string& out, const std::string& key) {
        const std::size_t at = out.find("\"" + key + "\": ");
        EXPECT_NE(at, std::string::npos) << key;
        return std::stod(out.substr(at + key.size() + 4));
    };
    for (const char* point : {"peak", "inflection", "remote"}) {
        // The same keys occur under all three energies, so each text is cut at the point's name to
        // make field find that point's values first.
        const std::string a = original.out.substr(original.out.find(point)),
                          b = chosen.out.substr(chosen.out.find(point));
        // The energy is in keV, so this tolerance is a millionth of an eV. Exact equality is not
        // asked for, as the product and the quotient with i0 may round differently.
        EXPECT_NEAR(field(b, "energy_keV"), field(a, "energy_keV"), 1e-9) << point;
        EXPECT_NEAR(field(b, "fp"), field(a, "fp"), 1e-6) << point;
        EXPECT_NEAR(field(b, "fpp"), field(a, "fpp"), 1e-6) << point;
    }
    EXPECT_NE(chosen.out.find("\"signal\": \"fluorescence\""), std::string::npos);
    // Left to guess, the unlabelled file's second column (the constant) is the signal.
    const test::CalcRun guessed = json({"--scan", file});
    // A constant signal has no step at the edge, so the run must fail and not report values from
    // it.
    EXPECT_EQ(guessed.status, 1);
    EXPECT_NE(guessed.err.find("the signal does not rise across the Se K edge"), std::string::npos)
        << guessed.err;
}

// A remote from the edge that leaves the computation's energies is refused when the edge is
// known, in one line.
TEST(ScanCalc, RemoteOffsetOutsideTheComputationFails) {
    const test::CalcRun r = test::run({"--data", ZARVEL_DATA_DIR, "--scan", fixture("se-znse.xdi"),
                                       "--element", "Se", "--remote=+1e10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // 10^10 eV above the scan's own inflection, rounded to the analysis's step.
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    const ScanResult plain = analyseScan(readScanFile(fixture("se-znse.xdi")), *se);
    EXPECT_EQ(r.err, "zarvel-calc: " + fixture("se-znse.xdi") +
                         ": the remote energy must be from 0.001 to 10000 keV: " +
                         messageFixed(roundedScanEv(plain.inflection.energyEv + 1e10), 1) +
                         " eV\n");
}

// Whether `text` is UTF-8 throughout, without an escape byte.
bool cleanText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(std::string_view(text).substr(i));
        if (n == 0 || text[i] == '\x1b') return false;
        i += n;
    }
    return true;
}

// The hostile scans of the issue: a spike of 1e308 gives finite DISP lines of a few digits
// and a warning naming its line, in every format; a 10-line XDI file of energies up to 1.8e11
// eV one line at once; an Element.symbol of escape and Latin-1 bytes reaches neither standard
// error nor the table raw.
TEST(ScanCalc, HostileScansGiveFiniteValuesOrOneLine) {
    const std::string spike = fixture("hostile/spike.dat");
    for (const char* format : {"shelxl", "tsv", "json", "cif"}) {
        const test::CalcRun r = test::run(
            {"--data", ZARVEL_DATA_DIR, "--scan", spike, "--element", "Se", "--format", format});
        EXPECT_EQ(r.status, 0) << format;
        EXPECT_EQ(r.err,
                  "zarvel-calc: warning: line 18: the signal 1e+308 stands alone, more "
                  "than 4 times the edge's jump (1) from both neighbours: left out\n");
        // nan, inf or null as a word of their own (not the "inf" of "inflection").
        static const std::regex nonFinite("(^|[^a-z])(nan|inf|null)([^a-z]|$)", std::regex::icase);
        EXPECT_FALSE(std::regex_search(r.out, nonFinite)) << format;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("DISP")) {
                EXPECT_LT(line.size(), 40u) << line;
            }
        }
    }
    const test::CalcRun hang =
        test::run({"--data", ZARVEL_DATA_DIR, "--scan", fixture("hostile/hang.xdi"), "--element",
                   "Se", "--edge", "K"});
    EXPECT_EQ(hang.status, 1);
    EXPECT_EQ(hang.err, "zarvel-calc: " + fixture("hostile/hang.xdi") +
                            ": energies 1000 to 1.8e+11 eV are outside 1000 to 200000 eV\n");

    test::TempDir dir;
    std::ifstream in(fixture("se-znse.xdi"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "Element.symbol:";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + key.size(), text.find('\n', at) - at - key.size(), " \x1b[2J\xe9");
    const test::CalcRun r = test::run({"--data", ZARVEL_DATA_DIR, "--scan",
                                       dir.write("escape.xdi", text).string(), "--element", "Se"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("Element.symbol '\\x1B[2J\\xE9' is no element"), std::string::npos)
        << r.err;
    EXPECT_TRUE(cleanText(r.err));
    EXPECT_TRUE(cleanText(r.out));
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

// Without --element, the element an XDI file names: se-znse.xdi's Se.
TEST(ScanCalc, ElementFromTheFile) {
    const std::string file = fixture("se-znse.xdi");
    const test::CalcRun named =
        test::run({"--data", ZARVEL_DATA_DIR, "--scan", file, "--element", "Se"});
    const test::CalcRun own = test::run({"--data", ZARVEL_DATA_DIR, "--scan", file});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, named.out);
}

// Each warning once, where it applies: the remote's outside the scan in the remote's block
// only, the others in the first; before, every block repeated every warning.
TEST(ScanCalc, WarningsOnceWhereTheyApply) {
    const test::CalcRun r =
        test::run({"--data", ZARVEL_DATA_DIR, "--scan", fixture("se-znse.xdi"), "--remote", "14000",
                   "--post-edge", "12700:12710", "--format", "refmac"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::size_t remote = r.out.find("# remote of Se K");
    ASSERT_NE(remote, std::string::npos) << r.out;
    EXPECT_EQ(count(r.out, "warning: the remote"), 1u) << r.out;
    EXPECT_GT(r.out.find("warning: the remote"), remote);
    EXPECT_EQ(count(r.out, "short post-edge region"), 1u) << r.out;
    EXPECT_LT(r.out.find("short post-edge region"), r.out.find("# inflection of Se K"));
}

// The tsv's summary and its second table carry the three energies, to 0.01 eV, each with the
// values of the JSON.
TEST(ScanCalc, TsvGivesTheThreeEnergies) {
    const std::string file = fixture("se-znse.xdi");
    const test::CalcRun r = test::run({"--data", ZARVEL_DATA_DIR, "--scan", file});
    ASSERT_EQ(r.status, 0) << r.err;
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    const ScanResult result = analyseScan(readScanFile(file), *se);
    EXPECT_EQ(r.out.rfind(scanSummary(result, 6, "\n"), 0), 0u) << r.out.substr(0, 400);
    const std::size_t table = r.out.find("\n\nenergy\tenergy_keV\t");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = r.out.substr(r.out.find('\n', table + 2) + 1);
    EXPECT_EQ(rows.rfind("peak\t" + scanKeVText(result.peak.energyEv) + "\t", 0), 0u) << rows;
    EXPECT_NE(rows.find("\ninflection\t" + scanKeVText(result.inflection.energyEv) + "\t"),
              std::string::npos);
    EXPECT_NE(rows.find("\nremote\t"), std::string::npos);
    // At most five decimals of keV: 0.01 eV.
    const std::string keV = scanKeVText(result.peak.energyEv);
    EXPECT_LE(keV.size() - keV.find('.') - 1, 5u) << keV;
}

// --reference-scan: the foil's own shift (its inflection to the table) applied to the scan,
// and named in the output.
TEST(ScanCalc, ReferenceScanCalibrates) {
    const std::string file = fixture("se-znse.xdi"), foil = fixture("se-elemental.xdi");
    const test::CalcRun r = test::run(
        {"--data", ZARVEL_DATA_DIR, "--scan", file, "--reference-scan", foil, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    ScanOptions plain;
    plain.uncertainties = false;
    const double shift = calibrationShift(analyseScan(readScanFile(foil), *se, plain));
    ScanOptions o;
    o.edgeShiftEv = shift;
    EXPECT_EQ(r.out, writeScanJson(analyseScan(readScanFile(file), *se, o),
                                   readDataSource(ZARVEL_DATA_DIR)));
    EXPECT_NE(r.out.find("\"energy_shift_eV\": " + jsonNumber(shift)), std::string::npos);
    const test::CalcRun both = test::run(
        {"--data", ZARVEL_DATA_DIR, "--scan", file, "--reference-scan", foil, "--edge-shift", "1"});
    EXPECT_NE(both.status, 0);
    EXPECT_NE(both.err.find("--edge-shift and --reference-scan both calibrate"), std::string::npos);
}

// --plot writes the core's picture beside the output; a name that is no .svg is refused.
TEST(ScanCalc, PlotWritesTheSvg) {
    const test::TempDir dir;
    const std::string file = fixture("se-znse.xdi"), svg = (dir.path() / "se.svg").string();
    const test::CalcRun r = test::run({"--data", ZARVEL_DATA_DIR, "--scan", file, "--plot", svg});
    ASSERT_EQ(r.status, 0) << r.err;
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    std::ifstream in(svg, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, scanPlotSvg(analyseScan(readScanFile(file), *se)));
    const test::CalcRun png =
        test::run({"--data", ZARVEL_DATA_DIR, "--scan", file, "--plot", "se.png"});
    EXPECT_NE(png.status, 0);
    EXPECT_NE(png.err.find("--plot writes an SVG picture"), std::string::npos) << png.err;
}

// --help's footer describes the scan's outputs.
TEST(ScanCalc, HelpDescribesTheScanOutputs) {
    const test::CalcRun r = test::run({"--help"});
    EXPECT_NE(r.out.find("Output of --scan (tsv):"), std::string::npos);
    EXPECT_NE(r.out.find("150 eV above the\nscan's own inflection"), std::string::npos) << r.out;
}

// A scan's energy in keV as given: the shortest eV text with the point moved.
struct KeVRow {
    const char* name;
    double ev;
    const char* text;
};

void PrintTo(const KeVRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanKeV : public ::testing::TestWithParam<KeVRow> {};

TEST_P(ScanKeV, IsTheEnergyAsGiven) {
    EXPECT_EQ(scanKeVText(GetParam().ev), GetParam().text);
    EXPECT_EQ(scanKeV(GetParam().ev), std::stod(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rows, ScanKeV,
                         ::testing::Values(KeVRow{"Hundredths", 12658.05, "12.65805"},
                                           KeVRow{"Whole", 12658, "12.658"},
                                           KeVRow{"AsGiven", 12658.123, "12.658123"},
                                           KeVRow{"Round", 13000, "13"},
                                           KeVRow{"BelowOneKeV", 999.5, "0.9995"},
                                           KeVRow{"Rounded", 12658.049999999999, "12.65805"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
