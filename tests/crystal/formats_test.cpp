// Tests of the crystal texts: SHELXL and CIF of a hand-checked case, the CIF read back by
// gemmi's CIF parser, and the shape of the TSV, JSON and summary.
#include "crystal/formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/cifread.h"
#include "dispersion/constants.h"
#include "element/symbols.h"

namespace zarvel {
namespace {

constexpr double kCuKa = 8.04778;  // keV

// Urea, CO(NH2)2, Z = 2 in a cell of 145.06 Å³, at Cu Kα. Hand-checked:
//   f′, f″ of C, N, O: 0.0191 0.0096, 0.0331 0.0188, 0.0516 0.0335 (International Tables C,
//   Table 4.2.6.8: 0.0181 0.0091, 0.0311 0.0180, 0.0492 0.0322); H 0, 0.
//   μ totals (b): C 89.589, H 0.65604, N 172.49, O 303.05, scattering from the built-in
//   table of xraylib's values (xraylib's CSb_Total: 89.648, 0.65612, 172.72, 303.52).
//   M = 12.0107 + 4·1.00794 + 2·14.0067 + 15.9994 = 60.0553 g/mol
//   ρ = 2·60.0553 / (6.02214076e23 · 145.06e-24) = 1.3749 g/cm³
//   μ = 2·(89.589 + 4·0.65604 + 2·172.49 + 303.05) b / 145.06 Å³ = 1480.5e-8 Å² / 145.06 Å³
//     = 1.0206 mm⁻¹
//   F(000) = √((2·(6.0191 + 4 + 2·7.0331 + 8.0516))² + (2·(0.0096 + 2·0.0188 + 0.0335))²)
//          = √(64.274² + 0.161²) = 64.27; UNIT 2 8 4 2.
CrystalResult urea() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    CrystalInput in;
    in.formula = parseFormula("CO(NH2)2");
    in.kev = kCuKa;
    in.z = 2;
    in.cellVolume = 145.06;
    in.thicknessMm = 0.1;
    return computeCrystal(in, cache);
}

const DataSource kSource{"kissel-pratt", "", scatteringSource()};

std::string zarvelText() {
    return "Zarvel " + zarvelVersion();
}

TEST(CrystalFormats, ShelxlLinesOfUrea) {
    const std::string xrl = scatteringSource();
    EXPECT_EQ(shelxlText(urea(), kSource),
              "REM " + zarvelText() +
                  ", data set kissel-pratt, 1.5406 A (8.04778 keV)\n"
                  "REM These replace SFAC and UNIT of the .ins file (DISP after SFAC, before "
                  "UNIT)\n"
                  "REM DISP mu: total cross section, barns/atom; scattering from " +
                  xrl +
                  "\n"
                  "REM H: f' = f'' = 0, cross sections from " +
                  xrl +
                  "\n"
                  "SFAC C H N O\n"
                  "DISP $C 0.0191 0.0096 89.589\n"
                  "DISP $H 0.0000 0.0000 0.65604\n"
                  "DISP $N 0.0331 0.0188 172.49\n"
                  "DISP $O 0.0516 0.0335 303.05\n"
                  "UNIT 2 8 4 2\n");
}

TEST(CrystalFormats, ShelxlWithoutZHasNoUnit) {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    CrystalInput in;
    in.formula = parseFormula("CuSO4.5H2O");
    in.kev = kCuKa;
    in.density = 2.286;
    const std::string s = shelxlText(computeCrystal(in, cache), kSource);
    EXPECT_NE(s.find("\nSFAC H Cu O S\n"), std::string::npos) << s;
    EXPECT_NE(s.find("\nREM UNIT needs Z\n"), std::string::npos) << s;
    EXPECT_EQ(s.find("\nUNIT"), std::string::npos) << s;
}

// The file form opens a data block; the block to paste into a CIF has none. The dispersion
// source names the source of f' and f'' only, the form-factor source the data set's fits.
TEST(CrystalFormats, CifItemsOfUrea) {
    const std::string src = "'" + zarvelText() + ", data set kissel-pratt, 1.5406 A'";
    const std::string f0 = "'" + zarvelText() + ", data set kissel-pratt, neutral-atom f0 fit'";
    auto items = [](const std::string& cif) {
        std::istringstream lines(cif);
        std::vector<std::string> v;
        for (std::string line; std::getline(lines, line);)
            if (line[0] != '#') v.push_back(line);
        return v;
    };
    std::vector<std::string> expected = {
        "_chemical_formula_sum             'C H4 N2 O'",
        "_chemical_formula_weight          60.06",
        "_cell_volume                      145.06",
        "_cell_formula_units_Z             2",
        "_diffrn_radiation_wavelength      1.5406",
        "_exptl_crystal_density_diffrn     1.3749",
        "_exptl_absorpt_coefficient_mu     1.0206",
        "_exptl_crystal_F_000              64.27",
        "loop_",
        "_atom_type_symbol",
        "_atom_type_description",
        "_atom_type_number_in_cell",
        "_atom_type_scat_dispersion_real",
        "_atom_type_scat_dispersion_imag",
        "_atom_type_scat_dispersion_source",
        "_atom_type_scat_source",
        "C C 2 0.0191 0.0096 " + src + " " + f0,
        "H H 8 0.0000 0.0000 \"f' = f'' = 0, H is not in the data set kissel-pratt\" ?",
        "N N 4 0.0331 0.0188 " + src + " " + f0,
        "O O 2 0.0516 0.0335 " + src + " " + f0};
    EXPECT_EQ(items(cifText(urea(), kSource, CifForm::Paste)), expected);
    expected.insert(expected.begin(), "data_zarvel_crystal");
    EXPECT_EQ(items(cifText(urea(), kSource)), expected);
}

// The CIF read by a real parser gives back the computed values, to the printed digits.
TEST(CrystalFormats, CifReadBackByGemmi) {
    const CrystalResult r = urea();
    const test::CifRead read = test::readCif(
        cifText(r, kSource),
        {"_atom_type_symbol", "_atom_type_scat_dispersion_real", "_atom_type_scat_dispersion_imag",
         "_atom_type_scat_dispersion_source", "_atom_type_number_in_cell",
         "_atom_type_description"},
        {"_chemical_formula_sum", "_chemical_formula_weight", "_exptl_crystal_density_diffrn",
         "_exptl_absorpt_coefficient_mu", "_exptl_crystal_F_000", "_cell_volume",
         "_cell_formula_units_Z", "_diffrn_radiation_wavelength"});
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.blocks, 1u);
    auto number = [&read](const char* tag) { return read.values.at(tag).number; };
    EXPECT_EQ(read.values.at("_chemical_formula_sum").text, "C H4 N2 O");
    EXPECT_NEAR(number("_chemical_formula_weight"), r.molarMass, 0.005);
    EXPECT_NEAR(number("_exptl_crystal_density_diffrn"), r.density, 5e-5);
    EXPECT_NEAR(number("_exptl_absorpt_coefficient_mu"), r.mu, 5e-5);
    EXPECT_NEAR(number("_exptl_crystal_F_000"), *r.f000, 0.005);
    EXPECT_EQ(number("_cell_volume"), 145.06);
    EXPECT_EQ(number("_cell_formula_units_Z"), 2);
    EXPECT_NEAR(number("_diffrn_radiation_wavelength"), r.wavelength, 5e-5);
    ASSERT_EQ(read.rows.size(), r.atoms.size());
    for (std::size_t i = 0; i < r.atoms.size(); ++i) {
        const auto& row = read.rows[i];
        EXPECT_EQ(row[0].raw, std::string(elementSymbol(r.atoms[i].z)));
        EXPECT_NEAR(row[1].number, r.atoms[i].fp, 5e-5);
        EXPECT_NEAR(row[2].number, r.atoms[i].fpp, 5e-5);
        EXPECT_NE(row[3].text.find("kissel-pratt"), std::string::npos);
        EXPECT_EQ(row[4].number, r.atoms[i].count * 2);
        EXPECT_EQ(row[5].raw, row[0].raw);
    }
}

