// The built-in tables of edges, lines and Coster–Kronig yields: their reader.
#include "lines/linetables.h"

#include <cmath>
#include <functional>

#include "broaden/corehole.h"
#include "element/datafileerror.h"
#include "element/tablelines.h"
#include "lines/edgenames.h"

namespace zarvel {

// linestext.cpp, made by CMake.
extern const std::string_view kEdgesTableText;
extern const std::string_view kLinesTableText;
extern const std::string_view kCosterKronigTableText;

namespace {

using Fields = std::vector<std::string_view>;

// Reads one table: its source line, its header `columns`, then `row` for each row with the
// fields and a function that throws the reader's error. Returns the source.
std::string readTable(
    std::string_view text, const std::string& file, std::string_view columns,
    const std::function<void(const Fields&, const std::function<void(const std::string&)>&)>& row) {
    // The reader's state between lines: an empty `source` means the source line is still due, then
    // `header` marks the column names as seen, and from there on each line is a row.
    std::string source;
    bool header = false;
    bool any = false;
    const int lines = forEachTableLine(text, [&](std::string_view line, int lineNo) {
        // Throws on every call, so code after a failed check does not run; the row readers rely on
        // this when they index fields straight after checking their number.
        const std::function<void(const std::string&)> fail = [&](const std::string& reason) {
            throw DataFileError(kInvalidNumeric, file, lineNo, std::string(line), reason);
        };
        const Fields fields = tabFields(line);
        if (source.empty()) {
            // An empty library name must be refused here, since an empty `source` would make the
            // next line be taken for the source line again.
            if (fields.size() != 2 || fields[0] != "source" || fields[1].empty())
                fail("expected \"source\", a tab and the library");
            source = fields[1];
        } else if (!header) {
            // The whole line is compared, tabs included, so the order of the columns is fixed and
            // rows can be read by position.
            if (line != columns) fail("expected the column names");
            header = true;
        } else {
            row(fields, fail);
            any = true;
        }
    });
    // A table with its source and header but no row is refused too, as is an empty text.
    if (!any) throw DataFileError(kInvalidNumeric, file, lines, "", "no rows");
    return source;
}

double number(std::string_view field, const std::function<void(const std::string&)>& fail) {
    double v = 0;
    if (!readTableNumber(field, v)) fail("not a number: " + std::string(field));
    return v;
}

int whole(std::string_view field, int min, int max,
          const std::function<void(const std::string&)>& fail) {
    const double v = number(field, fail);
    // NaN differs from its own floor and infinity lies outside the limits, so neither gets to the
    // cast, which would be undefined for them.
    if (v != std::floor(v) || v < min || v > max)
        fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
             ": " + std::string(field));
    return static_cast<int>(v);
}

// A positive value, or nothing for '-'.
std::optional<double> optionalPositive(std::string_view field,
                                       const std::function<void(const std::string&)>& fail) {
    if (field == "-") return std::nullopt;
    const double v = number(field, fail);
    // The negated test refuses NaN along with zero and negative values.
    if (!(v > 0)) fail("expected a positive number or '-': " + std::string(field));
    return v;
}

double positive(std::string_view field, const std::function<void(const std::string&)>& fail) {
    const double v = number(field, fail);
    if (!(v > 0)) fail("expected a positive number: " + std::string(field));
    return v;
}

// The index of each element's first row at [z], one past its last at [z + 1]; the rows must
// come in order of Z.
template <class Row>
std::vector<std::size_t> rowsByZ(const std::vector<Row>& rows) {
    // Entries 0 to kLastLinesZ + 1, so that [z + 1] exists for the last element as well. Rows of Z
    // 3, 3, 5 give at[3] = 0, at[4] = 2, at[5] = 2 and at[6] = 3: element 3 has rows 0 and 1,
    // element 4 has none, element 5 has row 2.
    std::vector<std::size_t> at(kLastLinesZ + 2, 0);
    std::size_t i = 0;
    for (int z = 0; z <= kLastLinesZ + 1; ++z) {
        at[z] = i;
        while (i < rows.size() && rows[i].z == z) ++i;
    }
    return at;
}

// Z ascending, and (for the edges) the shells of an element ascending.
void checkOrder(int previousZ, int z, const std::function<void(const std::string&)>& fail) {
    // Equal Z passes, as an element has many rows. The order of shells is checked where the edges
    // are read.
    if (z < previousZ) fail("rows out of order of Z");
}

}  // namespace

