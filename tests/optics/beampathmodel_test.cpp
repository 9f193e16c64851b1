// Tests of the Beam path window's model: curves and values from what is typed, the faults it
// names, and its TSV.
#include "optics/beampathmodel.h"

#include <gtest/gtest.h>

#include "common/namedrow.h"
#include "optics/crystals.h"
#include "optics/mirrortext.h"

namespace zarvel {
namespace {

// Each test builds its own model over the folder ZARVEL_DATA_DIR, edits its rows, range texts and
// energy, calls update(), and only then reads curves, values and TSV. update() returns an empty
// string, or one line naming the fault. In the tests of curves and values, the expected numbers
// are computed beside the model with the core's own classes, so a change in the physics moves both
// sides together and only a disagreement fails.
BeamPathModel model() {
    return BeamPathModel(DataFiles::inFolder(ZARVEL_DATA_DIR));
}

// The rows it starts with give the stack's own numbers over the range and at the energy.
TEST(BeamPathModel, CurvesAndValuesAreTheStacks) {
    BeamPathModel m = model();
    m.setEnergy(6.5);
    ASSERT_EQ(m.update(), "");
    ASSERT_EQ(m.energies().size(), std::size_t(BeamPathModel::kCurvePoints));
    // The ends are compared exactly: the grid must hit the range itself, so a last point reached
    // by summed steps, such as 39.9999999, would fail.
    EXPECT_EQ(m.energies().front(), 2);
    EXPECT_EQ(m.energies().back(), 40);
    ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    // These layers and this detector repeat the rows a new model starts with; a change of those
    // rows has to be made here too.
    StackOptics stack(parseLayers("kapton:50um,air:300mm"), parseLayer("Si:450um"), cache);
    double t = 0, a = 0;
    const double e[] = {6.5};
    stack.compute(e, {&t, 1}, {&a, 1});
    ASSERT_EQ(m.values().size(), 4u);  // two layers, all layers, the detector
    // The escapes are the UTF-8 bytes of the micro sign. The "m" after them is no hex digit, so it
    // ends the escape instead of joining it.
    EXPECT_EQ(m.values()[0].what, "kapton 50 \xC2\xB5m");
    EXPECT_EQ(m.values()[2].what, "all layers");
    EXPECT_DOUBLE_EQ(m.values()[2].fraction, t);
    EXPECT_EQ(m.values()[3].what, "absorbed in silicon 450 \xC2\xB5m");
    EXPECT_DOUBLE_EQ(m.values()[3].fraction, a);
    // A layer's row holds its own fraction, not the running total, so the two multiply to the
    // value for all layers.
    EXPECT_DOUBLE_EQ(m.values()[0].fraction * m.values()[1].fraction, t);
    // Without a detector: no absorbed curve or value.
    m.detector().reset();
    ASSERT_EQ(m.update(), "");
    EXPECT_TRUE(m.absorbed().empty());
    EXPECT_EQ(m.values().size(), 3u);
    // An energy outside the materials' energies: curves, but no values.
    m.setEnergy(0.05);
    // 0.05 keV lies below the materials' limit of 0.1 keV, yet it is no fault: the curves depend
    // on the range, which is still valid.
    ASSERT_EQ(m.update(), "");
    EXPECT_TRUE(m.values().empty());
    EXPECT_FALSE(m.energies().empty());
}

// The range's ends are texts, as typed, so that a case can hold something that is not a number.
struct FaultCase {
    const char* name;
    std::vector<BeamRow> layers;
    std::optional<BeamRow> detector;
    const char* from;
    const char* to;
    const char* message;
};

class BeamPathFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BeamPathFaults, AreNamedAndClearTheCurves) {
    const FaultCase& c = GetParam();
    BeamPathModel m = model();
    m.layers() = c.layers;
    m.detector() = c.detector;
    m.fromText() = c.from;
    m.toText() = c.to;
    EXPECT_EQ(m.update(), c.message);
    EXPECT_TRUE(m.energies().empty());
    EXPECT_TRUE(m.values().empty());
    EXPECT_EQ(m.curvesTsv(), "");
}

// The last argument names the cases; GoogleTest wants these names unique and made of letters,
// digits and underscores. In the messages layers count from 1, so the bad second row is "layer 2".
INSTANTIATE_TEST_SUITE_P(
    Rows, BeamPathFaults,
    ::testing::Values(
        FaultCase{"Unit",
                  {{"Be", "1mm"}, {"air", "30 xm"}},
                  std::nullopt,
                  "2",
                  "40",
                  "layer 2: unknown unit 'xm' of the thickness '30 xm' (nm, um, mm, cm)"},
        FaultCase{"Detector",
                  {{"Be", "1mm"}},
                  BeamRow{"Fe2O3", "1mm"},
                  "2",
                  "40",
                  "detector: the formula 'Fe2O3' needs a density (g/cm\xC2\xB3), or a pressure "
                  "for a gas"},
        FaultCase{"RangeOutside",
                  {{"Be", "1mm"}},
                  std::nullopt,
                  "0.01",
                  "40",
                  "the range's start: materials take energies from 0.1 to 800 keV, not 0.01"},
        FaultCase{"RangeReversed",
                  {{"Be", "1mm"}},
                  std::nullopt,
                  "40",
                  "2",
                  "the range's end must lie above its start"},
        FaultCase{"RangeNotANumber",
                  {{"Be", "1mm"}},
                  std::nullopt,
                  "2",
                  "forty",
                  "the range's end must be an energy in keV: 'forty'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BeamPathModel, TsvOfTheCurvesAndTheValues) {
    BeamPathModel m = model();
    m.layers() = {{"Be", "0.5 mm"}};
    m.detector().reset();
    m.fromText() = "5";
    m.toText() = "10";
    m.setEnergy(8);
    ASSERT_EQ(m.update(), "");
    const std::string curves = m.curvesTsv();
    // The inner find gives the first line's end and the outer one, starting just after it, the
    // second's; the final + 1 keeps that newline in the compared text.
    EXPECT_EQ(curves.substr(0, curves.find('\n', curves.find('\n') + 1) + 1),
              "# layers: beryllium 500 \xC2\xB5m\nenergy_keV\ttransmission\n");
    // Two header lines and one line per point, each ended by a newline.
    EXPECT_EQ(std::count(curves.begin(), curves.end(), '\n'), BeamPathModel::kCurvePoints + 2);
    // 28 characters are 11 for the energy line, 14 for the column names and the first 3 of
    // "beryllium", which leaves the computed number out.
    EXPECT_EQ(m.valuesTsv().substr(0, 28), "# at 8 keV\nwhat\tfraction\nber");
}

// A monochromator and a mirror row: their curves are the core's, the flux through all is
// their product with the layers' transmission, the monochromator passes nothing below its
// Bragg limit, and the TSV gains their columns.
TEST(BeamPathModel, MonochromatorAndMirrorRows) {
    BeamPathModel m = model();
    // Si 111 reflects nothing below about 12.398 / (2 · 3.136) = 1.98 keV. A start at 1.5 puts
    // points on both sides of that limit; the default start of 2 would not.
    m.fromText() = "1.5";
    m.toText() = "30";
    m.mirror() = MirrorRow{"Rh", "3"};
    m.monochromator() = "Si111";
    m.setEnergy(10);
    ASSERT_EQ(m.update(), "");
    ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    std::vector<double> r(m.energies().size());
    MirrorReflectivity(parseMirror("Rh", 0), cache).overEnergy(m.energies(), 3, Polarization::S, r);
    const ReflectionName n = parseReflection("Si111");
    const MonochromatorCrystal c(*n.crystal, n.h, n.k, n.l, cache);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const double kev = m.energies()[i];
        EXPECT_DOUBLE_EQ(m.reflectivity()[i], r[i]);
        if (kev < c.minKev()) {
            EXPECT_EQ(m.monochromatorFraction()[i], 0) << kev;
        } else {
            const double peak = c.at(kev, Polarization::S, kRoomTemperatureK).peakReflectivity;
            // The beam meets two crystals, so the fraction is the peak reflectivity squared: a
            // peak of 0.9 would pass 0.81.
            EXPECT_NEAR(m.monochromatorFraction()[i], peak * peak, 1e-4) << kev;
        }
        EXPECT_DOUBLE_EQ(m.through()[i], m.transmission()[i] * m.monochromatorFraction()[i] * r[i]);
    }
    // Two layers, all layers, detector, monochromator, mirror and through all, in this order; the
    // indices below rely on it.
    ASSERT_EQ(m.values().size(), 7u);
    EXPECT_EQ(m.values()[4].what, "monochromator Si 111");
    EXPECT_EQ(m.values()[5].what, "mirror Rh");
    EXPECT_EQ(m.values()[6].what, "through all");
    // Index 3, the detector's absorbed fraction, is left out of the product, and the single layers
    // are already contained in index 2.
    EXPECT_DOUBLE_EQ(m.values()[6].fraction,
                     m.values()[2].fraction * m.values()[4].fraction * m.values()[5].fraction);
    const std::string tsv = m.curvesTsv();
    EXPECT_EQ(tsv.substr(0, tsv.find('\n')),
              "# layers: kapton 50 \xC2\xB5m, air 300 mm; detector silicon 450 \xC2\xB5m; "
              "monochromator Si 111 (two crystals); mirror Rh at 3 mrad");
    EXPECT_NE(tsv.find("energy_keV\ttransmission\tabsorbed\tmonochromator\tmirror\tthrough\n"),
              std::string::npos);
    // Their faults are one line that names the row.
    m.monochromator() = "Si222";
    EXPECT_EQ(m.update(), "monochromator: Si 222 is a forbidden reflection of Si's structure");
    // The update before this one had filled the curve, so a fault must also clear earlier results.
    EXPECT_TRUE(m.through().empty());
    // With the monochromator's bad row gone, the mirror's fault is the one reported.
    m.monochromator().reset();
    m.mirror() = MirrorRow{"Pt,Si", "3"};
    EXPECT_EQ(m.update(),
              "mirror: layer 1 (Pt): a coating needs its thickness (Pt:30nm); only the last, "
              "the substrate, has none");
    // The limit of 1570.8 mrad is π/2, a right angle.
    m.mirror() = MirrorRow{"Rh", "x"};
    EXPECT_EQ(m.update(), "mirror: the angle must be from 0 to 1570.8 mrad: 'x'");
    m.mirror().reset();
    ASSERT_EQ(m.update(), "");
    EXPECT_TRUE(m.through().empty());
    EXPECT_EQ(m.curvesTsv().find("through"), std::string::npos);
}

}  // namespace
}  // namespace zarvel
