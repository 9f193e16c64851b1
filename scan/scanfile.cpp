// The three scan formats, their quirks, and the checks every scan passes.
#include "scan/scanfile.h"

#include "element/numbertext.h"
#include "element/quoting.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace zarvel {

ScanError::ScanError(std::string file, int line, const std::string& reason)
    : std::runtime_error(file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                         reason),
      m_file(std::move(file)),
      m_line(line) {}

namespace {

// The text is a view into the buffer given to parseScan, so a Line, and the fields cut from it,
// must not outlive that buffer. Numbers count from 1 and include blank lines, so they match what
// an editor shows.
struct Line {
    int number;
    std::string_view text;
};

// Returns a view into the same characters. The casts matter: std::isspace is undefined for a
// negative char, which bytes above 0x7f can be.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// LF, CR and CR LF each end a line. Text ending in a line break yields one more, empty, line, and
// empty text yields a single empty line; the parsers skip both.
std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The loop runs one step past the last character so that a final line without a line break
        // is still stored.
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            lines.push_back({number++, text.substr(start, i - start)});
            // Steps over the LF of a CR LF pair, which would otherwise count as a blank line and
            // shift later line numbers. In "a\r\nb" the break at 1 moves i to 2 and start to 3,
            // where "b" begins.
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

// Fields split at blanks, tabs, commas and semicolons.
std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    // Separators in a row count as one, so "1,,2" gives two fields and no empty one between them.
    auto sep = [](char c) {
        return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\v' || c == '\f';
    };
    while (i < s.size()) {
        while (i < s.size() && sep(s[i])) ++i;
        const std::size_t b = i;
        while (i < s.size() && !sep(s[i])) ++i;
        if (i > b) out.push_back(s.substr(b, i - b));
    }
    return out;
}

