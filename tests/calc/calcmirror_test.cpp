// Tests of zarvel-calc's mirror modes: --monochromator's figures as the core computes them,
// --mirror and --multilayer over energies and angles, the bytes for any threads, the crystal
// bandwidth of --broaden, and the one-line errors.
#include "calc/calcmirror.h"

#include <gtest/gtest.h>

#include <sstream>

#include "calc/runcalc.h"
#include "common/namedrow.h"
#include "optics/mirrortext.h"

namespace zarvel {
namespace {

using test::run;

// Each command line in this file goes through here, so the runs read the same data folder as
// dataElements().
std::vector<std::string> withData(std::vector<std::string> args) {
    return test::withDataFolder(std::move(args), ZARVEL_DATA_DIR);
}

using test::tsvRows;

// Built at the first call and then shared by the tests, so the element tables need not be loaded
// for each of them. Callers get a reference and must not outlive the program's statics with it.
ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

// Si 111 at 10 keV: a FWHM near 28.6 µrad and ΔE/E near 1.4e-4 (xraydb's darwin_width:
// 28.59 µrad, 1.418e-4, without a Debye–Waller factor; room temperature's B narrows it by
// 0.3 %), the core's numbers to the last digit.
TEST(CalcMonochromator, Si111At10keV) {
    // Seventeen significant digits bring each double back unchanged from its text, without which
    // the EXPECT_DOUBLE_EQ checks below could not hold. The temperature is given so that the
    // direct call can use the same 295.
    const auto r = run(withData({"--monochromator", "Si111", "--energy", "10", "--precision", "17",
                                 "--temperature", "295"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto v = tsvRows(r.out);
    ASSERT_EQ(v.size(), 1u);
    // Within 3 % of the reference, about 0.86 µrad to each side, which leaves room for the
    // narrowing by temperature.
    EXPECT_NEAR(v[0][3], 28.59, 0.03 * 28.59);
    // The relative width is the angular width divided by the tangent of the Bragg angle: at about
    // 11.4 degrees, 28.59e-6 / 0.2017 gives 1.418e-4.
    EXPECT_NEAR(v[0][5], 1.418e-4, 0.03 * 1.418e-4);
    const ReflectionName n = parseReflection("Si111");
    // The command was given no --polarization, so comparing it with Polarization::S also holds its
    // default to s.
    const CrystalValues c = MonochromatorCrystal(*n.crystal, n.h, n.k, n.l, dataElements())
                                .at(10, Polarization::S, 295);
    EXPECT_DOUBLE_EQ(v[0][2], c.braggDeg);
    EXPECT_DOUBLE_EQ(v[0][3], c.darwinWidthUrad);
    EXPECT_DOUBLE_EQ(v[0][4], c.energyWidthEv);
    EXPECT_DOUBLE_EQ(v[0][6], c.peakReflectivity);
    EXPECT_DOUBLE_EQ(v[0][7], c.integratedUrad);
    const auto json =
        run(withData({"--monochromator", "Si111", "--energy", "10", "--format", "json"}));
    EXPECT_NE(json.out.find("\"reflection\": \"Si 111\""), std::string::npos);
    // Only the leading digits are checked, as this run has neither the precision nor the
    // temperature of the first.
    EXPECT_NE(json.out.find("\"darwin_width_urad\": 28."), std::string::npos) << json.out;
}

// A mirror over energies and over angles gives the core's values; the rows' bytes do not
// depend on the threads.
TEST(CalcMirror, OverEnergiesAndAnglesAsTheCore) {
    const auto e = run(withData({"--mirror", "Pt:30nm,Cr:5nm,SiO2", "--angle", "4", "--roughness",
                                 "3", "--energy-range", "5:30:0.5", "--precision", "17"}));
    ASSERT_EQ(e.status, 0) << e.err;
    const auto v = tsvRows(e.out);
    // (30 - 5) / 0.5 steps and both end points: 51 rows.
    ASSERT_EQ(v.size(), 51u);
    MirrorReflectivity m(parseMirror("Pt:30nm,Cr:5nm,SiO2", 3), dataElements());
    // The energies are read back from the printed rows, so both sides use the same doubles. out
    // gets its full size here because overEnergy fills it in place.
    std::vector<double> kev, out(v.size());
    for (const auto& row : v) kev.push_back(row[0]);
    // The layers, the angle 4 and the roughness 3 repeat the command line above; S is its default.
    m.overEnergy(kev, 4, Polarization::S, out);
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_DOUBLE_EQ(v[i][3], out[i]) << kev[i];

    // The multilayer uses p, so the option is exercised too; the mirror above leaves it out.
    const std::vector<std::string> ml{
        "--multilayer", "W:B4C@2.52:2.5:0.5:50", "--energy", "10", "--angle-range",
        "0:40:0.01",    "--polarization",        "p"};
    auto one = withData(ml), many = withData(ml);
    one.insert(one.end(), {"--threads", "1"});
    many.insert(many.end(), {"--threads", "4"});
    const auto a = run(one), b = run(many);
    ASSERT_EQ(a.status, 0) << a.err;
    // Compared as text, so the order of the rows and each printed digit must be the same with one
    // thread and with four.
    EXPECT_EQ(a.out, b.out);
    const auto w = tsvRows(a.out);
    // 40 / 0.01 steps and both end points: 4001 rows.
    ASSERT_EQ(w.size(), 4001u);
    // At a grazing angle of 0 everything is reflected, and the value has to be exactly 1, not
    // something close to it.
    EXPECT_EQ(w[0][3], 1);
    EXPECT_DOUBLE_EQ(w.back()[2], 40);
}

// --broaden --bandwidth Si111 takes the computed double-crystal bandwidth at each energy:
// beside the fixed 1.3e-4 it changes the broadened values near an edge, and JSON names it.
TEST(CalcMirror, BroadenByACrystalsBandwidth) {
    // One energy just below Fe's K edge at 7.112 keV, one at it and one above. There the values
    // change quickly, so a small change of bandwidth shows in the output.
    const std::vector<std::string> base{"--broaden", "--energy", "7.105,7.112,7.12", "Fe"};
    auto si = withData(base), fixed = withData(base);
    si.insert(si.end(), {"--bandwidth", "Si111"});
    const auto a = run(si), b = run(fixed);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.out, b.out);
    // Appended after the first run, which therefore printed the default format; from here on si
    // asks for JSON.
    si.insert(si.end(), {"--format", "json"});
    EXPECT_NE(run(si).out.find("bandwidth Si111 (computed)"), std::string::npos);
}

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

// gtest keeps suites apart by name, so this name has to differ from those of the other error
// suites if they are linked into one program.
class CalcMirrorErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CalcMirrorErrors, AreOneLine) {
    const auto r = run(withData(GetParam().args));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("zarvel-calc: ") + GetParam().message + "\n");
    EXPECT_EQ(r.out, "");
}

// In the diamond structure a reflection with even indices needs h + k + l divisible by 4, so 222
// (6) and 200 (2) are forbidden. At 1.5 keV the wavelength is about 8.27 Å, beyond 2d = 6.271 Å,
// and 12.3984 / 6.271 gives the limit of 1.977 keV. One such energy refuses the whole list, though
// 10 keV would work.
INSTANTIATE_TEST_SUITE_P(
    Options, CalcMirrorErrors,
    ::testing::Values(
        ErrorCase{"Forbidden",
                  {"--monochromator", "Si222", "--energy", "10"},
                  "--monochromator: Si 222 is a forbidden reflection of Si's structure"},
        ErrorCase{"NoBraggCondition",
                  {"--monochromator", "Si111", "--energy", "10,1.5"},
                  "--monochromator: no Bragg condition for Si 111 at 1.5 keV: it reflects from "
                  "1.977 keV (\xCE\xBB < 2d = 6.271 \xC3\x85)"},
        ErrorCase{"UnknownCrystal",
                  {"--monochromator", "Qz111", "--energy", "10"},
                  "--monochromator: unknown crystal 'Qz' (Si, Ge or diamond, with a reflection: "
                  "Si111, Ge220, diamond111)"},
        ErrorCase{"NoAngle",
                  {"--mirror", "Rh", "--energy", "10"},
                  "--mirror needs --angle MRAD (over energies) or --angle-range FROM:TO:STEP"},
        ErrorCase{"AngleRangeWithTwoEnergies",
                  {"--mirror", "Rh", "--energy", "10,12", "--angle-range", "1:5:1"},
                  "--angle-range takes one --energy or --wavelength (2 given)"},
        ErrorCase{"CoatingWithoutThickness",
                  {"--mirror", "Pt,Si", "--angle", "3", "--energy", "10"},
                  "--mirror: layer 1 (Pt): a coating needs its thickness (Pt:30nm); only the "
                  "last, the substrate, has none"},
        ErrorCase{"GammaOutOfRange",
                  {"--multilayer", "W:C@2.2:2.5:1.5:50", "--angle", "25", "--energy", "10"},
                  "--multilayer: the ratio \xCE\x93 of a multilayer must lie between 0 and 1 "
                  "(d_A / d)"},
        ErrorCase{"BadPolarization",
                  {"--mirror", "Rh", "--angle", "3", "--energy", "10", "--polarization", "c"},
                  "--polarization: unknown polarization 'c' (s, p or unpolarized)"},
        ErrorCase{"ForbiddenBandwidth",
                  {"--broaden", "--bandwidth", "Si200", "--energy", "7.1", "Fe"},
                  "--bandwidth: Si 200 is a forbidden reflection of Si's structure"},
        ErrorCase{"RoughnessWithoutMirror",
                  {"--material", "Si", "--energy", "8", "--roughness", "2"},
                  "--roughness needs --mirror"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
