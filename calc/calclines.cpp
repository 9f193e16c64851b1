// zarvel-calc's lines and edges: the options, the checks and the three tables.
#include "calc/calclines.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "broaden/corehole.h"
#include "calc/calcmodes.h"
#include "calc/calcrun.h"
#include "dispersion/inputlimits.h"
#include "element/numbers.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "element/version.h"
#include "export/tableformats.h"
#include "export/textformat.h"
#include "lines/edgenames.h"
#include "lines/linetables.h"

namespace zarvel {

namespace {

// One cell of a table: a text, a number (its shortest text) or nothing.
struct Cell {
    // Already formatted: json() puts a Number's text into the document without quotes, so it must
    // read as a JSON number. A default cell has Kind::None and empty text, which gives an empty
    // field in TSV and CSV and null in JSON.
    std::string text;
    enum class Kind { Text, Number, None } kind = Kind::None;
};

Cell text(std::string s) {
    return {std::move(s), Cell::Kind::Text};
}
Cell number(double v) {
    return {shortestNumber(v), Cell::Kind::Number};
}
// An absent value becomes the default cell, not 0, so a reader can tell "none tabulated" from a
// true zero. A present one goes on to the double overload above.
Cell number(std::optional<double> v) {
    return v ? number(*v) : Cell{};
}
// Integers such as Z skip shortestNumber and count as numbers, so JSON shows 26 and not "26".
Cell whole(int v) {
    return {std::to_string(v), Cell::Kind::Number};
}

// Each row needs one cell per column, in column order: json() pairs cell i with column name i up
// to columns.size(), while tsvOrCsv() prints whatever cells the row has and checks nothing.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;
};

// The element's symbol, as every table of zarvel-calc names it.
std::string symbolOf(int z) {
    return std::string(elementSymbol(z));
}

// Only CSV fields go through csvField. TSV cells are written as they are, so a tab or line break
// inside a cell would shift the columns.
std::string tsvOrCsv(const Table& t, bool csv) {
    const char* sep = csv ? "," : "\t";
    const char* end = csv ? "\r\n" : "\n";
    std::string out;
    // The separator goes before every cell but the first, so three cells get two separators and no
    // line ends with a stray one. The header and the rows share this path.
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += (i ? sep : "") + (csv ? csvField(cells[i]) : cells[i]);
        out += end;
    };
    line(t.columns);
    for (const auto& row : t.rows) {
        // The kind is dropped here. A None cell still holds its place by its empty text, as the
        // rate of an edge does: two separators with nothing between them.
        std::vector<std::string> cells;
        for (const Cell& c : row) cells.push_back(c.text);
        line(cells);
    }
    return out;
}

// `extra`: lines of "  \"key\": value,\n" after the source; `units` the object's text.
std::string json(const Table& t, const std::string& extra, const std::string& units) {
    // The document is put together by hand, so `extra` must be empty or whole members each ending
    // in a comma, and `units` must itself be valid JSON. Neither is escaped here.
    std::string out =
        "{\n  \"program\": \"Zarvel\",\n  \"version\": " + jsonString(zarvelVersion()) + ",\n";
    out += "  \"source\": " + jsonString(builtInLineTables().source()) + ",\n";
    out += extra;
    out += "  \"units\": " + units + ",\n";
    out += "  \"values\": [";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // The comma belongs to the start of each later row, which leaves none after the last.
        out += r ? ",\n    {" : "\n    {";
        for (std::size_t i = 0; i < t.columns.size(); ++i) {
            const Cell& c = t.rows[r][i];
            out += (i ? ", " : "") + jsonString(t.columns[i]) + ": " +
                   (c.kind == Cell::Kind::Text     ? jsonString(c.text)
                    : c.kind == Cell::Kind::Number ? c.text
                                                   : std::string("null"));
        }
        out += "}";
    }
    // With no rows the array closes on the same line, as "values": [], which is still a valid
    // document and not an error.
    out += t.rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Any format but JSON and CSV comes out as TSV; checkLines lets only these three through. The body
// is complete in memory before the first byte goes out, so a failure while building it leaves
// `out` untouched.
int write(const CalcOptions& opt, const Table& t, const std::string& extra,
          const std::string& units, std::ostream& out, std::ostream& err) {
    const std::string body = opt.format == ExportFormat::Json
                                 ? json(t, extra, units)
                                 : tsvOrCsv(t, opt.format == ExportFormat::Csv);
    // Cleared so that an error number left by an earlier call is not mistaken for one of this
    // write.
    errno = 0;
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    // The flush is part of the check: a full disk may show only when the buffered bytes leave the
    // stream.
    if (!out || !out.flush()) return writeFailed(err);
    return 0;
}

