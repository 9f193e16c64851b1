// Tests of the materials: the built-in table, names and formulae, gases, thicknesses and
// layers, and their one-line errors.
#include "optics/material.h"

#include <gtest/gtest.h>
#include <xraylib.h>

#include <cmath>

#include "common/namedrow.h"
#include "element/datafileerror.h"
#include "optics/layers.h"

namespace zarvel {
namespace {

// Every material the beam's path needs is in the table, with a density and its origin, and
// resolves by its name.
TEST(MaterialTable, HoldsTheMaterialsOfABeamPath) {
    // The names are written out here, not read from the table, so a row that is dropped or renamed
    // there fails this test.
    for (const char* name : {"water",
                             "air",
                             "helium",
                             "nitrogen",
                             "argon",
                             "krypton",
                             "xenon",
                             "kapton",
                             "mylar",
                             "polycarbonate",
                             "polyimide",
                             "beryllium",
                             "diamond",
                             "graphite",
                             "aluminium",
                             "silicon",
                             "silicon nitride",
                             "fused silica",
                             "quartz",
                             "sapphire",
                             "titanium",
                             "chromium",
                             "nickel",
                             "copper",
                             "zinc",
                             "germanium",
                             "molybdenum",
                             "rhodium",
                             "palladium",
                             "silver",
                             "tantalum",
                             "tungsten",
                             "platinum",
                             "gold",
                             "lead",
                             "cadmium telluride",
                             "CdZnTe",
                             "gallium arsenide",
                             "yag",
                             "luag",
                             "cesium iodide",
                             "sodium iodide",
                             "gos"}) {
        SCOPED_TRACE(name);
        // The request's fields are the text, the density in g/cm³, the pressure in bar and the
        // temperature in K; an empty one counts as not given, so here the density must come from
        // the table.
        const Material m = resolveMaterial({name, {}, {}, {}});
        EXPECT_GT(m.density, 0);
        EXPECT_FALSE(m.densitySource.empty());
    }
}

// The table's NIST densities are xraylib's (the generator's source), to the 6 digits written.
TEST(MaterialTable, NistDensitiesAreXraylibs) {
    struct Case {
        const char* name;
        const char* nist;
    };
    for (const Case& c :
         {Case{"kapton", "Kapton Polyimide Film"}, Case{"water", "Water, Liquid"},
          Case{"cesium iodide", "Cesium Iodide"}, Case{"gos", "Gadolinium Oxysulfide"}}) {
        // xraylib allocates this entry and the caller has to free it. The assertion ends the test
        // on a null result, before the density is read through the pointer.
        compoundDataNIST* d = GetCompoundDataNISTByName(c.nist, nullptr);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(resolveMaterial({c.name, {}, {}, {}}).density, d->density, 1e-6 * d->density)
            << c.name;
        FreeCompoundDataNIST(d);
    }
    // 29 is copper's atomic number. The tolerance here is absolute, in g/cm³, while the one in the
    // loop is relative.
    EXPECT_NEAR(resolveMaterial({"Cu", {}, {}, {}}).density, ElementDensity(29, nullptr), 1e-6);
}

TEST(MaterialTable, RefusesAMalformedRow) {
    const std::string head =
        "source\tx\nname\taliases\tformula\tstate\tdensity_g_cm3\tdensity_source\n";
    // Each of the first three rows has one wrong field: an unknown element, a negative density, an
    // unknown state. The fourth text has its header lines but no row, which is refused as well.
    EXPECT_THROW(MaterialTable::read(head + "a\t\tXx2\tsolid\t1\ts\n", "M.TSV"), DataFileError);
    EXPECT_THROW(MaterialTable::read(head + "a\t\tSi\tsolid\t-1\ts\n", "M.TSV"), DataFileError);
    EXPECT_THROW(MaterialTable::read(head + "a\t\tSi\tplasma\t1\ts\n", "M.TSV"), DataFileError);
    EXPECT_THROW(MaterialTable::read(head, "M.TSV"), DataFileError);
    // The aliases are split at commas. The parentheses around the expected vector are needed
    // because the preprocessor would otherwise take the comma within its braces as one between
    // macro arguments.
    EXPECT_EQ(MaterialTable::read(head + "a\tb,c\tSi\tsolid\t2\ts\n", "M.TSV").entries()[0].aliases,
              (std::vector<std::string>{"b", "c"}));
}

struct NameCase {
    const char* name;
    const char* text;
    const char* resolved;  ///< the material's name
    double density;        ///< g/cm³
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, Resolve) {
    const NameCase& c = GetParam();
    const Material m = resolveMaterial({c.text, {}, {}, {}});
    EXPECT_EQ(m.name, c.resolved);
    EXPECT_NEAR(m.density, c.density, 1e-9 * c.density);
}

// A formula that is also an alias takes the table's name and density, so "SiO2" needs no density
// and becomes fused silica, not quartz. "sio2" could not be read as a formula, as symbols start
// with a capital; it resolves only because the table's names ignore case.
INSTANTIATE_TEST_SUITE_P(
    Table, Names,
    ::testing::Values(NameCase{"CaseInsensitive", "KAPTON", "kapton", 1.42},
                      NameCase{"Alias", "Kapton tape", "kapton", 1.42},
                      NameCase{"SymbolAlias", "Si", "silicon", 2.33},
                      NameCase{"FormulaAlias", "SiO2", "fused silica", 2.2},
                      NameCase{"LowerCaseFormulaAlias", "sio2", "fused silica", 2.2},
                      NameCase{"TwoWords", "Fused Silica", "fused silica", 2.2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Materials, AFormulaTakesTheGivenDensity) {
    const Material m = resolveMaterial({"CuSO4.5H2O", 2.286, {}, {}});
    EXPECT_EQ(m.name, "CuSO4.5H2O");
    EXPECT_EQ(m.densitySource, "given");
    // The part after the dot counts five waters: about 159.61 for CuSO4 and 5 · 18.015 for the
    // water make 249.685 g/mol.
    EXPECT_NEAR(m.molarMass, 249.685, 0.01);  // CuSO4·5H2O, IUPAC weights
    // "NI" is a formula (N and I), though "Ni" names nickel.
    EXPECT_EQ(resolveMaterial({"NI", 3, {}, {}}).formula.elements.size(), 2u);
    // A density given overrides the table's.
    EXPECT_EQ(resolveMaterial({"Si", 2.0, {}, {}}).density, 2.0);
}

// An ideal gas: the density in proportion to the pressure and inversely to the temperature;
// a formula with a pressure is a gas of its own molar mass.
TEST(Materials, GasesScaleAsIdealGases) {
    // With no pressure or temperature given, the gas is taken at 1.01325 bar and 293.15 K. The
    // next two requests double one of these each: 2.0265 bar gives twice the density, 586.3 K half
    // of it.
    const double n2 = resolveMaterial({"N2", {}, {}, {}}).density;
    EXPECT_NEAR(resolveMaterial({"nitrogen", {}, 2.0265, {}}).density, 2 * n2, 1e-12 * n2);
    EXPECT_NEAR(resolveMaterial({"N2", {}, {}, 586.3}).density, n2 / 2, 1e-12 * n2);
    // N2 at 1 atm and 20 °C: p·M/(R·T) = 101325 · 28.0134 / (8.314462618 · 293.15) g/m³.
    EXPECT_NEAR(n2, 1.1645506e-3, 1e-6 * n2);
    const Material ne = resolveMaterial({"Ne", {}, 1.01325, 293.15});
    EXPECT_EQ(ne.state, MaterialState::Gas);
    // The formula gives g/m³, about 838.9 for neon, and the factor 1e-6 turns this into 8.389e-4
    // g/cm³.
    EXPECT_NEAR(ne.density, 101325 * 20.1797 / (8.314462618 * 293.15) * 1e-6, 1e-9);
}

struct ErrorCase {
    const char* name;
    MaterialRequest request;
    const char* message;
};

class MaterialErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MaterialErrors, AreOneLine) {
    const ErrorCase& c = GetParam();
    try {
        resolveMaterial(c.request);
        // Reached only when the request was accepted. FAIL() records the failure and returns; it
        // does not throw, so the handler below does not see it.
        FAIL() << "no error";
    } catch (const OpticsError& e) {
        // The conversion to std::string makes this a comparison of texts; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// A text may be a name or a formula, so the first message says why it is neither. For a name of
// the table the state decides whether a pressure is allowed: copper is refused, though a bare
// formula with a pressure counts as a gas. The values out of range lie just past a limit, 31 above
// 30 g/cm³ and 0.5 below 1 K.
INSTANTIATE_TEST_SUITE_P(
    Requests, MaterialErrors,
    ::testing::Values(
        ErrorCase{"UnknownNameListsCloseOnes",
                  {"kaptn", {}, {}, {}},
                  "unknown material 'kaptn': no name of the table (close: kapton), and not a "
                  "formula (at position 1: element symbols start with a capital letter: 'ka')"},
        ErrorCase{"FormulaWithoutDensity",
                  {"Fe2O3", {}, {}, {}},
                  "the formula 'Fe2O3' needs a density (g/cm\xC2\xB3), or a pressure for a gas"},
        ErrorCase{"PressureOfASolid",
                  {"copper", {}, 2.0, {}},
                  "copper is a solid: a pressure and a temperature are for gases"},
        ErrorCase{"DensityAndPressure",
                  {"air", 0.001, 2.0, {}},
                  "give a gas's density or its pressure and temperature, not both"},
        ErrorCase{"DensityOutOfRange",
                  {"Si", 31.0, {}, {}},
                  "the density must be from 1e-6 to 30 g/cm\xC2\xB3"},
        ErrorCase{"TemperatureOutOfRange",
                  {"air", {}, {}, 0.5},
                  "the temperature must be from 1 to 10000 K"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ThicknessCase {
    const char* name;
    const char* text;
    double mm;
};

class Thicknesses : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(Thicknesses, ReadInMillimetres) {
    // Equality to a few units in the last place, since the conversion to millimetres may round: 50
    // µm is 50 / 1000 = 0.05 mm.
    EXPECT_DOUBLE_EQ(parseThickness(GetParam().text), GetParam().mm);
}

// Unicode has two look-alike characters for micro, the micro sign (C2 B5) and the Greek letter mu
// (CE BC); both must be read, as typed or pasted text may hold either. In "1e3um" the exponent
// belongs to the number: 1000 µm, or 1 mm. Zero is a valid thickness.
INSTANTIATE_TEST_SUITE_P(Units, Thicknesses,
                         ::testing::Values(ThicknessCase{"Nanometres", "10nm", 1e-5},
                                           ThicknessCase{"Micrometres", "50um", 0.05},
                                           ThicknessCase{"MicroSign", "50 \xC2\xB5m", 0.05},
                                           ThicknessCase{"GreekMu", "50\xCE\xBCm", 0.05},
                                           ThicknessCase{"Millimetres", "0.3mm", 0.3},
                                           ThicknessCase{"Centimetres", "30 cm", 300},
                                           ThicknessCase{"Exponent", "1e3um", 1},
                                           ThicknessCase{"Zero", "0mm", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The unit follows the size, not the shortest text: 300 mm stays in millimetres although it is 30
// cm, while 1500 mm becomes 150 cm. Zero fits no unit better than another and is printed in
// millimetres.
TEST(Thicknesses, PrintInTheirBestUnit) {
    EXPECT_EQ(thicknessText(0.05), "50 \xC2\xB5m");
    EXPECT_EQ(thicknessText(300), "300 mm");
    EXPECT_EQ(thicknessText(1e-5), "10 nm");
    EXPECT_EQ(thicknessText(1500), "150 cm");
    EXPECT_EQ(thicknessText(0), "0 mm");
}

TEST(Layers, ErrorsNameTheLayerAndTheBadPart) {
    // Returns the error's text, or "no error" when the layers are accepted, so that a wrongly
    // accepted text shows up as a plain difference of strings.
    auto message = [](const char* text) {
        try {
            parseLayers(text);
        } catch (const OpticsError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The message counts layers from 1 and quotes the faulty one whole; the valid Kapton layer
    // before it is not mentioned.
    EXPECT_EQ(message("Kapton:50um,air:300xm"),
              "layer 2 ('air:300xm'): unknown unit 'xm' of the thickness '300xm' (nm, um, mm, cm)");
    EXPECT_EQ(message("Kapton:50"),
              "layer 1 ('Kapton:50'): the thickness '50' needs a unit (nm, um, mm, cm)");
    EXPECT_EQ(message("Kapton"), "layer 1 ('Kapton'): expected MATERIAL:THICKNESS (Kapton:50um)");
    // The sign is read as part of the number, so the range is what refuses it, not the syntax.
    EXPECT_EQ(message("Si:-1mm"),
              "layer 1 ('Si:-1mm'): the thickness '-1mm' must be from 0 to 100 m");
    // The 24 characters reach just past the layer's prefix, to the first letter of the material's
    // own message, whose full text the cases of MaterialErrors check.
    EXPECT_EQ(message("Be:1mm,Fe2O3:1mm").substr(0, 24), "layer 2 ('Fe2O3:1mm'): t");
    // The blank after the comma must not become part of the second layer's name.
    const auto layers = parseLayers("Kapton:50um, air:300mm");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1].material.name, "air");
    EXPECT_DOUBLE_EQ(layers[1].thicknessMm, 300);
}

}  // namespace
}  // namespace zarvel