// Fills the three vectors row by row, each row checked against the one before it, and builds the
// indices only once all rows are in. An exception from any check leaves the caller without a
// table, never with a partial one.
LineTables LineTables::read(std::string_view edges, std::string_view lines,
                            std::string_view costerKronig) {
    LineTables t;
    const std::string edgeSource = readTable(
        edges, "EDGES.TSV", "Z\tshell\tedge\tkeV\tjump\tyield", [&](const Fields& f, auto& fail) {
            // Must come before any field is read: f[0] to f[5] are indexed unchecked.
            if (f.size() != 6) fail("expected six columns");
            EdgeRecord e;
            e.z = whole(f[0], kFirstLinesZ, kLastLinesZ, fail);
            e.shell = whole(f[1], 0, kMaxShell, fail);
            e.name = f[2];
            // The name and the index state the same thing twice, and a row where they disagree is
            // refused: shell 3 must be called "L3". The range check on the shell has to come
            // first, because edgeName looks its argument up in a fixed array.
            if (e.name != edgeName(e.shell))
                fail("edge " + e.name + " is not shell " + std::to_string(e.shell));
            e.keV = positive(f[3], fail);
            e.jump = optionalPositive(f[4], fail);
            e.fluorescenceYield = optionalPositive(f[5], fail);
            if (!t.m_edges.empty()) {
                checkOrder(t.m_edges.back().z, e.z, fail);
                // `>=` refuses a repeated shell as well as a descending one. fluorescence()
                // depends on this order: it takes the first edge at or below the energy as the
                // deepest.
                if (t.m_edges.back().z == e.z && t.m_edges.back().shell >= e.shell)
                    fail("an element's edges out of order of shell");
            }
            t.m_edges.push_back(std::move(e));
        });
    t.m_source = readTable(
        lines, "LINES.TSV", "Z\tline\tsiegbahn\tshell\tkeV\trate",
        [&](const Fields& f, auto& fail) {
            if (f.size() != 6) fail("expected six columns");
            LineRecord l;
            l.z = whole(f[0], kFirstLinesZ, kLastLinesZ, fail);
            l.iupac = f[1];
            // '-' leaves the Siegbahn name empty, which makes name() fall back to the IUPAC one.
            if (f[2] != "-") l.siegbahn = f[2];
            l.shell = whole(f[3], 0, kMaxShell, fail);
            // The hyphen belongs to the test, so that the whole level name has to match: "L3-O4,5"
            // passes for shell 3 and fails for shell 2.
            if (!l.iupac.starts_with(edgeName(l.shell) + "-"))
                fail("line " + l.iupac + " does not start at shell " + std::to_string(l.shell));
            l.keV = positive(f[4], fail);
            l.rate = positive(f[5], fail);
            // Only Z is checked; within an element the lines stay in the order of the table.
            if (!t.m_lines.empty()) checkOrder(t.m_lines.back().z, l.z, fail);
            t.m_lines.push_back(std::move(l));
        });
    readTable(costerKronig, "COSTERKRONIG.TSV", "Z\ttransition\tyield",
              [&](const Fields& f, auto& fail) {
                  if (f.size() != 3) fail("expected three columns");
                  CosterKronigRecord c;
                  c.z = whole(f[0], kFirstLinesZ, kLastLinesZ, fail);
                  c.transition = f[1];
                  // '-' is not accepted here, unlike in the edge table's jump and yield columns: a
                  // transition without a yield has no place in this table.
                  c.probability = positive(f[2], fail);
                  if (!t.m_costerKronig.empty()) checkOrder(t.m_costerKronig.back().z, c.z, fail);
                  t.m_costerKronig.push_back(std::move(c));
              });
    // Edges and lines are used together, a line taking its yield from its edge, so both must name
    // the same source.
    if (edgeSource != t.m_source)
        throw DataFileError(kInvalidNumeric, "EDGES.TSV", 0, edgeSource,
                            "not from the source of LINES.TSV (" + t.m_source + ")");
    // Counts on the ascending Z checked above: a row out of order would stop the scan and leave
    // the later elements without rows.
    t.m_edgeAt = rowsByZ(t.m_edges);
    t.m_lineAt = rowsByZ(t.m_lines);
    t.m_ckAt = rowsByZ(t.m_costerKronig);
    return t;
}

std::span<const EdgeRecord> LineTables::edges(int z) const {
    // Guards the index lookup below, which has no check of its own. The span is a view into this
    // object's vector and must not outlive it.
    if (z < kFirstLinesZ || z > kLastLinesZ) return {};
    return std::span(m_edges).subspan(m_edgeAt[z], m_edgeAt[z + 1] - m_edgeAt[z]);
}

std::span<const LineRecord> LineTables::lines(int z) const {
    if (z < kFirstLinesZ || z > kLastLinesZ) return {};
    return std::span(m_lines).subspan(m_lineAt[z], m_lineAt[z + 1] - m_lineAt[z]);
}

std::span<const CosterKronigRecord> LineTables::costerKronig(int z) const {
    if (z < kFirstLinesZ || z > kLastLinesZ) return {};
    return std::span(m_costerKronig).subspan(m_ckAt[z], m_ckAt[z + 1] - m_ckAt[z]);
}

const EdgeRecord* LineTables::edge(int z, int shell) const {
    // For a `z` outside the tables the span is empty and the result null, so callers need no range
    // check of their own.
    for (const EdgeRecord& e : edges(z))
        if (e.shell == shell) return &e;
    return nullptr;
}

std::optional<double> edgeWidthEv(int z, int shell) {
    const auto w = coreHoleWidthEv(z, shell);
    if (!w) return w;
    // Works in millionths of an eV: 0.06499999999999999 becomes 65000 after rounding, then 0.065.
    return std::round(*w * 1e6) / 1e6;
}

const LineTables& builtInLineTables() {
    // Initialised once, even with several threads calling. If the reading throws, the next call
    // tries again. The object then lives until the program ends, so pointers to its records stay
    // valid that long.
    static const LineTables tables =
        LineTables::read(kEdgesTableText, kLinesTableText, kCosterKronigTableText);
    return tables;
}

}  // namespace zarvel
