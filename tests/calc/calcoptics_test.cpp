// Tests of zarvel-calc's beam-path modes: --material and --stack with --detector and
// --harmonics, their formats, threads and one-line errors.
#include "calc/calcoptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "calc/runcalc.h"
#include "common/namedrow.h"
#include "optics/stack.h"

namespace zarvel {
namespace {

using test::run;

// Adds the data folder to a command line. The argument is taken by value, so a shared base list
// stays unchanged and can be used again for the next run.
std::vector<std::string> withData(std::vector<std::string> args) {
    return test::withDataFolder(std::move(args), ZARVEL_DATA_DIR);
}

using test::tsvRows;

// The example of the README: fused silica at 2.2 g/cm³ and 10 keV (δ 4.6e-6, β 3.9e-8 to
// 4.0e-8 between the references, a photo-absorption length of 246 µm).
TEST(CalcMaterial, FusedSilicaAt10keV) {
    const auto r = run(withData({"--material", "SiO2", "--density", "2.2", "--energy", "10"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The header is checked first, since the numbers below are picked by column position.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "energy_keV\twavelength_A\tdelta\tbeta\tcritical_angle_mrad\t"
              "attenuation_length_photo_um\tattenuation_length_total_um\tmu_rho_cm2_g\t"
              "mu_rho_photo_cm2_g");
    // at(0) throws when there is no row, which fails the test instead of reading past the end.
    const auto v = tsvRows(r.out).at(0);
    EXPECT_NEAR(v[2], 4.60e-6, 0.02e-6);
    EXPECT_NEAR(v[3], 3.95e-8, 0.07e-8);
    // The critical angle is the square root of 2δ, in mrad: for 4.6e-6 about 3.03. The relative
    // tolerance of 1e-5 allows for δ and the angle each being printed with six digits.
    EXPECT_NEAR(v[4], 1000 * std::sqrt(2 * v[2]), 1e-5 * v[4]);
    EXPECT_NEAR(v[5], 246, 2);
    // The total includes scattering as well as photo-absorption, so its attenuation length must be
    // the shorter one.
    EXPECT_LT(v[6], v[5]);
    // μ/ρ = 10⁴ / (ρ · length in µm).
    EXPECT_NEAR(v[7], 1e4 / (2.2 * v[6]), 1e-5 * v[7]);
}

// The same numbers in TSV, CSV and JSON; JSON carries the material.
TEST(CalcMaterial, FormatsAgree) {
    const std::vector<std::string> base{"--material", "kapton",      "--energy",
                                        "8,12",       "--precision", "17"};
    // args is run as it stands for the TSV and then extended for the CSV, so the order of these
    // steps matters.
    auto args = withData(base);
    const auto tsv = run(args);
    args.insert(args.end(), {"--format", "csv"});
    const auto csv = run(args);
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::string asTsv = csv.out;
    // Undoes what sets the CSV apart from the TSV: CRLF line ends here, commas below. This works
    // because the header and the numbers contain no commas of their own.
    for (std::size_t p; (p = asTsv.find("\r\n")) != std::string::npos;) asTsv.replace(p, 2, "\n");
    for (char& c : asTsv)
        if (c == ',') c = '\t';
    EXPECT_EQ(asTsv, tsv.out);
    // --precision is left out here, yet the value must still match the TSV's 17 digits, so JSON
    // has to write the full double by default.
    const auto json =
        run(withData({"--material", "kapton", "--energy", "8,12", "--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"material\": {\"name\": \"kapton\", \"formula\": \"C22 H10 N2 O5\", "
                            "\"state\": \"solid\", \"density_g_cm3\": 1.42"),
              std::string::npos);
    const auto v = tsvRows(tsv.out);
    char delta[64];
    std::snprintf(delta, sizeof delta, "\"delta\": %.17g", v[1][2]);
    // jsonNumber writes the shortest text that reads back; %.17g reads back the same double.
    const std::size_t at = json.out.find("\"delta\": ", json.out.find("\"energy_keV\": 12"));
    ASSERT_NE(at, std::string::npos);
    // The key with its quotes, colon and space takes nine characters, so both substrings begin at
    // the number. Comparing the parsed doubles allows the two texts to differ in length.
    EXPECT_EQ(std::stod(json.out.substr(at + 9)), std::stod(std::string(delta).substr(9)));
}

// The stack: its transmission and the detector's absorbed fraction as the core computes
// them, the harmonics at 2E and 3E, and the same bytes for any number of threads.
TEST(CalcStack, TransmissionAbsorbedAndHarmonics) {
    const auto r = run(withData({"--stack", "Kapton:50um,air:300mm", "--detector", "Si:450um",
                                 "--energy", "6.5", "--harmonics", "--precision", "17"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "energy_keV\twavelength_A\ttransmission\tabsorbed\ttransmission_h2\tabsorbed_h2\t"
              "transmission_h3\tabsorbed_h3");
    // The core gets its own cache over the same folder, and the layers are parsed from the same
    // texts as on the command line.
    ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    StackOptics stack(parseLayers("Kapton:50um,air:300mm"), parseLayer("Si:450um"), cache);
    // The energy and its second and third harmonic: 6.5, 2 × 6.5 = 13 and 3 × 6.5 = 19.5 keV.
    const double kev[] = {6.5, 13, 19.5};
    double t[3], a[3];
    stack.compute(kev, t, a);
    const auto v = tsvRows(r.out).at(0);
    // Each harmonic takes two columns after energy and wavelength: h = 0 reads columns 2 and 3, h
    // = 1 reads 4 and 5, h = 2 reads 6 and 7.
    for (int h = 0; h < 3; ++h) {
        EXPECT_DOUBLE_EQ(v[2 + 2 * h], t[h]);
        EXPECT_DOUBLE_EQ(v[3 + 2 * h], a[h]);
    }
    // 50 µm of Kapton and 30 cm of air take about half of 6.5 keV.
    EXPECT_NEAR(v[2], 0.47, 0.02);
}

TEST(CalcStack, SameBytesForAnyThreads) {
    const std::vector<std::string> base{"--stack",  "Be:0.5mm,air:1m,Al:10um", "--detector",
                                        "CdTe:1mm", "--energy-range",          "5:60:0.01"};
    auto one = withData(base), many = withData(base);
    one.insert(one.end(), {"--threads", "1"});
    // Four threads are paired with JSON, so this run is compared with oneJson, not with one.
    many.insert(many.end(), {"--threads", "4", "--format", "json"});
    auto oneJson = one;
    oneJson.insert(oneJson.end(), {"--format", "json"});
    // a leaves the number of threads to the program. It is compared with a single thread in TSV,
    // and c with d compares one thread with four in JSON.
    const auto a = run(withData(base)), b = run(one), c = run(oneJson), d = run(many);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(c.out, d.out);
    // (60 - 5) / 0.01 steps and both end points: 5501 rows.
    EXPECT_EQ(tsvRows(a.out).size(), 5501u);
}

// A stack that absorbs all prints 0, never a subnormal or a negative.
TEST(CalcStack, AllAbsorbedPrintsZero) {
    const auto r = run(withData({"--stack", "Pb:10cm", "--detector", "Si:1mm", "--energy", "5"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // For doubles exp(-x) becomes subnormal past about x = 708 and 0 past about 745; 10 cm of lead
    // at 5 keV lies far beyond both. Comparing the whole text also rules out "-0" and a tiny
    // number in exponent form.
    EXPECT_EQ(r.out, "energy_keV\twavelength_A\ttransmission\tabsorbed\n5\t2.47968\t0\t0\n");
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// A suite of its own, apart from the mirror errors, so that a failing case names the mode it
// belongs to.
class CalcOpticsErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CalcOpticsErrors, AreOneLine) {
    const auto r = run(withData(GetParam().args));
    EXPECT_EQ(r.status, 2);
    // The full text is compared, including the option named at its start, which tells the user
    // which argument to correct.
    EXPECT_EQ(r.err, std::string("zarvel-calc: ") + GetParam().message + "\n");
    EXPECT_EQ(r.out, "");
}

// Layers are counted from 1, so the bad unit is in layer 2. For the harmonics of 300 keV the
// second, 600, is still within 800 keV and the third, 900, is not, so the message names 3. A hex
// escape takes in all hex digits that follow it, so text right after one must not begin with 0-9
// or a-f.
INSTANTIATE_TEST_SUITE_P(
    Options, CalcOpticsErrors,
    ::testing::Values(
        ErrorCase{"BadLayerUnit",
                  {"--stack", "Kapton:50um,air:30xm", "--energy", "8"},
                  "--stack: layer 2 ('air:30xm'): unknown unit 'xm' of the thickness '30xm' (nm, "
                  "um, mm, cm)"},
        ErrorCase{"UnknownDetector",
                  {"--stack", "Be:1mm", "--detector", "Sx:1mm", "--energy", "8"},
                  "--detector: unknown material 'Sx': no name of the table (close: Si), and not a "
                  "formula (at position 1: unknown element symbol 'Sx')"},
        ErrorCase{"FormulaWithoutDensity",
                  {"--material", "Fe2O3", "--energy", "8"},
                  "--material: the formula 'Fe2O3' needs a density (g/cm\xC2\xB3), or a pressure "
                  "for a gas"},
        ErrorCase{"EnergyBeyondTheTable",
                  {"--material", "Si", "--energy", "900"},
                  "materials take energies from 0.1 to 800 keV, not 900"},
        ErrorCase{"HarmonicBeyondTheTable",
                  {"--stack", "Si:1mm", "--energy", "300", "--harmonics"},
                  "--harmonics: the harmonic 3 of 300 keV: materials take energies from 0.1 to "
                  "800 keV, not 900"},
        ErrorCase{"LaueFormat",
                  {"--material", "Si", "--energy", "8", "--format", "laue"},
                  "unknown format 'laue' with --material (tsv, csv or json)"},
        ErrorCase{"PressureWithoutMaterial",
                  {"--stack", "Si:1mm", "--energy", "8", "--pressure", "2"},
                  "--pressure needs --material"},
        ErrorCase{"DetectorWithoutStack",
                  {"--material", "Si", "--energy", "8", "--detector", "Si:1mm"},
                  "--detector needs --stack"},
        ErrorCase{"BothModes",
                  {"--material", "Si", "--stack", "Si:1mm", "--energy", "8"},
                  "give either --material or --stack, not both"},
        ErrorCase{
            "NoPoints", {"--material", "Si"}, "give --energy or --wavelength points (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