// An element of the tables by symbol or number, or the core's refusal into `error`.
std::string takeElement(const std::string& v, int& z) {
    // The second alternative of the result is the refusal text. In that case `z` keeps its old
    // value; an empty return means that `z` was set.
    const auto found = computableElement(v);
    if (found.index() == 1) return std::get<std::string>(found);
    z = std::get<int>(found);
    return {};
}

const char* const kLineUnits =
    "{\"energy_keV\": \"keV\", \"distance_eV\": \"eV, energy - the energy asked\", "
    "\"rate\": \"share of the vacancy's radiative decays\", \"yield\": \"fluorescence yield "
    "of the vacancy\"}";

}  // namespace

// The callbacks hold references into `opt`, so it must outlive the parsing and stay where it is.
// Each returns an empty string to accept its value or a message to refuse it, and stores a number
// only after its checks have passed.
void addLinesOptions(CommandLine& cli, CalcOptions& opt) {
    const std::string group = "Lines and edges (in place of ELEMENT arguments)";
    cli.add({"--near", "ENERGY", group,
             "every absorption edge and emission line of Li to Cf (or of\n"
             "--elements) within --within of ENERGY keV, nearest first: Z,\n"
             "symbol, kind (edge or line), name (the edge, or the line's\n"
             "Siegbahn name, else its IUPAC one), IUPAC name, energy in keV,\n"
             "distance in eV, the line's rate in its shell and the shell's\n"
             "fluorescence yield (xraylib's, built in; see docs/lines.md)",
             [&opt](const std::string& v) -> std::string {
                 const auto e = parseReal(v);
                 if (!e) return "not a number for --near: " + quotedText(v);
                 if (std::string refusal = pointRefusal(PointKind::Energy, *e, shownText(v));
                     !refusal.empty())
                     return refusal;
                 opt.lines.nearKeV = *e;
                 return {};
             }});
    cli.add(
        {"--within", "EV", group,
         "the window of --near, eV either side (default " + shortestNumber(kDefaultWithinEv) + ")",
         [&opt](const std::string& v) -> std::string {
             // A text that is no number reaches withinRefusal as 0, together with the text itself.
             // The dereference of `w` below therefore relies on 0 being refused.
             const auto w = parseReal(v);
             const std::string refusal = withinRefusal(w.value_or(0), v);
             if (!refusal.empty()) return "--within: " + refusal;
             opt.lines.withinEv = *w;
             return {};
         }});
    cli.add({"--elements", "EL[,EL...]", group,
             "the elements --near searches (Fe,Se or 26,34; default: all)",
             [&opt](const std::string& v) -> std::string {
                 // Splits at the commas: for "Fe,Se" the first item is the two characters at 0,
                 // the next starts at 3 and runs to the end, since substr clips its count. An
                 // empty item, as in "Fe,,Se", goes to takeElement like any other.
                 std::size_t start = 0;
                 while (true) {
                     const std::size_t comma = v.find(',', start);
                     int z = 0;
                     const std::string item = v.substr(start, comma - start);
                     if (std::string e = takeElement(item, z); !e.empty()) return e;
                     auto& list = opt.lines.elements;
                     // An element counts once however it is written, so "Fe,26" leaves a single
                     // 26, at its first place.
                     if (std::find(list.begin(), list.end(), z) == list.end()) list.push_back(z);
                     if (comma == std::string::npos) return {};
                     start = comma + 1;
                 }
             }});
    cli.add({"--lines", "ELEMENT", group,
             "the emission lines of one element: Z, symbol, name, IUPAC\n"
             "name, the edge of the vacancy, energy, rate, yield",
             [&opt](const std::string& v) { return takeElement(v, opt.lines.z); }});
    // Shares opt.lines.z with --lines; which of the two tables is printed depends on the mode, not
    // on this value.
    cli.add({"--edges", "ELEMENT", group,
             "the absorption edges of one element: Z, symbol, edge,\n"
             "orbital, energy, jump ratio, fluorescence yield, core-hole\n"
             "width in eV",
             [&opt](const std::string& v) { return takeElement(v, opt.lines.z); }});
}

