// Tests of the Crystal dialog's model: a table of input texts with the error beside each
// field, the message and the result texts; recomputation as fields change.
#include "crystal/crystalmodel.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

using Field = CrystalModel::Field;
using Output = CrystalModel::Output;

ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

struct ModelCase {
    const char* name;
    // formula, Z, cell volume, density, thickness, wavelength
    std::array<const char*, CrystalModel::kFields> texts;
    Field errorField;       // the one field with an error, when errorText is set
    const char* errorText;  // a part of that error; null for none
    const char* message;    // a part of the message; null for none
    std::vector<std::pair<Output, const char*>> outputs;  // exact texts; "" for none
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }
};

class CrystalModelCase : public ::testing::TestWithParam<ModelCase> {};

TEST_P(CrystalModelCase, ErrorsMessageAndOutputs) {
    const ModelCase& c = GetParam();
    CrystalModel m(dataElements(), {"kissel-pratt", "", scatteringSource()});
    for (int f = 0; f < CrystalModel::kFields; ++f) m.setText(static_cast<Field>(f), c.texts[f]);
    for (int f = 0; f < CrystalModel::kFields; ++f) {
        const auto field = static_cast<Field>(f);
        EXPECT_EQ(m.text(field), c.texts[f]);
        if (c.errorText && field == c.errorField)
            EXPECT_NE(m.error(field).find(c.errorText), std::string::npos)
                << "field " << f << ": '" << m.error(field) << "'";
        else
            EXPECT_EQ(m.error(field), "") << "field " << f;
    }
    if (c.message)
        EXPECT_NE(m.message().find(c.message), std::string::npos) << m.message();
    else
        EXPECT_EQ(m.message(), "");
    const bool fine = !c.errorText && !c.message;
    EXPECT_EQ(m.result().has_value(), fine);
    EXPECT_EQ(m.output(Output::Shelxl).empty(), !fine);
    EXPECT_EQ(m.output(Output::Cif).empty(), !fine);
    for (const auto& [o, text] : c.outputs)
        EXPECT_EQ(m.output(o), text) << "output " << static_cast<int>(o);
}

