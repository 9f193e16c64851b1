// Fuzz target: every writer of the element and crystal values, with values in the ranges the
// computation gives and any text as the data set's name, its description and the formula.
// Each output is checked by what reads it: CIF by gemmi's reader, JSON by a strict checker,
// CSV by RFC 4180, SHELXL, LAUE, REFMAC and Phenix as printable ASCII lines of at most 80
// characters, TSV by its columns.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/cifread.h"
#include "crystal/formats.h"
#include "dispersion/constants.h"
#include "element/symbols.h"
#include "export/datasource.h"
#include "export/exporterror.h"
#include "export/laue.h"
#include "export/refinementformats.h"
#include "export/tableformats.h"
#include "export/textformat.h"
#include "textchecks.h"

namespace {

using zarvel::fuzz::InputReader;
using zarvel::fuzz::textFinding;

// The first line that is neither empty nor a '#' comment fixes the number of separators, and every
// later such line must match it: with tabs, "a\tb\tc" sets 2. Empty text passes, as there is
// nothing to compare.
void requireColumns(std::string_view text, char sep, const char* what) {
    std::size_t start = 0, columns = std::string_view::npos;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            textFinding(std::string(what) + ": no final line end", text);
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line[0] != '#') {
            const std::size_t n = std::size_t(std::count(line.begin(), line.end(), sep));
            if (columns == std::string_view::npos) columns = n;
            if (n != columns) textFinding(std::string(what) + ": a line of other columns", line);
        }
        // Comment lines are checked here too. The cast matters where char is signed: the bytes of
        // a multi-byte UTF-8 character would be negative and count as control characters. A CR is
        // a finding, so lines must end in a bare LF.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != sep)
                textFinding(std::string(what) + ": a control character in a cell", line);
        start = end + 1;
    }
    if (!zarvel::fuzz::strictUtf8(text)) textFinding(std::string(what) + ": not UTF-8", text);
}

void requireJson(std::string_view text, const char* what) {
    if (!zarvel::fuzz::JsonChecker::valid(text))
        textFinding(std::string(what) + ": not JSON", text);
}