// Runs after parsing, since it needs the mode and the notes of what was given. The chooser is the
// option's name as the messages show it.
std::string checkLines(CalcOptions& opt, const ParseNotes& notes) {
    const std::string chooser = calcMode(opt.mode).chooser;
    if (!notes.sources.empty())
        return notes.sources.front() + " is for ELEMENT tables and --formula, not " + chooser;
    // Set before the notes are looked at, so a run that names no format gets TSV whatever
    // opt.format held.
    opt.format = ExportFormat::Tsv;
    if (!notes.format.empty()) {
        // A name that formatFromName knows but these tables cannot be written in gets the same
        // message as an unknown one.
        const auto f = formatFromName(notes.format);
        if (!f || (*f != ExportFormat::Tsv && *f != ExportFormat::Csv && *f != ExportFormat::Json))
            return "unknown format " + quotedText(notes.format) + " with " + chooser +
                   " (tsv, csv or json)";
        opt.format = *f;
    }
    return {};
}

int runNear(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const LinesQuery& q = opt.lines;
    Table t{{"Z", "symbol", "kind", "name", "iupac", "energy_keV", "distance_eV", "rate", "yield"},
            {}};
    // Rows keep the order in which findNear returns the hits; nothing is sorted here.
    for (const NearHit& h : findNear(builtInLineTables(), q.nearKeV, q.withinEv, q.elements)) {
        // A hit is an edge when its edge pointer is set, and otherwise a line. `h.line` may be
        // read only in the second case, so each choice below tests this flag first.
        const bool edge = h.edge != nullptr;
        t.rows.push_back({whole(h.z), text(symbolOf(h.z)), text(edge ? "edge" : "line"),
                          text(edge ? h.edge->name : h.line->name()),
                          text(edge ? h.edge->name : h.line->iupac), number(h.keV),
                          number(h.distanceEv), edge ? Cell{} : number(h.line->rate),
                          number(h.fluorescenceYield)});
    }
    // Stays "[]" when --elements was not given, which stands for a search of all elements; for Fe
    // and Se it is ["Fe", "Se"].
    std::string elements = "[";
    for (std::size_t i = 0; i < q.elements.size(); ++i)
        elements += (i ? ", " : "") + jsonString(symbolOf(q.elements[i]));
    elements += "]";
    const std::string extra = "  \"energy_keV\": " + jsonNumber(q.nearKeV) +
                              ",\n  \"within_eV\": " + jsonNumber(q.withinEv) +
                              ",\n  \"elements\": " + elements + ",\n";
    return write(opt, t, extra, kLineUnits, out, err);
}

int runLines(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const LineTables& tables = builtInLineTables();
    const int z = opt.lines.z;
    Table t{{"Z", "symbol", "name", "iupac", "edge", "energy_keV", "rate", "yield"}, {}};
    for (const LineRecord& l : tables.lines(z)) {
        // The edge of the shell that holds the vacancy supplies the yield. If the tables have no
        // such edge the pointer is null and the yield cell stays empty, but the line is still
        // listed.
        const EdgeRecord* from = tables.edge(z, l.shell);
        t.rows.push_back({whole(z), text(symbolOf(z)), text(l.name()), text(l.iupac),
                          text(edgeName(l.shell)), number(l.keV), number(l.rate),
                          number(from ? from->fluorescenceYield : std::nullopt)});
    }
    return write(opt, t, "  \"element\": " + jsonString(symbolOf(z)) + ",\n", kLineUnits, out, err);
}

int runEdges(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const LineTables& tables = builtInLineTables();
    const int z = opt.lines.z;
    Table t{{"Z", "symbol", "edge", "orbital", "energy_keV", "jump", "yield", "width_eV"}, {}};
    // Jump ratio, yield and width come from separate sources per shell; the width is looked up by
    // Z and shell, not read from the edge record.
    for (const EdgeRecord& e : tables.edges(z))
        t.rows.push_back({whole(z), text(symbolOf(z)), text(e.name), text(orbitalName(e.shell)),
                          number(e.keV), number(e.jump), number(e.fluorescenceYield),
                          number(edgeWidthEv(z, e.shell))});
    std::string extra = "  \"element\": " + jsonString(symbolOf(z)) + ",\n";
    // Coster–Kronig yields belong to a transition between shells and not to one edge, so they have
    // no column. They travel in `extra`, which write() uses for JSON alone.
    extra += "  \"coster_kronig\": [";
    const auto ck = tables.costerKronig(z);
    for (std::size_t i = 0; i < ck.size(); ++i)
        extra += (i ? ", " : "") + std::string("{\"transition\": ") + jsonString(ck[i].transition) +
                 ", \"yield\": " + jsonNumber(ck[i].probability) + "}";
    extra += "],\n  \"width_source\": " + jsonString(coreHoleWidthSource()) + ",\n";
    return write(opt, t, extra,
                 "{\"energy_keV\": \"keV\", \"jump\": \"ratio\", \"yield\": \"fluorescence "
                 "yield\", \"width_eV\": \"eV, core-hole width (FWHM)\"}",
                 out, err);
}

}  // namespace zarvel