// A number token; nothing for text. NaN and infinity parse, and are refused by the caller.
std::optional<double> number(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = readDouble(t.data(), t.data() + t.size(), v);
    // The whole token must be used up: "12abc" is text, not 12.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// False for an empty list. NaN counts as a number here, so a line holding it is taken as data and
// then refused by addRow with its line number.
bool allNumbers(const std::vector<std::string_view>& f) {
    return !f.empty() && std::all_of(f.begin(), f.end(),
                                     [](std::string_view t) { return number(t).has_value(); });
}

std::string shown(std::string_view s) {
    std::string t(s.substr(0, 40));
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return "\"" + t + (s.size() > 40 ? "...\"" : "\"");
}

// The numbers of the data lines, with their line numbers and the labels of their columns.
struct Table {
    std::vector<std::string> labels;  ///< lower case; empty when the file names none
    std::vector<std::string> units;   ///< XDI's units per column ("ev", "kev"), where given
    // Rows may differ in length; build checks each against the highest column it uses. lineOf runs
    // parallel to rows, and addRow appends to both together.
    std::vector<std::vector<double>> rows;
    std::vector<int> lineOf;
};

// The row is stored only after its last field has been checked, so a throw leaves the table
// unchanged.
void addRow(Table& table, const Line& line, const std::vector<std::string_view>& f,
            const std::string& file) {
    std::vector<double> row;
    row.reserve(f.size());
    for (std::string_view t : f) {
        const auto v = number(t);
        if (!v) throw ScanError(file, line.number, "not a number: " + shown(t));
        if (!std::isfinite(*v))
            throw ScanError(file, line.number, "not a finite number: " + shown(t));
        row.push_back(*v);
    }
    table.rows.push_back(std::move(row));
    table.lineOf.push_back(line.number);
}

struct Parsed {
    Table table;
    std::string format, title, element, edge;
    std::vector<std::string> warnings;
    // Set by parseMad so that build does not warn about the signal column it falls back on.
    bool mad = false;
};

Parsed parseXdi(const std::vector<Line>& lines, const std::string& file) {
    Parsed p;
    p.format = "XDI";
    bool inData = false;
    for (const Line& line : lines) {
        const std::string_view t = trimmed(line.text);
        if (t.empty()) continue;
        if (t.front() == '#') {
            // Header fields count only up to the first data line.
            if (inData) continue;  // a comment among the data
            std::string_view body = trimmed(t.substr(1));
            const std::size_t colon = body.find(':');
            // Passes over header lines without a key and value, such as the "# XDI/1.0" line
            // itself and rulers of dashes.
            if (colon == std::string_view::npos) continue;
            const std::string key = lower(trimmed(body.substr(0, colon)));
            const std::string_view value = trimmed(body.substr(colon + 1));
            if (key.starts_with("column.")) {
                const auto n = number(key.substr(7));
                // The limits come before the conversion to an index, and the bound of 1000 keeps a
                // stray number from growing the label list without limit. NaN passes the
                // comparisons with 1 and 1000 but differs from its own floor, so it is refused
                // too.
                if (!n || *n < 1 || *n > 1000 || *n != std::floor(*n))
                    throw ScanError(file, line.number, "bad column number in " + shown(key));
                const std::size_t i = static_cast<std::size_t>(*n) - 1;
                const auto words = fields(value);
                // Columns may be declared in any order: "column.3" seen first makes three entries,
                // two of them empty until their own lines arrive. Labels and units must grow
                // together, since both are written at the same index.
                if (p.table.labels.size() <= i) {
                    p.table.labels.resize(i + 1);
                    p.table.units.resize(i + 1);
                }
                // The first word is the label and the second the unit: "energy eV" gives "energy"
                // and "ev". Further words are dropped.
                p.table.labels[i] = words.empty() ? "" : lower(words[0]);
                p.table.units[i] = words.size() > 1 ? lower(words[1]) : "";
            } else if (key == "element.symbol") {
                p.element = std::string(value);
            } else if (key == "element.edge") {
                p.edge = std::string(value);
            } else if (key == "sample.name") {
                p.title = std::string(value);
            }
            continue;
        }
        inData = true;
        addRow(p.table, line, fields(t), file);
    }
    return p;
}

// The classic format of MAD programs: a title line, the number of points, then energy and
// counts. The count is often wrong; the points that follow are taken.
Parsed parseMad(const std::vector<Line>& lines, std::size_t titleAt, std::size_t countAt,
                const std::string& file) {
    Parsed p;
    p.format = "MAD scan";
    p.mad = true;
    p.title = std::string(trimmed(lines[titleAt].text));
    // Taking field 0 needs a count line with at least one field; parseScan calls this only when it
    // has exactly one.
    const std::string_view declaredText = fields(lines[countAt].text)[0];
    const auto declared = number(declaredText);
    for (std::size_t i = countAt + 1; i < lines.size(); ++i) {
        const std::string_view t = trimmed(lines[i].text);
        if (t.empty() || t.front() == '#') continue;
        addRow(p.table, lines[i], fields(t), file);
    }
    if (declared && *declared != static_cast<double>(p.table.rows.size()))
        // The count as written: a huge or fractional one has no integer to print.
        p.warnings.push_back("the header says " + shownText(declaredText) +
                             " points, the file holds " + std::to_string(p.table.rows.size()));
    return p;
}

// Columns of numbers, '#' comments anywhere; a line of names before the data, or the last
// comment line before it when it has as many words as the data has columns, labels them.
Parsed parseColumns(const std::vector<Line>& lines, const std::string& file) {
    Parsed p;
    p.format = "columns";
    std::vector<std::string_view> lastComment;
    for (const Line& line : lines) {
        const std::string_view t = trimmed(line.text);
        if (t.empty()) continue;
        if (t.front() == '#' || t.front() == '!' || t.front() == '%') {
            // Each comment replaces the one before, and none is kept once data has begun, so the
            // candidate for labels is the comment closest above the first row.
            if (p.table.rows.empty()) lastComment = fields(trimmed(t.substr(1)));
            continue;
        }
        const auto f = fields(t);
        if (f.empty()) continue;  // separators alone (",,", ";", form feeds): a blank line
        // Only one line of names is accepted, and its first word must not be a number. A second
        // line of text, or one such as "12658 abc", goes on to addRow and is refused there with
        // its line number.
        if (p.table.rows.empty() && p.table.labels.empty() && !allNumbers(f) &&
            !number(f.front())) {
            for (std::string_view w : f) p.table.labels.push_back(lower(w));
            continue;
        }
        // The first data row decides, since only now is the number of columns known. A names line
        // found earlier takes precedence, and a comment made only of numbers is not taken for
        // labels.
        if (p.table.rows.empty() && p.table.labels.empty() && allNumbers(f) &&
            lastComment.size() == f.size() && !allNumbers(lastComment))
            for (std::string_view w : lastComment) p.table.labels.push_back(lower(w));
        addRow(p.table, line, f, file);
    }
    return p;
}

// The order of `names` is the order of preference, whatever the order in the file: looking for
// "itrans" then "it" in columns "it, itrans" returns 1. The match is exact, so names must be given
// in lower case, as the labels are stored.
std::optional<std::size_t> findLabel(const Table& t,
                                     std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        for (std::size_t i = 0; i < t.labels.size(); ++i)
            if (t.labels[i] == n) return i;
    return std::nullopt;
}

std::string columnList(const Table& t) {
    std::string s;
    for (const std::string& l : t.labels) s += (s.empty() ? "" : ", ") + (l.empty() ? "?" : l);
    return s.empty() ? "none named" : shownText(s);
}

// Text that reads as a number is a position counted from 1, even if a label looks the same: "3"
// gives index 2. The index is not compared with the table's width here; build does that row by
// row. Labels match in any case, and the first of two equal ones wins.
std::size_t resolve(const Table& t, const std::string& column, const std::string& file) {
    if (const auto n = number(column)) {
        if (*n >= 1 && *n <= 1000 && *n == std::floor(*n)) return static_cast<std::size_t>(*n) - 1;
        throw ScanError(file, 0,
                        "no column " + quotedText(column) + " (columns are numbered from 1)");
    }
    for (std::size_t i = 0; i < t.labels.size(); ++i)
        if (t.labels[i] == lower(column)) return i;
    throw ScanError(file, 0,
                    "no column " + quotedText(column) + " (columns: " + columnList(t) + ")");
}

std::string label(const Table& t, std::size_t i) {
    return i < t.labels.size() && !t.labels[i].empty() ? shownText(t.labels[i])
                                                       : "column " + std::to_string(i + 1);
}

// Energies in eV from values in eV or keV, told apart by their range (or XDI's unit).
void toElectronvolts(std::vector<double>& e, std::string_view unit, const std::string& file) {
    // The list must not be empty, as both ends are dereferenced; the callers refuse empty scans
    // first.
    const auto [lo, hi] = std::minmax_element(e.begin(), e.end());
    bool keV = false;
    // A unit named in the file settles the matter without a look at the range.
    if (unit == "kev") {
        keV = true;
    } else if (unit == "ev") {
        keV = false;
    } else if (*lo >= kScanMinKeV && *hi <= kScanMaxKeV) {
        // Both ends must lie in the same window, and the windows do not overlap. 12.62 to 12.70 is
        // taken as keV and becomes 12620 to 12700, 12620 to 12700 stays as it is, and 150 to 1500
        // fits neither and is refused.
        keV = true;
    } else if (!(*lo >= kScanMinKeV * 1000 && *hi <= kScanMaxKeV * 1000)) {
        std::ostringstream os;
        os << "energies " << *lo << " to " << *hi
           << " are neither keV (1 to 200) nor eV (1000 to 200000)";
        throw ScanError(file, 0, os.str());
    }
    if (keV)
        for (double& v : e) v *= 1000;
}

// Runs after the unit conversion, so its messages speak of eV. `lineOf` either has one entry per
// point or is empty, in which case the messages give the point's number, counted from 1.
void checkScan(const Scan& s, const std::vector<int>& lineOf) {
    if (s.energyEv.size() < kMinScanPoints)
        throw ScanError(s.file, 0,
                        "only " + std::to_string(s.energyEv.size()) + " points; a scan needs " +
                            std::to_string(kMinScanPoints));
    for (std::size_t i = 1; i < s.energyEv.size(); ++i) {
        const int line = lineOf.empty() ? 0 : lineOf[i];
        const std::string where = lineOf.empty() ? "point " + std::to_string(i + 1) + ": " : "";
        std::ostringstream os;
        // The default of six digits would print 12658.12 and 12658.14 both as 12658.1 and hide the
        // difference being reported.
        os.precision(10);
        // Equal neighbours are refused as well as falling ones: differenceKK divides by the step
        // between neighbouring energies, which would be zero.
        if (s.energyEv[i] == s.energyEv[i - 1]) {
            os << where << "energy " << s.energyEv[i] << " eV repeats the one before";
            throw ScanError(s.file, line, os.str());
        }
        if (s.energyEv[i] < s.energyEv[i - 1]) {
            os << where << "energies not increasing: " << s.energyEv[i] << " eV after "
               << s.energyEv[i - 1] << " eV";
            throw ScanError(s.file, line, os.str());
        }
    }
    // Columns read from a file are already finite, but their ratio can still overflow; values
    // given as arrays get their only finiteness check here.
    for (std::size_t i = 0; i < s.signal.size(); ++i)
        if (!std::isfinite(s.signal[i]))
            throw ScanError(s.file, lineOf.empty() ? 0 : lineOf[i],
                            "the signal is not a finite number");
}

// Chooses the columns in a fixed order: a named signal column, then a named intensity over i0,
// then known labels, then simply the first column that is not the energy. A warning is added where
// labels do not meet the caller's preference or where the signal is guessed among several columns.
Scan build(Parsed p, const std::string& file, const ScanReadOptions& o) {
    Table& t = p.table;
    if (t.rows.empty()) throw ScanError(file, 0, "no data lines");
    Scan s;
    s.file = file;
    s.format = p.format;
    s.title = p.title;
    s.element = p.element;
    s.edge = p.edge;
    s.warnings = std::move(p.warnings);

    // A column named by the caller wins, then a known label, then the first column.
    const std::size_t energy =
        !o.energy.empty() ? resolve(t, o.energy, file)
                          : findLabel(t, {"energy", "e", "energy_ev", "energy_kev"}).value_or(0);
    const bool wantTrans = o.prefer == ScanReadOptions::Prefer::transmission;
    enum class Form { asGiven, ratio, log } form = Form::asGiven;
    std::size_t sig = 1, ref = 0;
    // A named signal is used as it stands: the i0 and intensity choices are not looked at, and the
    // kind follows from the preference alone.
    if (!o.signal.empty()) {
        sig = resolve(t, o.signal, file);
        s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
    } else {
        const auto i0 =
            !o.i0.empty() ? std::optional(resolve(t, o.i0, file)) : findLabel(t, {"i0"});
        const auto ifl = findLabel(t, {"ifluor", "if"});
        const auto itr = findLabel(t, {"itrans", "it", "i1"});
        const auto muf = findLabel(t, {"mufluor"});
        const auto mut = findLabel(t, {"mutrans"});
        // On success this sets the column, the form and, for a ratio, the reference through the
        // comma expressions; on failure it changes nothing, so the next choice can be tried. A
        // ready-made column wins over one that has to be computed.
        auto fluorescence = [&]() -> bool {
            if (muf) return sig = *muf, form = Form::asGiven, true;
            if (ifl && i0) return sig = *ifl, ref = *i0, form = Form::ratio, true;
            return false;
        };
        // Works like the fluorescence choice, but with a logarithm in place of the ratio.
        auto transmission = [&]() -> bool {
            if (mut) return sig = *mut, form = Form::asGiven, true;
            if (itr && i0) return sig = *itr, ref = *i0, form = Form::log, true;
            return false;
        };
        if (!o.intensity.empty()) {
            // A named intensity is useless without a reference, so this is an error and not a
            // reason to fall back on other columns.
            if (!i0)
                throw ScanError(file, 0,
                                "no i0 column to divide " + quotedText(o.intensity) + " by");
            sig = resolve(t, o.intensity, file);
            ref = *i0;
            form = wantTrans ? Form::log : Form::ratio;
            s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
        } else if (!wantTrans && fluorescence()) {
            // Fluorescence is tried first unless transmission is preferred.
            s.kind = SignalKind::fluorescence;
        } else if (transmission()) {
            s.kind = SignalKind::transmission;
            // Warns only if fluorescence was asked for; with no preference, taking the
            // transmission is an ordinary outcome.
            if (o.prefer == ScanReadOptions::Prefer::fluorescence)
                s.warnings.push_back("no fluorescence columns: the transmission is taken");
        } else if (fluorescence()) {
            s.kind = SignalKind::fluorescence;
            if (wantTrans)
                s.warnings.push_back("no transmission columns: the fluorescence is taken");
        } else {
            // With the energy in column 0 the signal is column 1; with the energy anywhere else it
            // is column 0.
            sig = energy == 0 ? 1 : 0;
            s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
            const std::size_t columns = t.rows.front().size();
            // With two columns there is nothing to choose between, so the guess needs no warning.
            if (columns > 2 && !p.mad)
                s.warnings.push_back(label(t, sig) + " taken as the signal, of " +
                                     std::to_string(columns) + " columns");
        }
    }
    // Records the formula used, for instance "ifluor/i0" or "ln(i0/itrans)", with "column 3" and
    // the like where a column has no label.
    s.signalText = form == Form::ratio ? label(t, sig) + "/" + label(t, ref)
                   : form == Form::log ? "ln(" + label(t, ref) + "/" + label(t, sig) + ")"
                                       : label(t, sig) + " as given";

    // The shortest row that will do. The reference counts only when it is used: energy 0, signal 3
    // and reference 1 need 4 numbers. Longer rows are fine.
    const std::size_t need = std::max({energy, sig, form == Form::asGiven ? 0 : ref}) + 1;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        if (row.size() < need)
            throw ScanError(file, t.lineOf[r],
                            std::to_string(row.size()) +
                                (row.size() == 1 ? " number" : " numbers") + " where " +
                                label(t, need - 1) + " is needed");
        const double e = row[energy];
        double v = row[sig];
        if (form == Form::ratio) {
            // Only zero is refused for a ratio; the logarithm below needs both counts positive.
            if (row[ref] == 0) throw ScanError(file, t.lineOf[r], label(t, ref) + " is 0");
            v = row[sig] / row[ref];
        } else if (form == Form::log) {
            if (!(row[ref] > 0 && row[sig] > 0))
                throw ScanError(
                    file, t.lineOf[r],
                    label(t, ref) + " and " + label(t, sig) + " must be positive for ln(I0/It)");
            // The reference stands on top, so the value rises as less gets through: 1000 over 500
            // gives 0.693, 1000 over 250 gives 1.386.
            v = std::log(row[ref] / row[sig]);
        }
        s.energyEv.push_back(e);
        s.signal.push_back(v);
    }
    // Only parseXdi fills the units; an empty one leaves the decision to the range of the
    // energies.
    const std::string unit = energy < t.units.size() ? t.units[energy] : "";
    toElectronvolts(s.energyEv, unit, file);
    // Each row has added exactly one point, so the table's line numbers fit the scan's indices.
    checkScan(s, t.lineOf);
    return s;
}

}  // namespace