// A CIF value as text: gemmi's, a text field's last line end taken off.
std::string readBack(const zarvel::test::CifValue& v) {
    std::string s = v.text;
    // Only one line end comes off, so a value that really ends in a further one still differs from
    // its source.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// The CIF read back by gemmi, with `loopRows` rows of the atom-type loop whose source each
// reads back as the ASCII text `source` (when given).
void requireCif(const std::string& text, std::size_t loopRows, const std::string* source) {
    zarvel::fuzz::requireAsciiLines(text, 2048, "CIF");
    // A CIF item must stand in a data block, so text without its own "data_" header gets one
    // before gemmi reads it. The line check above sees the text as written, without the added
    // header.
    const std::string doc = text.rfind("data_", 0) == 0 ? text : "data_fuzz\n" + text;
    const auto read =
        zarvel::test::readCif(doc, {"_atom_type_symbol", "_atom_type_scat_dispersion_source"});
    if (!read.error.empty()) textFinding("CIF: gemmi says " + read.error, doc);
    if (read.blocks != 1) textFinding("CIF: not one block", doc);
    if (read.rows.size() != loopRows) textFinding("CIF: loop of other rows", doc);
    // row[1] follows the order of the tags asked for above: the symbol is 0, the source 1.
    for (const auto& row : read.rows)
        if (source && readBack(row[1]) != *source)
            textFinding("CIF: source reads back as " + readBack(row[1]), doc);
}

// Draws 1 to 4 rows that share one wavelength and one number of form factors (0 to 3), so that a
// table of them can have the same columns throughout. Each z is drawn by itself from 3 to 98, and
// the same element may come twice. Once the input has run out the reader gives zeros, so there is
// still at least one row.
std::vector<zarvel::DispersionRow> rows(InputReader& in) {
    std::vector<zarvel::DispersionRow> out;
    const int n = 1 + in.byte() % 4;
    const double lambda = in.logIn(0.00124, 12397);
    const int formFactors = in.byte() % 4;
    for (int i = 0; i < n; ++i) {
        zarvel::DispersionRow r;
        r.z = 3 + in.byte() % 96;
        r.symbol = std::string(zarvel::elementSymbol(r.z));
        r.wavelength = lambda;
        r.energy = zarvel::xkev / lambda;
        r.fp = in.in(-120, 120);
        r.fpp = in.in(0, 200);
        r.muPhoto = in.logIn(1e-6, 1e8);
        // Adding a positive amount keeps the total above the photoelectric part.
        r.muTotal = r.muPhoto + in.logIn(1e-6, 1e4);
        for (int k = 0; k < formFactors; ++k)
            r.formFactors.push_back({in.in(0, 6.2), in.in(-1, 100)});
        out.push_back(std::move(r));
    }
    return out;
}

// Builds a crystal result from drawn values, not from a computation: only the relations set here
// hold between its fields. A formula the parser refuses is replaced by a fixed one, so the crystal
// writers run for every input.
zarvel::CrystalResult crystal(InputReader& in, const std::string& formulaText) {
    zarvel::CrystalResult r;
    try {
        r.formula = zarvel::parseFormula(formulaText);
    } catch (const zarvel::FormulaError&) {
        r.formula = zarvel::parseFormula("C12H10FeN2O4");
    }
    r.kev = in.logIn(0.1, 1000);
    r.wavelength = zarvel::xkev / r.kev;
    // One atom type for each entry of sfacOrder; the caller expects the CIF loop to have as many
    // rows as r.atoms.
    for (const zarvel::ElementCount& e : zarvel::sfacOrder(r.formula)) {
        zarvel::AtomType a;
        a.z = e.z;
        a.count = e.count;
        // For z of 1 and 2 both dispersion values are zero and nothing is drawn for them, so later
        // draws shift with the formula's elements.
        a.fromXraylib = e.z <= 2;
        a.fp = a.fromXraylib ? 0 : in.in(-120, 120);
        a.fpp = a.fromXraylib ? 0 : in.in(0, 200);
        a.barns = {in.logIn(1e-6, 1e7), in.logIn(1e-6, 1e4), in.logIn(1e-6, 1e2)};
        r.atoms.push_back(a);
        r.molarMass += e.count * in.in(1, 260);
    }
    // The cell volume, densityFromCell and f000 depend on r.z below: without it the first and last
    // stay unset and densityFromCell is false, with no byte read for it.
    if (in.byte() % 2) r.z = 1 + int(in.in(0, 32766));
    r.density = in.logIn(1e-6, 30);
    r.densityFromCell = r.z && in.byte() % 2;
    if (r.z) r.cellVolume = in.logIn(1, 1e7);
    r.muOverRho = in.logIn(1e-3, 1e5);
    r.mu = in.logIn(1e-9, 1e6);
    // The lower limit of mu keeps this division finite; a mu of 10 gives 100.
    r.attenuationLength = 1000 / r.mu;
    // Thickness and transmission are set together or not at all. The transmission is drawn, not
    // worked out from mu and the thickness.
    if (in.byte() % 2) {
        r.thicknessMm = in.in(0, 1000);
        r.transmission = in.in(0, 1);
    }
    if (r.z) {
        r.f000 = in.logIn(1, 1e12);
        r.f000NoDispersion = *r.f000;
    }
    return r;
}

}  // namespace