// A data set named by a user's folder may hold quotes; the CIF must still read back.
TEST(CrystalFormats, CifQuotesAnyDataSetName) {
    for (const std::string name : {"/home/o'brien/data", "my \"own\" set", "it's \"odd\""}) {
        const test::CifRead read = test::readCif(
            "data_x\n" + cifText(urea(), DataSource{name, "", scatteringSource()}, CifForm::Paste),
            {"_atom_type_symbol", "_atom_type_scat_dispersion_source"});
        ASSERT_EQ(read.error, "") << name;
        ASSERT_EQ(read.rows.size(), 4u) << name;
        EXPECT_NE(read.rows[0][1].text.find(name), std::string::npos) << name;
    }
}

// SHELXL and CIF 1.1 take ASCII only, and SHELXL reads 80 characters of a line: a long data
// set description beyond ASCII still gives lines SHELXL and a CIF reader take whole.
TEST(CrystalFormats, SourceBeyondAsciiFitsShelxlAndCif) {
    const DataSource src{"kissel-pratt",
                         "Kissel\xE2\x80\x93Pratt term, 0.1\xE2\x80\x93"
                         "100 keV, f\xE2\x80\xB2 "
                         "and f\xE2\x80\xB3 by the Cromer\xE2\x80\x93Liberman method",
                         scatteringSource()};
    const std::string shelxl = shelxlText(urea(), src);
    const std::string cif = cifText(urea(), src, CifForm::Paste);
    for (const std::string& text : {shelxl, cif}) {
        for (unsigned char c : text) ASSERT_LT(c, 0x80) << text;
        EXPECT_NE(text.find("(Kissel-Pratt term, 0.1-100 keV, f' and f\""), std::string::npos)
            << text;
    }
    std::istringstream lines(shelxl);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_NE(shelxl.find("\nDISP $C 0.0191 0.0096 89.589\n"), std::string::npos) << shelxl;
    const test::CifRead read =
        test::readCif("data_x\n" + cif, {"_atom_type_symbol", "_atom_type_scat_dispersion_source"});
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), 4u);
    // Each row names the set; its description stands once, in the comment before the loop.
    EXPECT_NE(read.rows[0][1].text.find("data set kissel-pratt, 1.5406 A"), std::string::npos);
}