Scan parseScan(std::string_view text, const std::string& file, const ScanReadOptions& options) {
    const std::vector<Line> lines = splitLines(text);
    std::vector<std::size_t> nonBlank;
    // Two non-blank lines are enough to tell the formats apart, so the search stops there.
    for (std::size_t i = 0; i < lines.size() && nonBlank.size() < 2; ++i)
        if (!trimmed(lines[i].text).empty()) nonBlank.push_back(i);
    if (nonBlank.empty()) throw ScanError(file, 0, "empty file");
    const std::string_view first = trimmed(lines[nonBlank[0]].text);
    // The XDI test comes first because such a file also begins with '#', and parseColumns would
    // pass over its header fields as plain comments.
    if (first.front() == '#' && first.find("XDI/") != std::string_view::npos)
        return build(parseXdi(lines, file), file, options);
    if (nonBlank.size() == 2 && first.front() != '#' && !allNumbers(fields(first))) {
        const auto second = fields(lines[nonBlank[1]].text);
        const auto n = second.size() == 1 ? number(second[0]) : std::nullopt;
        // A title followed by one whole number alone on its line, such as "120", marks a MAD scan.
        // A line of names followed by "12600 1.0" has two fields there and goes to parseColumns.
        if (n && *n >= 0 && *n == std::floor(*n))
            return build(parseMad(lines, nonBlank[0], nonBlank[1], file), file, options);
    }
    return build(parseColumns(lines, file), file, options);
}