// The draws follow one fixed order: the two source texts, the formula, the precision, the element
// rows, the LAUE values, then the crystal. Moving or adding a draw changes what every saved input
// means from that point on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvel;
    InputReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    DataSource source;
    source.dataSet = in.text(120);
    source.description = in.text(120);
    source.scattering = "xraylib 4.0.0";
    const std::string formulaText = in.text(100);
    const int precision = 1 + in.byte() % 17;
    // What readDataSource gives every writer: the name and description as one line of UTF-8.
    DataSource plain = source;
    plain.dataSet = plainText(source.dataSet);
    plain.description = plainText(source.description);
    for (const std::string& t : {plain.dataSet, plain.description})
        zarvel::fuzz::requireOneLine(t, "plainText");
    // Only plain gets this name; source keeps its raw texts, even empty, for the JSON writers and
    // the cifValue check.
    if (plain.dataSet.empty()) plain.dataSet = "fuzz";

    const auto elementRows = rows(in);
    requireColumns(writeTsv(elementRows, precision), '\t', "TSV");
    const std::string csv = writeCsv(elementRows, precision);
    const auto records = zarvel::fuzz::csvRecords(csv);
    // records[0] is reached only when there is a record, so empty text does no harm here.
    for (const auto& r : records)
        if (r.size() != records[0].size()) textFinding("CSV: a record of other fields", csv);
    // The JSON holds any text: jsonString alone makes it valid.
    requireJson(writeJson(elementRows, source), "JSON");
    zarvel::fuzz::requireAsciiLines(writeShelxlDisp(elementRows, plain), kShelxlLineWidth,
                                    "SHELXL");
    zarvel::fuzz::requireAsciiLines(writeRefmac(elementRows, plain), kShelxlLineWidth, "REFMAC");
    zarvel::fuzz::requireAsciiLines(writePhenix(elementRows, plain), kShelxlLineWidth, "Phenix");
    // The first row's wavelength serves for the whole loop, because rows() gives all rows the same
    // one and returns at least one.
    const std::string cifSource =
        asciiText(shortSourceText(plain) + ", " + wavelengthText(elementRows[0]) + " A");
    // The refinement formats list each element once.
    std::set<int> distinct;
    // Rows with z of 34, 34 and 26 must give a loop of two rows, not three.
    for (const auto& r : elementRows) distinct.insert(r.z);
    requireCif(writeCif(elementRows, plain), distinct.size(), &cifSource);
    if (writeCif(elementRows, plain).find(writeCifLoop(elementRows, plain)) == std::string::npos)
        textFinding("CIF: the loop alone is not the file's loop", writeCifLoop(elementRows, plain));
    // The text of any data set name in a CIF value, alone.
    {
        // The second item shows where the value ends: if the quoting of the raw name closed too
        // early or too late, "_w" would be lost or read back as something else.
        const std::string doc = "data_v\n_v " + cifValue(source.dataSet) + "\n_w end\n";
        const auto read = zarvel::test::readCif(doc, {}, {"_v", "_w"});
        if (!read.error.empty()) textFinding("cifValue: gemmi says " + read.error, doc);
        // The comparison is with asciiText of the raw name, since the CIF holds ASCII only.
        if (read.values.size() != 2 || readBack(read.values.at("_v")) != asciiText(source.dataSet))
            textFinding("cifValue reads back otherwise", doc);
        if (readBack(read.values.at("_w")) != "end") textFinding("cifValue ran on", doc);
    }

    // LAUE: a few wavelengths per element, ascending on its 0.001 Å grid.
    {
        std::vector<DispersionRow> laue;
        for (const DispersionRow& r : elementRows) {
            // The start lies from 0.001 to 2.001, and each step adds 0.001 to 0.101. A draw of
            // 1540.7 is cut to 1540 and gives 1.541; a step draw of 4.2 then leads to 1.546.
            double lambda = 0.001 * (1 + int(in.in(0, 2000)));
            for (int k = 0; k < 3; ++k) {
                DispersionRow l = r;
                l.wavelength = lambda;
                l.fp = in.in(-99, 99);
                l.fpp = in.in(0, 99);
                laue.push_back(l);
                lambda += 0.001 * (1 + int(in.in(0, 100)));
            }
        }
        // An ExportError is an accepted answer to these rows; any other exception leaves the
        // target and ends the run.
        try {
            zarvel::fuzz::requireAsciiLines(writeLaue(laue, plain), kShelxlLineWidth, "LAUE");
        } catch (const ExportError&) {
        }
    }

    const CrystalResult c = crystal(in, formulaText);
    if (!zarvel::fuzz::strictUtf8(summaryText(c, plain)))
        textFinding("summary: not UTF-8", summaryText(c, plain));
    zarvel::fuzz::requireAsciiLines(shelxlText(c, plain), kShelxlLineWidth, "crystal SHELXL");
    // Without a source to compare, only the ASCII lines, the single block and the number of rows
    // are checked.
    requireCif(cifText(c, plain), c.atoms.size(), nullptr);
    requireJson(jsonText(c, source), "crystal JSON");
    requireColumns(tsvText(c, plain), '\t', "crystal TSV");
    return 0;
}