TEST(CrystalFormats, DensityGivenIsNotFromDiffraction) {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    CrystalInput in;
    in.formula = parseFormula("SiO2");
    in.kev = kCuKa;
    in.density = 2.65;
    const std::string cif = cifText(computeCrystal(in, cache), kSource);
    EXPECT_NE(cif.find("_exptl_crystal_density_meas       2.6500\n"
                       "_exptl_crystal_density_method     ?\n"),
              std::string::npos)
        << cif;
    EXPECT_EQ(cif.find("_exptl_crystal_density_diffrn"), std::string::npos);
    EXPECT_EQ(cif.find("_exptl_crystal_F_000"), std::string::npos);  // no Z, no cell
    EXPECT_EQ(cif.find("_cell_"), std::string::npos);
    EXPECT_NE(cif.find("\nSi Si ? "), std::string::npos) << cif;  // no number in the cell
    EXPECT_EQ(test::readCif(cif).error, "");
}

// The wavelength as given, in every format; given an energy, the energy as given.
TEST(CrystalFormats, WavelengthOrEnergyAsGiven) {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    CrystalInput in;
    in.formula = parseFormula("NaCl");
    in.wavelength = 1.540562;
    in.kev = xkev / 1.540562;
    in.density = 2.16;
    const CrystalResult r = computeCrystal(in, cache);
    EXPECT_NE(cifText(r, kSource).find("_diffrn_radiation_wavelength      1.540562\n"),
              std::string::npos);
    EXPECT_NE(jsonText(r, kSource).find("\"wavelength_A\": 1.540562,"), std::string::npos);
    EXPECT_NE(summaryText(r, kSource).find("1.540562 \xC3\x85 (8.04798 keV)"), std::string::npos)
        << summaryText(r, kSource);
    EXPECT_NE(shelxlText(r, kSource).find(", 1.540562 A (8.04798 keV)"), std::string::npos);
    EXPECT_EQ(tsvText(r, kSource).find("\n1.540562\t8.04798\t"), tsvText(r, kSource).find('\n'));
    in.wavelength.reset();
    in.kev = 17.4;
    const CrystalResult e = computeCrystal(in, cache);
    EXPECT_NE(summaryText(e, kSource).find("0.712553 \xC3\x85 (17.4 keV)"), std::string::npos)
        << summaryText(e, kSource);
    EXPECT_NE(jsonText(e, kSource).find("\"energy_keV\": 17.4,"), std::string::npos);
}