// Rock salt at Cu Kα1 (1.5405 Å = 8.04831 keV here): see properties_test.cpp for the figures.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CrystalModelCase,
    ::testing::Values(
        ModelCase{"NothingTyped",
                  {"", "", "", "", "", ""},
                  Field::Formula,
                  nullptr,
                  "Enter a formula, the cell volume and Z, or a density and a wavelength.",
                  {{Output::MolarMass, ""}}},
        ModelCase{"OnlyWavelengthMissing",
                  {"NaCl", "4", "179.425", "", "", ""},
                  Field::Formula,
                  nullptr,
                  "Enter a wavelength.",
                  {}},
        ModelCase{"Cell",
                  {"NaCl", "4", "179.425", "", "", "1.5405"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::MolarMass, "58.44 g/mol"},
                   {Output::Density, "2.1635 g/cm\xC2\xB3"},
                   {Output::CellVolume, "179.4 \xC3\x85\xC2\xB3"},
                   {Output::F000NoDispersion, "112.00"},
                   {Output::F000, "114.06"},
                   {Output::Transmission, ""}}},
        // A decimal comma reads as a point, as in the main window's fields.
        ModelCase{"DecimalCommas",
                  {"NaCl", "4", "179,425", "", "0,2", "1,5405"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::Density, "2.1635 g/cm\xC2\xB3"}, {Output::F000, "114.06"}}},
        ModelCase{"DecimalCommaDensity",
                  {"NaCl", "", "", "2,1635", "", "1.5405"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::Density, "2.1635 g/cm\xC2\xB3"}}},
        ModelCase{"TwoCommasAreNoNumber",
                  {"NaCl", "4", "1,794,25", "", "", "1.5405"},
                  Field::CellVolume,
                  "a cell volume",
                  nullptr,
                  {}},
        ModelCase{"BlanksAroundTexts",
                  {" NaCl ", " 4", "179.425 ", "", "", " 1.5405 "},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::F000NoDispersion, "112.00"}}},
        ModelCase{"DensityWithoutZ",
                  {"SiO2", "", "", "2.65", "0.5", "0.71073"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::Density, "2.6500 g/cm\xC2\xB3"},
                   {Output::CellVolume, ""},
                   {Output::F000, ""},
                   {Output::F000NoDispersion, ""}}},
        ModelCase{
            "DensityWithZ",
            {"NaCl", "4", "", "2.1635", "", "1.5405"},
            Field::Formula,
            nullptr,
            nullptr,
            {{Output::CellVolume, "179.4 \xC3\x85\xC2\xB3"}, {Output::F000NoDispersion, "112.00"}}},
        ModelCase{"FormulaWithCharge",
                  {"Fe2+", "", "", "7.8", "", "1.5405"},
                  Field::Formula,
                  "position 4: a charge is not part of a formula",
                  nullptr,
                  {{Output::Mu, ""}}},
        ModelCase{"FormulaElementWithoutData",
                  {"EsCl3", "", "", "7.8", "", "1.5405"},
                  Field::Formula,
                  "no atomic weight for Es",
                  nullptr,
                  {}},
        ModelCase{"InvalidUtf8",
                  {"Fe\xFF\xFE", "", "", "7.8", "", "1.5405"},
                  Field::Formula,
                  "position 3: unexpected character",
                  nullptr,
                  {}},
        ModelCase{"ZNotWhole",
                  {"NaCl", "4.5", "179.4", "", "", "1.5405"},
                  Field::Z,
                  "whole number",
                  nullptr,
                  {}},
        ModelCase{"ZZero",
                  {"NaCl", "0", "179.4", "", "", "1.5405"},
                  Field::Z,
                  "whole number",
                  nullptr,
                  {}},
        ModelCase{"VolumeWithoutZ",
                  {"NaCl", "", "179.4", "", "", "1.5405"},
                  Field::Z,
                  "Z is needed with a cell volume",
                  nullptr,
                  {}},
        ModelCase{"VolumeNotANumber",
                  {"NaCl", "4", "17x", "", "", "1.5405"},
                  Field::CellVolume,
                  "cell volume",
                  nullptr,
                  {}},
        ModelCase{"VolumeAndDensity",
                  {"NaCl", "4", "179.4", "2.16", "", "1.5405"},
                  Field::Density,
                  "either the cell volume or the density",
                  nullptr,
                  {}},
        // Each number in the range zarvel-calc takes, which keeps every result finite.
        ModelCase{"DensityNegative",
                  {"NaCl", "", "", "-2", "", "1.5405"},
                  Field::Density,
                  "a density in g/cm\xC2\xB3, from 1e-6 to 30",
                  nullptr,
                  {}},
        ModelCase{"DensityTiny",
                  {"NaCl", "4", "", "1e-320", "", "1.5405"},
                  Field::Density,
                  "from 1e-6 to 30",
                  nullptr,
                  {{Output::CellVolume, ""}}},
        ModelCase{"DensityHuge",
                  {"NaCl", "", "", "1e308", "0", "1.5405"},
                  Field::Density,
                  "from 1e-6 to 30",
                  nullptr,
                  {{Output::Transmission, ""}}},
        ModelCase{"VolumeHuge",
                  {"NaCl", "4", "1e300", "", "", "1.5405"},
                  Field::CellVolume,
                  "a cell volume in \xC3\x85\xC2\xB3, from 1 to 1e7",
                  nullptr,
                  {}},
        ModelCase{"ZAboveSHELXLsIntegers",
                  {"NaCl", "32768", "179.4", "", "", "1.5405"},
                  Field::Z,
                  "from 1 to 32767",
                  nullptr,
                  {}},
        ModelCase{"ThicknessTooLarge",
                  {"NaCl", "", "", "2.16", "1001", "1.5405"},
                  Field::Thickness,
                  "a thickness in mm, from 0 to 1000",
                  nullptr,
                  {}},
        // No thickness transmits everything, as zarvel-calc --thickness-mm 0 says.
        ModelCase{"ThicknessZero",
                  {"NaCl", "", "", "2.16", "0", "1.5405"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::Transmission, "1.0000"}}},
        ModelCase{"LimitsThemselves",
                  {"U", "32767", "1", "", "1000", "1.5405"},
                  Field::Formula,
                  nullptr,
                  nullptr,
                  {{Output::Transmission, "0.0000"}}},
        ModelCase{"WavelengthInfinite",
                  {"NaCl", "", "", "2.16", "", "inf"},
                  Field::Wavelength,
                  "wavelength",
                  nullptr,
                  {}},
        // 300 Å is 0.041 keV, below xraylib's scattering tables.
        ModelCase{"WavelengthOutsideTables",
                  {"NaCl", "", "", "2.16", "", "300"},
                  Field::Wavelength,
                  "no scattering cross sections",
                  nullptr,
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrystalModel, RecomputesOnEveryChange) {
    CrystalModel m(dataElements(), {"kissel-pratt", "", scatteringSource()});
    m.setText(Field::Formula, "Cu");
    m.setText(Field::Density, "8.96");
    m.setText(Field::Thickness, "0.02");
    m.setText(Field::Wavelength, "0.774901");  // 16.000 keV
    EXPECT_EQ(m.output(Output::Transmission), "0.3281");
    m.setText(Field::Wavelength, "1.5405");
    const std::string atCuKa = m.output(Output::Mu);
    EXPECT_NE(atCuKa, "");
    m.setText(Field::Formula, "Cu(");
    EXPECT_NE(m.error(Field::Formula), "");
    EXPECT_EQ(m.output(Output::Mu), "");
    m.setText(Field::Formula, "Cu");
    EXPECT_EQ(m.error(Field::Formula), "");
    EXPECT_EQ(m.output(Output::Mu), atCuKa);
    EXPECT_NE(m.output(Output::Summary).find("Cu"), std::string::npos);
}

TEST(CrystalModel, MissingDataFilesGiveAMessage) {
    ElementCache nowhere(DataFiles::inFolder("/nonexistent-zarvel-data"));
    CrystalModel m(nowhere, {"none", "", scatteringSource()});
    m.setText(Field::Formula, "Fe");
    m.setText(Field::Density, "7.87");
    m.setText(Field::Wavelength, "1.5405");
    EXPECT_NE(m.message().find("ATOMDATA.ASC"), std::string::npos) << m.message();
    EXPECT_FALSE(m.result());
    m.setText(Field::Formula, "H2");  // H needs no data file
    EXPECT_EQ(m.message(), "");
    EXPECT_TRUE(m.result());
}

}  // namespace
}  // namespace zarvel