Scan readScanFile(const std::filesystem::path& path, const ScanReadOptions& options) {
    const std::string name = path.string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ScanError(name, 0, "cannot be read (" + ec.message() + ")");
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > kMaxScanBytes) throw ScanError(name, 0, "too large for a scan");
    // Binary mode keeps the bytes read equal to the file size on platforms that translate line
    // ends; splitLines copes with the carriage returns.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScanError(name, 0, "cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A read that comes up short sets the stream's fail state, so a file that shrank since its
    // size was taken is refused and not padded with zero bytes.
    if (!in) throw ScanError(name, 0, "cannot be read");
    return parseScan(text, name, options);
}

Scan scanFromArrays(std::span<const double> energy, std::span<const double> signal, SignalKind kind,
                    const std::string& name) {
    if (energy.size() != signal.size())
        throw ScanError(name, 0,
                        std::to_string(energy.size()) + " energies but " +
                            std::to_string(signal.size()) + " signal values");
    Scan s;
    s.file = name;
    s.format = "arrays";
    s.kind = kind;
    s.signalText = "signal as given";
    s.energyEv.assign(energy.begin(), energy.end());
    s.signal.assign(signal.begin(), signal.end());
    // Has to happen here, as checkScan would let NaN through: it is neither equal to nor less than
    // its neighbour.
    for (std::size_t i = 0; i < s.energyEv.size(); ++i)
        if (!std::isfinite(s.energyEv[i]))
            throw ScanError(name, 0, "energy " + std::to_string(i + 1) + " is not a finite number");
    if (s.energyEv.empty()) throw ScanError(name, 0, "no points");
    // No unit comes with arrays, so keV or eV is decided by the range.
    toElectronvolts(s.energyEv, "", name);
    checkScan(s, {});
    return s;
}

// Returns an empty string on success, else the message to show; it does not throw for a bad role
// or column. Whether the column exists is found out only when a scan is read.
std::string setScanColumn(ScanReadOptions& options, std::string_view role,
                          std::string_view column) {
    // The order must match kScanColumnRoles, as the loop uses one index for both; a new role needs
    // an entry in each at the same place.
    std::string* const slots[] = {&options.energy, &options.signal, &options.i0,
                                  &options.intensity};
    for (std::size_t i = 0; i < std::size(kScanColumnRoles); ++i)
        if (role == kScanColumnRoles[i]) {
            if (column.empty())
                return "the " + std::string(role) + " column needs a label or a number";
            *slots[i] = std::string(column);
            return {};
        }
    std::string roles;
    // Joins the roles with commas and puts "or" before the last, as in "a, b, c or d".
    for (std::size_t i = 0; i < std::size(kScanColumnRoles); ++i)
        roles += std::string(i == 0                                 ? ""
                             : i + 1 == std::size(kScanColumnRoles) ? " or "
                                                                    : ", ") +
                 std::string(kScanColumnRoles[i]);
    return "unknown column role " + quotedText(role) + " (" + roles + ")";
}

}  // namespace zarvel