// D and T are hydrogen with their own masses; a zero count (SHELXL's SFAC type without
// atoms) adds nothing.
TEST(CrystalFormats, HeavyHydrogenAndZeroCounts) {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    CrystalInput in;
    in.kev = kCuKa;
    in.z = 2;
    in.cellVolume = 145.06;
    in.formula = parseFormula("CO(ND2)2");
    const CrystalResult d = computeCrystal(in, cache);
    in.formula = parseFormula("CO(NH2)2 Br0");
    const CrystalResult h = computeCrystal(in, cache);
    EXPECT_NEAR(d.molarMass - h.molarMass, 4 * (kDeuteriumMass - 1.00794), 1e-9);
    ASSERT_EQ(d.atoms.size(), 4u);
    EXPECT_EQ(d.atoms[1].symbol(), "D");
    EXPECT_TRUE(d.atoms[1].fromXraylib);
    EXPECT_NEAR(d.atoms[1].barns.total(), h.atoms[1].barns.total(), 1e-12);
    EXPECT_EQ(hillFormulaText(d.formula), "C D4 N2 O");
    EXPECT_NE(shelxlText(d, kSource).find("\nSFAC C D N O\n"), std::string::npos);
    EXPECT_NE(cifText(d, kSource).find("\nD D 8 0.0000 0.0000 "), std::string::npos);
    EXPECT_EQ(h.atoms.size(), 4u);
    EXPECT_DOUBLE_EQ(h.mu, urea().mu);
}

TEST(CrystalFormats, TsvOneRowPerElementWithTheSameColumns) {
    const std::string tsv = tsvText(urea(), kSource);
    std::istringstream in(tsv);
    std::vector<std::string> rows;
    for (std::string l; std::getline(in, l);) rows.push_back(l);
    ASSERT_EQ(rows.size(), 5u);
    auto tabs = [](const std::string& s) { return std::count(s.begin(), s.end(), '\t'); };
    for (const std::string& row : rows) EXPECT_EQ(tabs(row), tabs(rows[0])) << row;
    EXPECT_EQ(rows[0].rfind("wavelength_A\tenergy_keV\tformula_sum\tZ\tsymbol\t", 0), 0u);
    EXPECT_EQ(rows[2].rfind("1.5406\t8.04778\tC H4 N2 O\t2\tH\t1\t4\t8\t0\t0\t", 0), 0u) << rows[2];
}

TEST(CrystalFormats, JsonKeysUnitsAndSources) {
    const std::string json = jsonText(urea(), kSource);
    EXPECT_EQ(json.front(), '{');
    EXPECT_NE(json.find("\"formula\": \"CO(NH2)2\""), std::string::npos);
    EXPECT_NE(json.find("\"F000_no_dispersion\": 64,"), std::string::npos);
    // Numbers read back as the same double: μ to the last bit, 1.0206 mm⁻¹ as worked above.
    const std::string muKey = "\"mu_per_mm\": ";
    const std::size_t mu = json.find(muKey);
    ASSERT_NE(mu, std::string::npos);
    EXPECT_EQ(std::stod(json.substr(mu + muKey.size())), urea().mu);
    EXPECT_NEAR(urea().mu, 1.0206, 5e-5);
    EXPECT_NE(json.find("\"data_set\": \"kissel-pratt\""), std::string::npos);
    EXPECT_NE(json.find("\"scattering\": \"" + scatteringSource() + "\""), std::string::npos);
    EXPECT_EQ(std::count(json.begin(), json.end(), '{'), std::count(json.begin(), json.end(), '}'));
}

TEST(CrystalFormats, SummaryNamesUnitsAndSources) {
    const std::string s = summaryText(urea(), kSource);
    for (const char* part :
         {"Density             1.3749 g/cm\xC2\xB3 (from the cell)\n",
          "\xCE\xBC                   1.0206 mm\xE2\x81\xBB\xC2\xB9\n",
          "Transmission        0.9030 through 0.1 mm\n",
          "F(000)              64.27 electrons with dispersion, 64.00 without\n",
          ", data set kissel-pratt; Cromer", "coherent and incoherent scattering: xraylib",
          "  H: not in the data set; f\xE2\x80\xB2 = f\xE2\x80\xB3 = 0, all three cross sections "
          "from xraylib"})
        EXPECT_NE(s.find(part), std::string::npos) << part << "\n" << s;
}

TEST(CrystalFormats, FormatNames) {
    EXPECT_EQ(crystalFormatFromName("cif"), CrystalFormat::Cif);
    EXPECT_EQ(crystalFormatFromName("shelxl"), CrystalFormat::Shelxl);
    EXPECT_EQ(crystalFormatFromName("json"), CrystalFormat::Json);
    EXPECT_EQ(crystalFormatFromName("tsv"), CrystalFormat::Tsv);
    EXPECT_EQ(crystalFormatFromName("summary"), CrystalFormat::Summary);
    EXPECT_FALSE(crystalFormatFromName("CIF"));
    EXPECT_EQ(crystalText(urea(), CrystalFormat::Cif, kSource), cifText(urea(), kSource));
}

}  // namespace
}  // namespace zarvel
