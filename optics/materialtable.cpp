// Reading the table of materials.
#include "optics/materialtable.h"

#include "crystal/formula.h"
#include "element/datafileerror.h"
#include "element/tablelines.h"

namespace zarvel {

// Reads the built-in table of materials from text linked into the program. MaterialTable::read
// takes the lines in a fixed order, source, column names, then rows, and stops at the first bad
// one with a DataFileError. builtInMaterialTable runs it once and hands the same table to every
// caller.
extern const std::string_view kMaterialsTableText;  // materialstext.cpp, made by CMake

namespace {

constexpr std::string_view kHeader = "name\taliases\tformula\tstate\tdensity_g_cm3\tdensity_source";
// Indexed by the enum value in stateName and cast back to it in read, so the order must be that of
// MaterialState.
constexpr std::string_view kStateNames[] = {"solid", "liquid", "gas"};

// Empty text gives no items and a trailing comma adds none, but a doubled comma gives an empty
// item. Blanks around items are kept.
std::vector<std::string> commaList(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        out.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace

std::string_view stateName(MaterialState s) {
    return kStateNames[static_cast<int>(s)];
}

MaterialTable MaterialTable::read(std::string_view text, const std::string& fileName) {
    MaterialTable t;
    bool header = false;
    // Throws on every call, so the code after a failed check can rely on what was checked.
    auto fail = [&](int lineNo, std::string_view line, const std::string& reason) {
        throw DataFileError(kInvalidNumeric, fileName, lineNo, std::string(line), reason);
    };
    const int lines = forEachTableLine(text, [&](std::string_view line, int lineNo) {
        const auto fields = tabFields(line);
        // An empty m_source marks that the source line is still to come; that is why an empty
        // source is refused here.
        if (t.m_source.empty()) {
            if (fields.size() != 2 || fields[0] != "source" || fields[1].empty())
                fail(lineNo, line, "expected \"source\", a tab and the libraries");
            t.m_source = fields[1];
            return;
        }
        if (!header) {
            if (line != kHeader) fail(lineNo, line, "expected the column names");
            header = true;
            return;
        }
        if (fields.size() != 6) fail(lineNo, line, "wrong number of columns");
        MaterialEntry e;
        e.name = fields[0];
        e.aliases = commaList(fields[1]);
        e.formula = fields[2];
        try {
            // Parsed only as a check, so that a bad formula is reported with its line here and not
            // when a user first names the material.
            parseFormula(e.formula);
        } catch (const FormulaError& x) {
            fail(lineNo, line, std::string("formula at ") + x.what());
        }
        std::size_t state = 0;
        while (state < std::size(kStateNames) && kStateNames[state] != fields[3]) ++state;
        if (state == std::size(kStateNames))
            fail(lineNo, line, "unknown state " + std::string(fields[3]));
        e.state = MaterialState(state);
        // Written as a negation so that NaN is refused too.
        if (!readTableNumber(fields[4], e.density) || !(e.density > 0))
            fail(lineNo, line, "not a positive density: " + std::string(fields[4]));
        e.densitySource = fields[5];
        if (e.name.empty() || e.densitySource.empty())
            fail(lineNo, line, "a name and the density's source are needed");
        t.m_entries.push_back(std::move(e));
    });
    if (t.m_entries.empty()) fail(lines, "", "no materials");
    return t;
}

const MaterialTable& builtInMaterialTable() {
    // Initialised on the first call, once even with several threads. Pointers to its entries, as
    // findEntry returns them, stay valid until the program ends.
    static const MaterialTable table = MaterialTable::read(kMaterialsTableText, "MATERIALS.TSV");
    return table;
}

}  // namespace zarvel
