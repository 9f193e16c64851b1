// Every export format against hand-checked text, on the fixture's light, heavy and edge rows.
#include "export/exportformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "common/cifread.h"
#include "export/exporterror.h"
#include "export/laue.h"
#include "export/refinementformats.h"
#include "export/tableformats.h"
#include "fixture.h"

namespace zarvel {
namespace {

using test::fixtureRow;
using test::fixtureRows;
using test::fixtureSource;

// PrintTo makes a failing case show its name instead of the raw bytes of the struct. Both texts
// are held as functions, so they are built inside the test and not while the table is set up.
struct FormatCase {
    const char* name;
    std::function<std::string()> write;
    // Takes the program version as an argument, so the expected texts need no edit when the
    // version number changes.
    std::function<std::string(const std::string& version)> expected;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class FormatText : public ::testing::TestWithParam<FormatCase> {};

// Runs once per entry of kFormatCases and compares the whole text, so a changed blank, line end or
// digit fails the case.
TEST_P(FormatText, MatchesTheHandCheckedText) {
    EXPECT_EQ(GetParam().write(), GetParam().expected(zarvelVersion()));
}

// The fixture at 1.7433 Å (7.112040 keV): O f' 0.049312, f'' 0.032718, μ 209.46 / 218.337 b;
// U -3.98612, 13.79486, 119823.4 / 121010.6 b; Fe -9.55168, 0.490051, 4352.12 / 4471.884 b.
// %.6g gives 7.11204, 13.7949, 119823; four decimals 0.0493, -3.9861, 0.4901; DISP's μ
// five significant digits with at least one decimal: 218.34, 121010.6, 4471.9.
const std::string kSource = "data set test-set (Fixture values)";
// What every row of a CIF loop repeats: the set's name without its description.
const std::string kRowSource = "data set test-set";

// One O row with two form factor points, each a pair of sthl and f0. The writer turns it into two
// lines, one per point.
std::string tsvWithFormFactors() {
    std::vector<DispersionRow> rows = {fixtureRows()[0]};
    rows[0].formFactors = {{0, 7.9994}, {0.5, 2.3397}};
    return writeTsv(rows);
}

// The rows mix two elements and run out of wavelength order on purpose, so the expected text shows
// both the grouping by element and the sorting. The cross sections are 0 because a LAUE table has
// no column for them.
std::string laueRowsText() {
    const std::vector<DispersionRow> rows = {
        fixtureRow(26, "Fe", -7.12345, 0.48765, 0, 0, 1.744),
        fixtureRow(26, "Fe", -1.5432, 2.6789, 0, 0, 1.5),
        fixtureRow(8, "O", 0.0312, 0.0189, 0, 0, 1.5),
        fixtureRow(26, "Fe", -7.6543, 3.9012, 0, 0, 1.742),
        fixtureRow(26, "Fe", -7.6544, 3.9013, 0, 0, 1.7421),  // prints as 1.742: left out
        fixtureRow(8, "O", 0.0493, 0.0327, 0, 0, 1.744),
    };
    return writeLaue(rows, fixtureSource());
}

// The first member becomes part of the test's name, so it must be unique in the table and hold
// nothing but letters, digits and underscores, as GoogleTest requires.
const FormatCase kFormatCases[] = {
    {"Tsv", [] { return writeTsv(fixtureRows()); },
     [](const std::string&) {
         // mu_barn is the photo-absorption value, 209.46 for O, not the total 218.337. Six
         // significant digits cut 119823.4 to 119823.
         return "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\n"
                "8\tO\t1.7433\t7.11204\t0.049312\t0.032718\t209.46\n"
                "92\tU\t1.7433\t7.11204\t-3.98612\t13.7949\t119823\n"
                "26\tFe\t1.7433\t7.11204\t-9.55168\t0.490051\t4352.12\n";
     }},
    {"TsvPrecision3", [] { return writeTsv(fixtureRows(), 3); },
     [](const std::string&) {
         // With %.3g a number of 1000 or more goes to exponent form: 4352.12 becomes 4.35e+03,
         // while 209.46 still prints as 209. Trailing zeros are dropped, so 119823.4 gives 1.2e+05
         // and 0.490051 gives 0.49.
         return "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\n"
                "8\tO\t1.74\t7.11\t0.0493\t0.0327\t209\n"
                "92\tU\t1.74\t7.11\t-3.99\t13.8\t1.2e+05\n"
                "26\tFe\t1.74\t7.11\t-9.55\t0.49\t4.35e+03\n";
     }},
    // f0 + f' = 7.9994 + 0.049312 = 8.048712 and 2.3397 + 0.049312 = 2.389012.
    {"TsvFormFactors", tsvWithFormFactors,
     [](const std::string&) {
         // The row's own fields are repeated for both points, so every line can be read without
         // its neighbours. The three extra columns come after mu_barn.
         return "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\tsthl\tf0\tf0_plus_fp\n"
                "8\tO\t1.7433\t7.11204\t0.049312\t0.032718\t209.46\t0\t7.9994\t8.04871\n"
                "8\tO\t1.7433\t7.11204\t0.049312\t0.032718\t209.46\t0.5\t2.3397\t2.38901\n";
     }},
    {"Csv", [] { return writeCsv(fixtureRows()); },
     [](const std::string&) {
         // Same digits as the TSV, but lines end in CR LF, the usual line end for CSV.
         return "Z,symbol,wavelength_A,energy_keV,fp,fpp,mu_barn\r\n"
                "8,O,1.7433,7.11204,0.049312,0.032718,209.46\r\n"
                "92,U,1.7433,7.11204,-3.98612,13.7949,119823\r\n"
                "26,Fe,1.7433,7.11204,-9.55168,0.490051,4352.12\r\n";
     }},
    {"ShelxlDisp", [] { return writeShelxlDisp(fixtureRows(), fixtureSource()); },
     [](const std::string& v) {
         // The mu on a DISP line is the total cross section, so O shows 218.34 where the tables
         // show 209.46. The REM text wraps at blanks, and its four-character prefix makes
         // "(Fixture" move to the second line, whereas the two-character "# " of the Refmac text
         // leaves room for it on the first.
         return "REM f' and f'' (electrons) at 1.7433 A from Zarvel " + v +
                ", data set test-set\n"
                "REM (Fixture values); mu (barns/atom) = photo-absorption + coherent +\n"
                "REM incoherent, the scattering from xraylib 4.0.0\n"
                "REM DISP lines go after SFAC, before UNIT\n"
                "DISP $O 0.0493 0.0327 218.34\n"
                "DISP $U -3.9861 13.7949 121010.6\n"
                "DISP $Fe -9.5517 0.4901 4471.9\n";
     }},
    {"CifLoop", [] { return writeCifLoop(fixtureRows(), fixtureSource()); },
     [](const std::string& v) {
         // The source holds blanks, so it must be quoted to count as one CIF value. The string
         // also brings the line end that closes each row.
         const std::string src = "'Zarvel " + v + ", " + kRowSource + ", 1.7433 A'\n";
         // Unlike the Refmac and SHELXL headers, this comment stays on one line however long it
         // gets.
         return "# f' and f'' (electrons) at 1.7433 A from Zarvel " + v + ", " + kSource +
                "\n"
                "loop_\n"
                "_atom_type_symbol\n"
                "_atom_type_scat_dispersion_real\n"
                "_atom_type_scat_dispersion_imag\n"
                "_atom_type_scat_dispersion_source\n"
                "O 0.0493 0.0327 " +
                src + "U -3.9861 13.7949 " + src + "Fe -9.5517 0.4901 " + src;
     }},
    {"CifFile",
     [] {
         // The pointer leads into a temporary vector, which lives until the end of the whole
         // return expression and so through the call. Storing the pointer first and calling later
         // would leave it dangling.
         return writeCif({fixtureRows().data(), 1}, fixtureSource());
     },
     [](const std::string& v) {
         // The data block's name and the wavelength must stand before the loop, because a CIF item
         // belongs to the block opened above it.
         return "data_zarvel_dispersion\n"
                "_diffrn_radiation_wavelength 1.7433\n\n"
                "# f' and f'' (electrons) at 1.7433 A from Zarvel " +
                v + ", " + kSource +
                "\n"
                "loop_\n"
                "_atom_type_symbol\n"
                "_atom_type_scat_dispersion_real\n"
                "_atom_type_scat_dispersion_imag\n"
                "_atom_type_scat_dispersion_source\n"
                "O 0.0493 0.0327 'Zarvel " +
                v + ", " + kRowSource + ", 1.7433 A'\n";
     }},
    {"Refmac", [] { return writeRefmac(fixtureRows(), fixtureSource()); },
     [](const std::string& v) {
         // Element symbols are written in capitals here, so Fe becomes FE.
         return "# f' and f'' (electrons) at 1.7433 A from Zarvel " + v +
                ", data set test-set (Fixture\n"
                "# values)\n"
                "ANOMALOUS WAVELENGTH 1.7433\n"
                "ANOMALOUS FORMFACTOR O 0.0493 0.0327\n"
                "ANOMALOUS FORMFACTOR U -3.9861 13.7949\n"
                "ANOMALOUS FORMFACTOR FE -9.5517 0.4901\n";
     }},
    {"Phenix",
     [] {
         // Starting at the second row with a count of 2 leaves out O and passes U and Fe.
         return writePhenix({fixtureRows().data() + 1, 2}, fixtureSource());
     },
     [](const std::string& v) {
         // One group per element, in the order of the rows. The comment lines on refinement come
         // from the writer and belong to the compared text.
         return "# f' and f'' (electrons) at 1.7433 A from Zarvel " + v +
                ", data set test-set (Fixture\n"
                "# values)\n"
                "# Phenix refines these groups only with\n"
                "# refinement.refine.strategy=group_anomalous, starting from the values below; to\n"
                "# keep them fixed, set refine = None in each group.\n"
                "refinement.refine.anomalous_scatterers {\n"
                "  group {\n"
                "    selection = element U\n"
                "    f_prime = -3.9861\n"
                "    f_double_prime = 13.7949\n"
                "  }\n"
                "  group {\n"
                "    selection = element FE\n"
                "    f_prime = -9.5517\n"
                "    f_double_prime = 0.4901\n"
                "  }\n"
                "}\n";
     }},
    // 7.112040293122239 keV is h·c / 1.7433 (h·c = 12.398419843 keV·Å), printed to the last digit
    // that counts.
    {"Json",
     [] {
         return writeJson({fixtureRows().data(), 1}, fixtureSource());
     },
     [](const std::string& v) {
         // Numbers are not cut to six digits here, and both cross sections are written. An empty
         // revision still gets its field. The units name sthl and f0 although this row has no form
         // factors and so no such members.
         return "{\n"
                "  \"program\": \"Zarvel\",\n"
                "  \"version\": \"" +
                v +
                "\",\n"
                "  \"data_set\": \"test-set\",\n"
                "  \"data_set_description\": \"Fixture values\",\n"
                "  \"data_set_revision\": \"\",\n"
                "  \"scattering_cross_sections\": \"xraylib 4.0.0\",\n"
                "  \"units\": {\"wavelength_A\": \"angstrom\", \"energy_keV\": \"keV\", "
                "\"fp\": \"electrons\", \"fpp\": \"electrons\", "
                "\"mu_photo_barn\": \"barns/atom, photo-absorption\", "
                "\"mu_total_barn\": \"barns/atom, photo-absorption + coherent + incoherent\", "
                "\"sthl_per_A\": \"1/angstrom\", \"f0\": \"electrons\"},\n"
                "  \"values\": [\n"
                "    {\"Z\": 8, \"symbol\": \"O\", \"wavelength_A\": 1.7433, "
                "\"energy_keV\": 7.112040293122239, \"fp\": 0.049312, \"fpp\": 0.032718, "
                "\"mu_photo_barn\": 209.46, \"mu_total_barn\": 218.337}\n"
                "  ]\n"
                "}\n";
     }},
    // Sorted by wavelength per element, F7.3 and 2F8.3: -7.12345 → -7.123, 0.48765 → 0.488.
    {"Laue", laueRowsText,
     [](const std::string& v) {
         // Elements come in the order of their first row, Fe before O, each with its own header
         // and closing line of zeros. The rows at 1.742 and 1.7421 would both print as 1.742,
         // -7.654 and 3.901, so one line remains and the text does not tell which row it came
         // from.
         return "REM LAUE tables go after the atoms, before HKLF 2\n"
                "REM f' and f'' (electrons) of Fe from 1.5 to 1.744 A: Zarvel " +
                v +
                ", data set\n"
                "REM test-set (Fixture values)\n"
                "LAUE $Fe\n"
                " lambda      f'     f''\n"
                "  1.500  -1.543   2.679\n"
                "  1.742  -7.654   3.901\n"
                "  1.744  -7.123   0.488\n"
                "  0.000   0.000   0.000\n"
                "REM f' and f'' (electrons) of O from 1.5 to 1.744 A: Zarvel " +
                v +
                ", data set\n"
                "REM test-set (Fixture values)\n"
                "LAUE $O\n"
                " lambda      f'     f''\n"
                "  1.500   0.031   0.019\n"
                "  1.744   0.049   0.033\n"
                "  0.000   0.000   0.000\n";
     }},
};

// The last argument replaces GoogleTest's running index, so a test is listed under a name such as
// Tsv and can be picked by it in a filter.
INSTANTIATE_TEST_SUITE_P(Formats, FormatText, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A data set description beyond ASCII reaches the Fortran-era formats as ASCII, and JSON as
// UTF-8.
TEST(Formats, SourceTextBeyondAsciiBecomesAsciiWhereTheFormatNeedsIt) {
    // The description holds two en dashes and one Å, each taking several bytes in UTF-8.
    const DataSource src{"kissel-pratt", "Kissel–Pratt term, 0.1–100 keV, Å", "xraylib"};
    const auto rows = fixtureRows();
    for (ExportFormat f : {ExportFormat::Shelxl, ExportFormat::Cif, ExportFormat::Refmac,
                           ExportFormat::Phenix, ExportFormat::Laue}) {
        const std::string text = writeFormat(f, rows, src);
        // The bytes are read as unsigned char because plain char can be signed; a byte of 0x80 or
        // more would then be negative and pass the comparison.
        for (unsigned char c : text) ASSERT_LT(c, 0x80) << formatName(f) << ":\n" << text;
        // Checks that the characters were replaced, not dropped: the dashes become "-" and Å
        // becomes "A". The search runs on the text as written, so the description has to stand
        // unbroken on one line.
        EXPECT_NE(text.find("Kissel-Pratt term, 0.1-100 keV, A"), std::string::npos) << text;
    }
    EXPECT_NE(writeJson(rows, src).find("Kissel–Pratt term, 0.1–100 keV, Å"), std::string::npos);
}

// The data set's revision stands in the source text of every format that has a comment (the
// lines read back without their REM or # and rejoined where they were wrapped), and in
// JSON's own field.
TEST(Formats, EveryFormatCarriesTheDataSetRevision) {
    DataSource src = fixtureSource();
    src.revision = "2026-12-22 from xraylib 4.0.0, etot.tsv afc5d1a1";
    // The revision follows the closing bracket of the description, after ", revision ".
    const std::string want = "data set test-set (Fixture values), revision " + src.revision;
    const auto rows = fixtureRows();
    for (ExportFormat f : {ExportFormat::Shelxl, ExportFormat::Cif, ExportFormat::Refmac,
                           ExportFormat::Phenix, ExportFormat::Laue}) {
        const std::string text = writeFormat(f, rows, src);
        std::istringstream in(text);
        std::string joined;
        for (std::string line; std::getline(in, line);) {
            // Removing the comment prefix and joining with a blank undoes the wrapping, because
            // lines are broken at blanks. Without this a wrapped revision would not be found as
            // one string.
            for (const char* prefix : {"REM ", "# "})
                if (line.starts_with(prefix)) line.erase(0, std::string(prefix).size());
            joined += line + " ";
        }
        EXPECT_NE(joined.find(want), std::string::npos) << formatName(f) << ":\n" << text;
    }
    EXPECT_NE(writeJson(rows, src).find("\"data_set_revision\": \"" + src.revision + "\",\n"),
              std::string::npos);
}

// μ keeps five significant digits and at least one decimal; no "-0.0000" for a tiny f'.
TEST(Formats, DispLineDigits) {
    // 27830.2 has six significant digits: five would give 27830, but the rule of at least one
    // decimal adds the .2.
    EXPECT_EQ(shelxlDispLine("Fe", -1.16788, 3.19048, 27830.2),
              "DISP $Fe -1.1679 3.1905 27830.2\n");
    // Plain %.4f would print -0.00001 as -0.0000, so the sign has to be dropped. 0.65612 keeps
    // five decimals because all of its five significant digits stand after the point.
    EXPECT_EQ(shelxlDispLine("Fe", -0.00001, 3.19048, 0.65612), "DISP $Fe 0.0000 3.1905 0.65612\n");
}

// Each row of the loop carries its own source, quoted by what that text holds.
// SHELXL reads 80 characters of a line: a longer SFAC or UNIT goes on after " =" on a line
// that starts with a blank.
TEST(Formats, ShelxlInstructionsContinueBeyondEightyCharacters) {
    EXPECT_EQ(shelxlInstruction("SFAC", std::vector<std::string>{"C", "H", "O"}), "SFAC C H O\n");
    // Twelve items of 16 characters, each with a blank before it, make 4 + 12 · 17 = 208
    // characters with the keyword, so the instruction cannot fit on one line.
    const std::vector<std::string> counts(12, "9.33333333333333");
    const std::string unit = shelxlInstruction("UNIT", counts);
    // Searching backwards from position 0 can match nowhere but at the start, so this tests how
    // the text begins.
    EXPECT_EQ(unit.rfind("UNIT 9.33333333333333 ", 0), 0u);
    std::size_t lines = 0, items = 0;
    // Steps through the text line by line, with `at` on the first character of a line and `end` on
    // its line break. The text has to end in a line break, which is also how the last line is
    // recognised below.
    for (std::size_t at = 0; at < unit.size(); ++lines) {
        const std::size_t end = unit.find('\n', at);
        const std::string line = unit.substr(at, end - at);
        EXPECT_LE(line.size(), kShelxlLineWidth) << line;
        if (lines > 0) {
            EXPECT_EQ(line[0], ' ');
        }
        const bool last = end + 1 == unit.size();
        // Compares two truth values, so it checks both directions: a line that goes on must end in
        // " =", and the last line must not.
        EXPECT_EQ(line.size() >= 2 && line.substr(line.size() - 2) == " =", !last) << line;
        // "9.3" occurs once in an item, so counting it counts the items. A lost or repeated item
        // would change the total of 12.
        for (std::size_t p = line.find("9.3"); p != std::string::npos; p = line.find("9.3", p + 1))
            ++items;
        at = end + 1;
    }
    // Four items per line: 4 + 4 · 17 + 2 = 74 characters on the first line with its " =", while a
    // fifth item would need 91. Twelve items therefore take three lines.
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(items, 12u);
}

// A CIF quote ends the value when a blank follows it. The second source contains such a single
// quote and so needs double quotes. The third contains both kinds followed by a blank, which
// leaves the text field between semicolons, and each of those must stand first on its line.
TEST(Formats, CifAtomTypeLoopQuotesEachRowsSource) {
    const std::vector<CifAtomType> rows = {{"C", 0.01784, 0.00961, "Zarvel, data set x"},
                                           {"H", -0.00001, 0, "f' = f'' = 0, H"},
                                           {"O", 0.049, 0.0335, "f' and f\" too"}};
    EXPECT_EQ(cifAtomTypeLoop(rows),
              "loop_\n"
              "_atom_type_symbol\n"
              "_atom_type_scat_dispersion_real\n"
              "_atom_type_scat_dispersion_imag\n"
              "_atom_type_scat_dispersion_source\n"
              "C 0.0178 0.0096 'Zarvel, data set x'\n"
              "H 0.0000 0.0000 \"f' = f'' = 0, H\"\n"
              "O 0.0490 0.0335 \n;f' and f\" too\n;\n");
}

// Fe asked for twice ("Fe fe 26"): each refinement format holds it once, so that a CIF key
// is not repeated and a refinement program does not refine one element twice; the tables
// keep every row asked for.
TEST(Formats, RefinementFormatsListEachElementOnce) {
    // After the two additions there are five rows, three of them the same Fe row.
    std::vector<DispersionRow> rows = fixtureRows();
    rows.push_back(rows[2]);
    rows.push_back(rows[2]);
    for (ExportFormat f :
         {ExportFormat::Shelxl, ExportFormat::Cif, ExportFormat::Refmac, ExportFormat::Phenix}) {
        const std::string text = writeFormat(f, rows, fixtureSource());
        std::size_t n = 0;
        // -9.5517 is the f' of Fe to four decimals and belongs to no other row, so the count is
        // the number of Fe entries written.
        for (auto at = text.find("-9.5517"); at != std::string::npos;
             at = text.find("-9.5517", at + 1))
            ++n;
        EXPECT_EQ(n, 1u) << formatName(f) << ":\n" << text;
    }
    // Read back through a CIF parser as well, which tests the structure of the file: one data
    // block whose loop has three rows, O, U and Fe.
    const std::string cif = writeCif(rows, fixtureSource());
    const test::CifRead read = test::readCif(cif, {"_atom_type_symbol"});
    ASSERT_EQ(read.error, "") << cif;
    ASSERT_EQ(read.blocks, 1u) << cif;
    EXPECT_EQ(read.rows.size(), 3u) << cif;
    const std::string tsv = writeTsv(rows);
    // One header line and five rows, the repeated Fe rows included.
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 6) << tsv;
}

// The wavelength as given, whatever its digits; given an energy, the energy as given and the
// wavelength derived from it to six digits.
TEST(Formats, WavelengthAndEnergyAsGiven) {
    // Seven significant digits, chosen because formatting to six would give 1.54056. The line
    // break or comma after the number in the searches below makes sure that nothing was added or
    // cut.
    DispersionRow r = fixtureRow(26, "Fe", -1, 3, 0, 0, 1.540562);
    const std::vector<DispersionRow> atWavelength = {r};
    EXPECT_NE(
        writeCif(atWavelength, fixtureSource()).find("_diffrn_radiation_wavelength 1.540562\n"),
        std::string::npos);
    EXPECT_NE(writeJson(atWavelength, fixtureSource()).find("\"wavelength_A\": 1.540562,"),
              std::string::npos);
    EXPECT_NE(writeRefmac(atWavelength, fixtureSource()).find("ANOMALOUS WAVELENGTH 1.540562\n"),
              std::string::npos);
    // Now the energy is the given value: 12.398419843 / 8 = 1.54980248, which to six digits is
    // 1.5498 without its trailing zero. `given` tells the writers which of the two to print as it
    // stands.
    r.energy = 8.0;
    r.wavelength = xkev / 8.0;
    r.given = Given::Energy;
    const std::vector<DispersionRow> atEnergy = {r};
    EXPECT_NE(writeCif(atEnergy, fixtureSource()).find("_diffrn_radiation_wavelength 1.5498\n"),
              std::string::npos);
    // With a given energy the header names it in brackets after the derived wavelength.
    EXPECT_NE(writeShelxlDisp(atEnergy, fixtureSource()).find("at 1.5498 A (8 keV) from"),
              std::string::npos)
        << writeShelxlDisp(atEnergy, fixtureSource());
    EXPECT_NE(writeJson(atEnergy, fixtureSource()).find("\"energy_keV\": 8,"), std::string::npos);
}

TEST(Formats, SingleWavelengthFormatsRefuseSeveralWavelengthsOrNone) {
    auto rows = fixtureRows();
    // The energy of this row is left as it was, so it is the differing wavelength that must cause
    // the refusal.
    rows[1].wavelength = 1.0;
    for (ExportFormat f : kExportFormats) {
        if (!singleWavelengthFormat(f)) continue;
        EXPECT_THROW(writeFormat(f, rows, fixtureSource()), ExportError) << formatName(f);
        // Without rows there is no wavelength to put in the header, so an empty list is refused
        // too.
        EXPECT_THROW(writeFormat(f, {}, fixtureSource()), ExportError) << formatName(f);
    }
    // LAUE tables take several wavelengths, so for them just the empty list is tested here.
    EXPECT_THROW(writeLaue({}, fixtureSource()), ExportError);
}

// 0.0004 Å would print as 0.000, the end of the list, and 12345.6 Å does not fit F7.3.
TEST(Formats, LaueRefusesWavelengthsItCannotPrint) {
    // All other values are 0, which leaves the wavelength as the reason for the refusal.
    EXPECT_THROW(writeLaue(std::vector{fixtureRow(8, "O", 0, 0, 0, 0, 0.0004)}, fixtureSource()),
                 ExportError);
    // With three decimals the number would be 12345.600, nine characters in a field of seven.
    EXPECT_THROW(writeLaue(std::vector{fixtureRow(8, "O", 0, 0, 0, 0, 12345.6)}, fixtureSource()),
                 ExportError);
}

TEST(Formats, NamesAndExtensions) {
    // Goes through the whole list of formats, so a newly listed format must have a name that leads
    // back to it and to no other format.
    for (ExportFormat f : kExportFormats) EXPECT_EQ(formatFromName(formatName(f)), f);
    // An unknown name gives an empty result rather than an exception.
    EXPECT_FALSE(formatFromName("xlsx"));
    EXPECT_EQ(fileExtension(ExportFormat::Cif), ".cif");
    EXPECT_EQ(fileExtension(ExportFormat::Shelxl), ".txt");
    EXPECT_EQ(fileExtension(ExportFormat::Phenix), ".eff");
}

// The .npy bytes worked out by hand: the header's dict padded to 64 bytes, then one packed
// record per line, a row without form factors in a table with them getting NaN there (as
// the TSV leaves those fields empty).
TEST(Formats, NpyHeaderAndRecordsByteForByte) {
    // The values are exact in binary, so the doubles read back can be compared without a
    // tolerance. The energy is set to 8 for the same reason, since the one derived from 1.5 Å is
    // not a round number.
    DispersionRow o = fixtureRow(8, "O", 0.25, 0.5, 2, 0, 1.5);
    o.energy = 8;
    // Copied after the energy is set, so both records share every number and differ in element and
    // form factors.
    DispersionRow fe = o;
    fe.z = 26;
    fe.symbol = "Fe";
    fe.formFactors = {{0.5, 10}};
    const std::vector<DispersionRow> rows = {o, fe};
    const std::string npy = writeFormat(ExportFormat::Npy, rows, fixtureSource());
    // A record is packed: 4 bytes for Z, 8 for a symbol of two four-byte characters and 8 · 8 for
    // the doubles, 76 in all. The form factor columns are there because one of the two rows has
    // them.
    const std::string dict =
        "{'descr': [('Z', '<i4'), ('symbol', '<U2'), ('wavelength_A', '<f8'), "
        "('energy_keV', '<f8'), ('fp', '<f8'), ('fpp', '<f8'), ('mu_barn', '<f8'), "
        "('sthl', '<f8'), ('f0', '<f8'), ('f0_plus_fp', '<f8')], 'fortran_order': False, "
        "'shape': (2,), }";
    // The 10 bytes are the magic text (6), the version (2) and the header length (2), and the 1 is
    // the closing line break. With a dict of 239 characters that is 250, rounded up to 256.
    const std::size_t headerSize = 64 * ((10 + dict.size() + 1 + 63) / 64);
    ASSERT_EQ(npy.size(), headerSize + 2 * 76);
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(npy.substr(0, 8), std::string("\x93NUMPY\x01\x00", 8));
    // The length field is little-endian and does not count the 10 bytes up to its own end: 256 -
    // 10 = 246.
    EXPECT_EQ(static_cast<unsigned char>(npy[8]) + 256 * static_cast<unsigned char>(npy[9]),
              headerSize - 10);
    EXPECT_EQ(npy.substr(10, dict.size()), dict);
    // Blanks fill the gap between the dict and the closing line break, here 256 - 11 - 239 = 6 of
    // them.
    EXPECT_EQ(npy.substr(10 + dict.size(), headerSize - 11 - dict.size()),
              std::string(headerSize - 11 - dict.size(), ' '));
    EXPECT_EQ(npy[headerSize - 1], '\n');
    // Reads one double of a record, skipping the 12 bytes of Z and symbol. memcpy is needed
    // because the doubles are not aligned: the first starts at byte 268, which is not a multiple
    // of 8.
    auto number = [&](std::size_t record, std::size_t field) {
        double v;
        std::memcpy(&v, npy.data() + headerSize + 76 * record + 12 + 8 * field, 8);
        return v;
    };
    // Z as a little-endian 32-bit integer, then the symbol as two UTF-32 characters, with the
    // missing second character of "O" filled with zeros.
    EXPECT_EQ(npy.substr(headerSize, 12), std::string("\x08\0\0\0O\0\0\0\0\0\0\0", 12));
    EXPECT_EQ(npy.substr(headerSize + 76, 12), std::string("\x1a\0\0\0F\0\0\0e\0\0\0", 12));
    // In column order from wavelength_A to f0_plus_fp; the last value is 10 + 0.25 = 10.25.
    const double expected[2][8] = {{1.5, 8, 0.25, 0.5, 2, NAN, NAN, NAN},
                                   {1.5, 8, 0.25, 0.5, 2, 0.5, 10, 10.25}};
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t f = 0; f < 8; ++f) {
            // NaN is not equal to itself, so these fields need their own check.
            if (std::isnan(expected[r][f]))
                EXPECT_TRUE(std::isnan(number(r, f))) << r << " " << f;
            else
                EXPECT_EQ(number(r, f), expected[r][f]) << r << " " << f;
        }
}

}  // namespace
}  // namespace zarvel
