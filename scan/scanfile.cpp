// The three scan formats, their quirks, and the checks every scan passes.
#include "scan/scanfile.h"

#include "element/numbertext.h"
#include "element/quoting.h"
#include "element/symbols.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace zarvel {

ScanError::ScanError(std::string file, int line, const std::string& reason)
    : std::runtime_error(shownText(file, kShownPathChars) +
                         (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + reason),
      m_file(std::move(file)),
      m_line(line) {}

namespace {

// One line as a view into the scanned text, so it is valid only as long as that text is. Numbers
// start at 1, which leaves 0 free to mean "the whole file" in a ScanError.
struct Line {
    int number;
    std::string_view text;
};

// The result is a view into `s`. The casts are needed because std::isspace is undefined for a
// negative char, which a byte of 0x80 or more is where char is signed.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Works byte by byte. Labels, units and XDI keys go through it before they are compared, so
// "Energy" and "energy" are the same column.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The lines of a text one at a time, without a copy: every CR, LF or CR LF ends one, and the
// text's end ends the last (an empty one after a final line break).
class Lines {
  public:
    explicit Lines(std::string_view text) : m_text(text) {}
    bool next(Line& line) {
        if (m_done) return false;
        std::size_t i = m_pos;
        while (i < m_text.size() && m_text[i] != '\n' && m_text[i] != '\r') ++i;
        line = {m_number++, m_text.substr(m_pos, i - m_pos)};
        if (i == m_text.size()) {
            m_done = true;
        } else {
            // Steps over the LF of a CR LF pair, so that "a\r\nb" is two lines. Without it an
            // empty line would come between them, and every later number in a message would be too
            // high.
            if (m_text[i] == '\r' && i + 1 < m_text.size() && m_text[i + 1] == '\n') ++i;
            m_pos = i + 1;
        }
        return true;
    }

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 1;
    bool m_done = false;
};

// Fields split at blanks, tabs, commas and semicolons, into `out`.
void fields(std::string_view s, std::vector<std::string_view>& out) {
    // Keeps the vector's capacity, so a caller that passes the same vector for each row does not
    // allocate again.
    out.clear();
    std::size_t i = 0;
    auto sep = [](char c) {
        return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\v' || c == '\f';
    };
    while (i < s.size()) {
        while (i < s.size() && sep(s[i])) ++i;
        const std::size_t b = i;
        while (i < s.size() && !sep(s[i])) ++i;
        // A run of separators counts as one and none yields an empty field: "1,,2;" gives "1" and
        // "2". A line of separators alone gives no fields.
        if (i > b) out.push_back(s.substr(b, i - b));
    }
}

std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    fields(s, out);
    return out;
}

// A number token; nothing for text. NaN and infinity parse, and are refused by the caller.
std::optional<double> number(std::string_view t) {
    // One leading plus sign is taken off here, before the conversion sees the token.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = readDouble(t.data(), t.data() + t.size(), v);
    // The whole token must be used up, so "12eV" is text and not 12.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

bool allNumbers(const std::vector<std::string_view>& f) {
    // std::all_of is true for an empty range, so the empty case is excluded by hand: a line
    // without fields is not a line of numbers.
    return !f.empty() && std::all_of(f.begin(), f.end(),
                                     [](std::string_view t) { return number(t).has_value(); });
}

std::string shown(std::string_view s) {
    std::string t(s.substr(0, 40));
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
    return "\"" + t + (s.size() > 40 ? "...\"" : "\"");
}

// What a file says before its data: the format, the columns' labels and units, XDI's element
// and edge, the title.
struct Header {
    std::string format, title, element, edge;
    std::vector<std::string> labels;  ///< lower case; empty when the file names none
    std::vector<std::string> units;   ///< XDI's units per column ("ev", "kev"), where given
    std::vector<std::string> warnings;
    // Set for the MAD format. It lets Builder treat a signal taken as given as counts, with a
    // sigma of its own, and as fluorescence.
    bool mad = false;
};

// The order of `names` is the order of preference, ahead of the order of the columns: for
// {"itrans", "it", "i1"} a column "itrans" wins over an "i1" that stands to its left. Labels are
// stored in lower case, so the names must be too.
std::optional<std::size_t> findLabel(const Header& t,
                                     std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        for (std::size_t i = 0; i < t.labels.size(); ++i)
            if (t.labels[i] == n) return i;
    return std::nullopt;
}

// A column without a label, such as a gap between XDI's Column.N lines, shows as "?".
std::string columnList(const Header& t) {
    std::string s;
    for (const std::string& l : t.labels) s += (s.empty() ? "" : ", ") + (l.empty() ? "?" : l);
    return s.empty() ? "none named" : shownText(s);
}

// Turns the user's name for a column into a 0-based index. A number is tried first, so "3" is
// index 2 even if some column is labelled "3"; "0", "2.5" and NaN are refused. A numbered column
// may lie beyond those the file has, which Builder::row finds out through m_need.
std::size_t resolve(const Header& t, const std::string& column, const std::string& file) {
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

// The name of column `i` for messages. It holds for any index, also past the labels: index 1
// without a label is "column 2".
std::string label(const Header& t, std::size_t i) {
    return i < t.labels.size() && !t.labels[i].empty() ? shownText(t.labels[i])
                                                       : "column " + std::to_string(i + 1);
}

std::string numberText(double v) {
    std::ostringstream os;
    os.precision(6);
    os << v;
    return os.str();
}

// Energies in eV from values in eV or keV, told apart by their range (or XDI's unit), and
// within Zarvel's range either way.
void toElectronvolts(std::vector<double>& e, std::string_view unit, const std::string& file) {
    const auto [lo, hi] = std::minmax_element(e.begin(), e.end());
    bool keV = false;
    if (unit == "kev" || unit == "ev") {
        keV = unit == "kev";
        // The limits are held in keV, so they are scaled to the unit the file states: 1 to 200 for
        // "kev", 1000 to 200000 for "ev". A stated unit is believed, and energies that do not fit
        // it are refused instead of being read in the other unit.
        const double scale = keV ? 1 : 1000;
        if (!(*lo >= kScanMinKeV * scale && *hi <= kScanMaxKeV * scale))
            throw ScanError(file, 0,
                            "energies " + numberText(*lo) + " to " + numberText(*hi) +
                                (keV ? " keV" : " eV") + " are outside " +
                                numberText(kScanMinKeV * scale) + " to " +
                                numberText(kScanMaxKeV * scale) + (keV ? " keV" : " eV"));
    } else if (*lo >= kScanMinKeV && *hi <= kScanMaxKeV) {
        // Both ends must lie in the range, and the two ranges do not overlap, so no scan fits
        // both. 12.6 to 12.7 is keV and becomes 12600 to 12700; 150 to 1500 fits neither and is
        // refused.
        keV = true;
    } else if (!(*lo >= kScanMinKeV * 1000 && *hi <= kScanMaxKeV * 1000)) {
        throw ScanError(file, 0,
                        "energies " + numberText(*lo) + " to " + numberText(*hi) +
                            " are neither keV (1 to 200) nor eV (1000 to 200000)");
    }
    if (keV)
        for (double& v : e) v *= 1000;
}

// The checks shared by scans from files and from arrays. Energies must already be in eV, since the
// warnings of the sort name them so.
void checkScan(Scan& s) {
    // Sorting comes first because it merges repeated energies, and the minimum applies to the
    // merged points: ten lines of which two share an energy leave nine points and are refused.
    sortScanPoints(s);
    const std::vector<int>& lineOf = s.lines;
    if (s.energyEv.size() < kMinScanPoints)
        throw ScanError(s.file, 0,
                        "only " + std::to_string(s.energyEv.size()) + " points; a scan needs " +
                            std::to_string(kMinScanPoints));
    // Fields read from a file are finite one by one, but a quotient of two can still overflow, and
    // signals from arrays are not looked at before this loop.
    for (std::size_t i = 0; i < s.signal.size(); ++i)
        if (!std::isfinite(s.signal[i]))
            throw ScanError(s.file, lineOf.empty() ? 0 : lineOf[i],
                            "the signal is not a finite number");
}

// A number that can be a count: whole and not negative.
bool isCount(double v) {
    // NaN fails the first comparison. The upper bound is needed because very large doubles are all
    // whole, so 1e300 or infinity would pass the floor test.
    return v >= 0 && v == std::floor(v) && v < 1e15;
}

// The scan of a file's data lines, taken one at a time: the columns are chosen at the first
// (every label is known by then), and of each line only the energy and the signal are kept.
class Builder {
  public:
    // Header, file name and options are held by reference and must outlive the builder. The
    // parsers rely on this: what they add to the header after construction is still seen here.
    Builder(Header& header, const std::string& file, const ScanReadOptions& options)
        : m_h(header), m_file(file), m_o(options) {}

    // Takes one data line. All its fields must be finite numbers, even those of columns that are
    // not used. The first line also fixes the columns through start(), so the header must be
    // complete by then.
    void row(const Line& line, const std::vector<std::string_view>& f) {
        m_values.clear();
        for (std::string_view t : f) {
            const auto v = number(t);
            if (!v) throw ScanError(m_file, line.number, "not a number: " + shown(t));
            if (!std::isfinite(*v))
                throw ScanError(m_file, line.number, "not a finite number: " + shown(t));
            m_values.push_back(*v);
        }
        if (!m_started) start(f.size());
        // Tested before the point is added, so exactly kMaxScanPoints are accepted and the next
        // line throws. Memory stays bounded while the file is still being read.
        if (m_s.energyEv.size() == kMaxScanPoints)
            throw ScanError(m_file, line.number,
                            "more than " + std::to_string(kMaxScanPoints) +
                                " points, the most a scan may have");
        const std::vector<double>& row = m_values;
        // m_need is one more than the highest index used, so after this check the energy, signal
        // and reference can be indexed freely. A line may be longer than the first one or shorter,
        // as long as it reaches that far.
        if (row.size() < m_need)
            throw ScanError(m_file, line.number,
                            std::to_string(row.size()) +
                                (row.size() == 1 ? " number" : " numbers") + " where " +
                                label(m_h, m_need - 1) + " is needed");
        double v = row[m_sig];
        // Once a row fails this it stays false for the rest of the scan. Until then each row adds
        // one sigma, which keeps sigma in step with signal; finish() drops the partial list. A
        // column taken as given counts only in the MAD format, as elsewhere it may be a μ.
        const bool counts = m_counts && isCount(row[m_sig]) &&
                            (m_form == Form::asGiven ? m_h.mad : isCount(row[m_ref]));
        m_counts = counts;
        if (m_form == Form::ratio) {
            if (row[m_ref] == 0) throw ScanError(m_file, line.number, label(m_h, m_ref) + " is 0");
            v = row[m_sig] / row[m_ref];
            // Poisson errors of both counts carried through the quotient. 100 over 10000 gives
            // 0.01 with sigma 10/10000 * sqrt(1.01), about 0.001005. The floor of 1 keeps a count
            // of 0 from getting a sigma of 0.
            if (counts)
                m_s.sigma.push_back(std::sqrt(std::max(row[m_sig], 1.0)) / row[m_ref] *
                                    std::sqrt(1 + row[m_sig] / row[m_ref]));
        } else if (m_form == Form::log) {
            if (!(row[m_ref] > 0 && row[m_sig] > 0))
                throw ScanError(m_file, line.number,
                                label(m_h, m_ref) + " and " + label(m_h, m_sig) +
                                    " must be positive for ln(I0/It)");
            v = std::log(row[m_ref] / row[m_sig]);
            // The error of a logarithm is the relative error of its argument, here of both counts.
            // I0 = 40000 and It = 10000 give ln 4 = 1.386 with sigma sqrt(0.0001 + 0.000025),
            // about 0.011. Neither divisor can be 0 after the check above.
            if (counts) m_s.sigma.push_back(std::sqrt(1 / row[m_sig] + 1 / row[m_ref]));
            if (const double ratio = row[m_sig] / row[m_ref]; ratio < m_lowestRatio) {
                m_lowestRatio = ratio;
                m_lowestLine = line.number;
            }
        }
        // A count's Poisson error is its root: 10000 gives 100, and 0 gives 1.
        if (counts && m_form == Form::asGiven) m_s.sigma.push_back(std::sqrt(std::max(v, 1.0)));
        m_s.energyEv.push_back(row[m_energy]);
        m_s.signal.push_back(v);
        m_s.lines.push_back(line.number);
    }

    // True until the first data line. The parsers use it to tell header comments from comments
    // among the data.
    bool empty() const { return !m_started; }

    // Completes the scan and hands it over. Call it once, after the last row, since it moves the
    // contents out of the builder.
    Scan finish() {
        if (!m_started) throw ScanError(m_file, 0, "no data lines");
        // Taken over here and not in start(), because parseMad can compare its point count only
        // after the last row.
        for (std::string& w : m_h.warnings) m_s.warnings.push_back(std::move(w));
        toElectronvolts(m_s.energyEv, m_unit, m_file);
        // A list that stops at the first row without counts no longer matches the points, so none
        // of it is kept. This must come before checkScan, whose sort carries sigma along only
        // where it has one value per point.
        if (!m_counts) m_s.sigma.clear();
        if (m_form == Form::log && m_lowestRatio < kMinTransmissionRatio) {
            std::ostringstream os;
            os.precision(3);
            os << "I_t/I_0 falls to " << m_lowestRatio << " (line " << m_lowestLine << "), below "
               << kMinTransmissionRatio
               << ": a sample this thick flattens the white line (f'' at the peak may come out "
                  "low)";
            m_s.warnings.push_back(os.str());
        }
        checkScan(m_s);
        m_s.energyEv.shrink_to_fit();
        m_s.signal.shrink_to_fit();
        m_s.lines.shrink_to_fit();
        // A member is not moved by a plain return, so without std::move the vectors would be
        // copied.
        return std::move(m_s);
    }

  private:
    // The signal as a function of its columns: the column itself, sig/ref, or ln(ref/sig).
    enum class Form { asGiven, ratio, log };

    // The columns of energy and signal, from the options and the labels; `columns`, the first
    // data line's, tells an unlabelled file's signal.
    void start(std::size_t columns) {
        m_started = true;
        Scan& s = m_s;
        const ScanReadOptions& o = m_o;
        const Header& t = m_h;
        const std::string& file = m_file;
        s.file = file;
        s.format = t.format;
        s.title = t.title;
        s.element = t.element;
        s.edge = t.edge;
        const std::size_t energy =
            !o.energy.empty()
                ? resolve(t, o.energy, file)
                : findLabel(t, {"energy", "e", "energy_ev", "energy_kev"}).value_or(0);
        // No unit is stated for a column beyond the header's list, and toElectronvolts then goes
        // by the range of the values. An unknown unit, such as "angstrom", is refused because the
        // numbers could still happen to fall within a range.
        m_unit = energy < t.units.size() ? t.units[energy] : "";
        if (!m_unit.empty() && m_unit != "ev" && m_unit != "kev")
            throw ScanError(file, 0,
                            "the energy's unit " + quotedText(m_unit) + " is neither eV nor keV");
        const bool wantTrans = o.prefer == ScanReadOptions::Prefer::transmission;
        Form form = Form::asGiven;
        std::size_t sig = 1, ref = 0;
        if (!o.signal.empty()) {
            sig = resolve(t, o.signal, file);
            s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
            // With no preference given, nothing says what the named column holds, so the default
            // kind is marked as not known and signalName calls it "absorption".
            s.kindKnown = o.prefer != ScanReadOptions::Prefer::automatic;
        } else {
            const auto i0 =
                !o.i0.empty() ? std::optional(resolve(t, o.i0, file)) : findLabel(t, {"i0"});
            const auto ifl = findLabel(t, {"ifluor", "if"});
            const auto itr = findLabel(t, {"itrans", "it", "i1"});
            const auto muf = findLabel(t, {"mufluor"});
            const auto mut = findLabel(t, {"mutrans"});
            // A ready-made μ column is preferred to the quotient of intensities. sig, ref and form
            // are set only when the result is true, so a failed try leaves the defaults for the
            // next one. The same holds for transmission().
            auto fluorescence = [&]() -> bool {
                if (muf) return sig = *muf, form = Form::asGiven, true;
                if (ifl && i0) return sig = *ifl, ref = *i0, form = Form::ratio, true;
                return false;
            };
            auto transmission = [&]() -> bool {
                if (mut) return sig = *mut, form = Form::asGiven, true;
                if (itr && i0) return sig = *itr, ref = *i0, form = Form::log, true;
                return false;
            };
            // An intensity column always needs an incident one, named by the options or labelled
            // "i0". The preference picks the formula: the logarithm for transmission, otherwise
            // the plain quotient.
            if (!o.intensity.empty()) {
                if (!i0)
                    throw ScanError(file, 0,
                                    "no i0 column to divide " + quotedText(o.intensity) + " by");
                sig = resolve(t, o.intensity, file);
                ref = *i0;
                form = wantTrans ? Form::log : Form::ratio;
                s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
            } else if (!wantTrans && fluorescence()) {
                s.kind = SignalKind::fluorescence;
            } else if (transmission()) {
                s.kind = SignalKind::transmission;
                if (o.prefer == ScanReadOptions::Prefer::fluorescence)
                    s.warnings.push_back("no fluorescence columns: the transmission is taken");
            } else if (fluorescence()) {
                s.kind = SignalKind::fluorescence;
                if (wantTrans)
                    s.warnings.push_back("no transmission columns: the fluorescence is taken");
            } else {
                // The first column that is not the energy. A file of one column passes here with
                // sig = 1 and is refused by row(), which then needs two numbers.
                sig = energy == 0 ? 1 : 0;
                s.kind = wantTrans ? SignalKind::transmission : SignalKind::fluorescence;
                // The MAD scan format holds fluorescence counts; another column as it stands
                // is what its label says, which is neither kind.
                s.kindKnown = t.mad || o.prefer != ScanReadOptions::Prefer::automatic;
                if (columns > 2 && !t.mad)
                    s.warnings.push_back(label(t, sig) + " taken as the signal, of " +
                                         std::to_string(columns) + " columns");
            }
        }
        s.signalText = form == Form::ratio ? label(t, sig) + "/" + label(t, ref)
                       : form == Form::log ? "ln(" + label(t, ref) + "/" + label(t, sig) + ")"
                                           : label(t, sig) + " as given";
        m_energy = energy;
        m_sig = sig;
        m_ref = ref;
        m_form = form;
        // The reference counts only where the formula reads it. Energy 0, signal 4 and reference 1
        // need five numbers on each line.
        m_need = std::max({energy, sig, form == Form::asGiven ? 0 : ref}) + 1;
    }

    Header& m_h;
    const std::string& m_file;
    const ScanReadOptions& m_o;
    Scan m_s;
    bool m_started = false;
    std::string m_unit;
    std::size_t m_energy = 0, m_sig = 1, m_ref = 0, m_need = 2;
    Form m_form = Form::asGiven;
    std::vector<double> m_values;
    bool m_counts = true;      // every intensity so far a count: a whole number ≥ 0
    // Starting at 1 means that ratios of 1 or more are not recorded. The warning needs a ratio
    // below kMinTransmissionRatio, so m_lowestLine is set whenever it is printed.
    double m_lowestRatio = 1;  // the smallest I_t/I_0 of a transmission, and its line
    int m_lowestLine = 0;
};

// Header lines have the form "# Key: value" and are read up to the first data line. Lines without
// a colon are passed over, and a key that appears twice keeps its last value, except that labels
// and units go by column number.
Scan parseXdi(Lines& lines, const std::string& file, const ScanReadOptions& options) {
    Header h;
    h.format = "XDI";
    Builder b(h, file, options);
    std::vector<std::string_view> f;
    Line line{};
    while (lines.next(line)) {
        const std::string_view t = trimmed(line.text);
        if (t.empty()) continue;
        if (t.front() == '#') {
            if (!b.empty()) continue;  // a comment among the data
            std::string_view body = trimmed(t.substr(1));
            const std::size_t colon = body.find(':');
            if (colon == std::string_view::npos) continue;
            const std::string key = lower(trimmed(body.substr(0, colon)));
            // Only the first colon separates, so a value may hold colons of its own.
            const std::string_view value = trimmed(body.substr(colon + 1));
            if (key.starts_with("column.")) {
                const auto n = number(key.substr(7));
                // The upper limit also bounds the resize below, so a huge column number cannot ask
                // for a huge list of labels.
                if (!n || *n < 1 || *n > 1000 || *n != std::floor(*n))
                    throw ScanError(file, line.number, "bad column number in " + shown(key));
                const std::size_t i = static_cast<std::size_t>(*n) - 1;
                const auto words = fields(value);
                // Labels and units grow together and stay equally long. "Column.1: energy eV" sets
                // labels[0] to "energy" and units[0] to "ev". Columns may come in any order, and
                // skipped ones keep an empty label.
                if (h.labels.size() <= i) {
                    h.labels.resize(i + 1);
                    h.units.resize(i + 1);
                }
                h.labels[i] = words.empty() ? "" : lower(words[0]);
                h.units[i] = words.size() > 1 ? lower(words[1]) : "";
            } else if (key == "element.symbol") {
                h.element = std::string(scanElementSymbol(value));
                if (h.element.empty() && !value.empty())
                    h.warnings.push_back("Element.symbol " + quotedText(value) +
                                         " is no element: left aside");
            } else if (key == "element.edge") {
                h.edge = std::string(value);
            } else if (key == "sample.name") {
                h.title = std::string(value);
            }
            continue;
        }
        fields(t, f);
        b.row(line, f);
    }
    return b.finish();
}

// The classic format of MAD programs: a title line, the number of points, then energy and
// counts. The count is often wrong; the points that follow are taken.
Scan parseMad(Lines& lines, std::string_view title, std::string_view declaredText,
              const std::string& file, const ScanReadOptions& options) {
    Header h;
    h.format = "MAD scan";
    h.mad = true;
    h.title = std::string(title);
    Builder b(h, file, options);
    std::size_t rows = 0;
    std::vector<std::string_view> f;
    Line line{};
    while (lines.next(line)) {
        const std::string_view t = trimmed(line.text);
        if (t.empty() || t.front() == '#') continue;
        fields(t, f);
        b.row(line, f);
        ++rows;
    }
    const auto declared = number(declaredText);
    // The warning goes into the header after the builder was made and reaches the scan because
    // finish() collects the header's warnings. It must therefore be added before that call.
    if (declared && *declared != static_cast<double>(rows))
        // The count as written: a huge or fractional one has no integer to print.
        h.warnings.push_back("the header says " + shownText(declaredText) +
                             " points, the file holds " + std::to_string(rows));
    return b.finish();
}

// Columns of numbers, '#' comments anywhere; a line of names before the data, or the last
// comment line before it when it has as many words as the data has columns, labels them.
Scan parseColumns(Lines& lines, const std::string& file, const ScanReadOptions& options) {
    Header h;
    h.format = "columns";
    Builder b(h, file, options);
    std::vector<std::string_view> f;
    std::string lastComment;  // a copy: the words are looked at only before the first row
    Line line{};
    while (lines.next(line)) {
        const std::string_view t = trimmed(line.text);
        if (t.empty()) continue;
        if (t.front() == '#' || t.front() == '!' || t.front() == '%') {
            // Later comments replace earlier ones, so only the last before the data can give the
            // labels.
            if (b.empty()) lastComment = std::string(trimmed(t.substr(1)));
            continue;
        }
        fields(t, f);
        if (f.empty()) continue;  // separators alone (",,", ";", form feeds): a blank line
        if (b.empty() && h.labels.empty()) {
            // A line counts as names only if its first word is no number. "12658 abc" therefore
            // goes on to row() and is reported as a bad number. Once there are labels this block
            // is skipped, so a second line of words is an error too.
            if (!allNumbers(f) && !number(f.front())) {
                for (std::string_view w : f) h.labels.push_back(lower(w));
                continue;
            }
            const auto comment = fields(lastComment);
            // "# energy i0 itrans" above rows of three numbers labels them. A comment of numbers
            // alone, such as a data line that was commented out, is not taken as labels.
            if (allNumbers(f) && comment.size() == f.size() && !allNumbers(comment))
                for (std::string_view w : comment) h.labels.push_back(lower(w));
        }
        b.row(line, f);
    }
    return b.finish();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Surrounding blanks are ignored, and the spelling returned is the table's own and not that of
// `text`.
std::string_view scanElementSymbol(std::string_view text) {
    const int z = atomicNumberOf(trimmed(text));
    return z > 0 ? elementSymbol(z) : std::string_view();
}

Scan parseScan(std::string_view text, const std::string& file, const ScanReadOptions& options) {
    // Must come before the format is recognised: trimmed() does not remove these bytes, and the
    // first line would not begin with "#".
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // The first two lines that are not blank tell the format.
    Line first{}, second{};
    int found = 0;
    {
        Lines probe(text);
        Line line{};
        while (found < 2 && probe.next(line))
            if (!trimmed(line.text).empty()) (found++ == 0 ? first : second) = line;
    }
    if (found == 0) throw ScanError(file, 0, "empty file");
    Lines lines(text);
    const std::string_view head = trimmed(first.text);
    // `head` has at least one character because only lines that are not blank were kept, so
    // front() is defined.
    if (head.front() == '#' && head.find("XDI/") != std::string_view::npos)
        return parseXdi(lines, file, options);
    // A MAD scan is a line of text followed by a line with one whole number, such as "Se edge" and
    // "51". If the second line is "12650 100", the file is read as columns and the first line may
    // serve as its labels.
    if (found == 2 && head.front() != '#' && !allNumbers(fields(head))) {
        const auto count = fields(second.text);
        const auto n = count.size() == 1 ? number(count[0]) : std::nullopt;
        if (n && *n == std::floor(*n)) {
            Line line{};
            while (lines.next(line) && line.number < second.number) {
            }
            return parseMad(lines, head, count[0], file, options);
        }
    }
    return parseColumns(lines, file, options);
}

Scan readScanFile(const std::filesystem::path& path, const ScanReadOptions& options) {
    const std::string name = path.string();
    std::error_code ec;
    // The overload with an error code does not throw, so a missing file ends in a ScanError like
    // the other failures. The size is tested before memory is set aside for it.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw ScanError(name, 0, "cannot be read (" + ec.message() + ")");
    if (size > kMaxScanBytes)
        throw ScanError(name, 0,
                        "too large for a scan (" + std::to_string(size) + " bytes; at most " +
                            std::to_string(kMaxScanBytes) + ", " +
                            std::to_string(kMaxScanBytes >> 20) + " MiB)");
    // Binary mode keeps the number of bytes read equal to the file's size. Where text mode turns
    // CR LF into LF, the read below would fall short and fail.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScanError(name, 0, "cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that became shorter after its size was taken also ends here.
    if (!in) throw ScanError(name, 0, "cannot be read");
    // The parsers work on views into `text`, while the Scan owns its strings and numbers, so the
    // buffer may go when this returns.
    return parseScan(text, name, options);
}

// There are no lines and no sigma, so messages name the array as a whole. The given kind is
// believed, as kindKnown keeps its default of true.
Scan scanFromArrays(std::span<const double> energy, std::span<const double> signal, SignalKind kind,
                    const std::string& name) {
    if (energy.size() != signal.size())
        throw ScanError(name, 0,
                        std::to_string(energy.size()) + " energies but " +
                            std::to_string(signal.size()) + " signal values");
    if (energy.size() > kMaxScanPoints)
        throw ScanError(name, 0,
                        std::to_string(energy.size()) + " points, more than the " +
                            std::to_string(kMaxScanPoints) + " a scan may have");
    Scan s;
    s.file = name;
    s.format = "arrays";
    s.kind = kind;
    s.signalText = "signal as given";
    s.energyEv.assign(energy.begin(), energy.end());
    s.signal.assign(signal.begin(), signal.end());
    // toElectronvolts compares the energies and needs at least one, so the finite and empty checks
    // precede it. The position in the message is 1-based.
    for (std::size_t i = 0; i < s.energyEv.size(); ++i)
        if (!std::isfinite(s.energyEv[i]))
            throw ScanError(name, 0, "energy " + std::to_string(i + 1) + " is not a finite number");
    if (s.energyEv.empty()) throw ScanError(name, 0, "no points");
    toElectronvolts(s.energyEv, "", name);
    checkScan(s);
    return s;
}

std::string_view signalName(SignalKind kind, bool kindKnown) {
    if (!kindKnown) return "absorption";
    return kind == SignalKind::transmission ? "transmission" : "fluorescence";
}

// Each run of equal energies becomes one point. Energies must hold no NaN, which would break the
// ordering the sort relies on. Lines and sigma are carried along only where they have one value
// per point.
void sortScanPoints(Scan& s) {
    const std::vector<double>& e = s.energyEv;
    const std::size_t n = e.size();
    // Both tests are strict, so one repeated energy makes both false. With no points or just one,
    // `ascending` stays true and nothing is changed.
    bool ascending = true, descending = n > 1;
    for (std::size_t i = 1; i < n; ++i) {
        ascending = ascending && e[i] > e[i - 1];
        descending = descending && e[i] < e[i - 1];
    }
    if (ascending) return;
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    // Stable, so points of equal energy keep the file's order and order[k] is the first of them.
    // The reported line depends on that.
    std::stable_sort(order.begin(), order.end(),
                     [&e](std::size_t a, std::size_t b) { return e[a] < e[b]; });
    const bool hasLines = s.lines.size() == n;
    const bool hasSigma = s.sigma.size() == n;
    std::vector<double> energy, signal, sigma;
    std::vector<int> lines;
    energy.reserve(n);
    signal.reserve(n);
    std::size_t repeated = 0;
    std::string firstRepeat;
    for (std::size_t k = 0; k < n;) {
        std::size_t end = k + 1;
        double sum = s.signal[order[k]];
        double variance = hasSigma ? s.sigma[order[k]] * s.sigma[order[k]] : 0;
        for (; end < n && e[order[end]] == e[order[k]]; ++end) {
            sum += s.signal[order[end]];
            if (hasSigma) variance += s.sigma[order[end]] * s.sigma[order[end]];
        }
        // Counts energies and not points: three points at one energy add one. Only the first such
        // energy is described.
        if (end - k > 1 && repeated++ == 0) {
            std::ostringstream os;
            // The default of six digits would print 12658.37 as 12658.4.
            os.precision(10);
            os << e[order[k]] << " eV";
            if (hasLines) os << " (line " << s.lines[order[k]] << ")";
            firstRepeat = os.str();
        }
        energy.push_back(e[order[k]]);
        signal.push_back(sum / static_cast<double>(end - k));
        // The error of a mean of independent values is the root of the summed variances over their
        // number: sigmas 3 and 4 give 5/2 = 2.5.
        if (hasSigma) sigma.push_back(std::sqrt(variance) / static_cast<double>(end - k));
        if (hasLines) lines.push_back(s.lines[order[k]]);  // the first of them in the file
        k = end;
    }
    bool nondecreasing = true;
    // `e` still refers to the unsorted energies here, so this must run before they are replaced
    // below. A scan in order except for repeats gets only the warning about the repeats.
    for (std::size_t i = 1; i < n; ++i) nondecreasing = nondecreasing && e[i] >= e[i - 1];
    if (descending)
        s.warnings.push_back(
            "the scan runs downwards in energy: its points are taken in "
            "ascending order");
    else if (!nondecreasing)
        s.warnings.push_back("the energies are not in ascending order: the points are sorted");
    if (repeated > 0)
        s.warnings.push_back(std::to_string(repeated) +
                             (repeated == 1 ? " energy is" : " energies are") +
                             " measured more than once (the first " + firstRepeat +
                             "): the signals of each are averaged into one point");
    s.energyEv = std::move(energy);
    s.signal = std::move(signal);
    if (hasLines) s.lines = std::move(lines);
    if (hasSigma) s.sigma = std::move(sigma);
}

// Role names must match exactly, and a refusal leaves the options as they were. Whether the column
// exists is found out only when a scan is read.
std::string setScanColumn(ScanReadOptions& options, std::string_view role,
                          std::string_view column) {
    // In the same order as kScanColumnRoles, since the index of the role picks the slot. A new
    // role needs its entry at the same place in both.
    std::string* const slots[] = {&options.energy, &options.signal, &options.i0,
                                  &options.intensity};
    for (std::size_t i = 0; i < std::size(kScanColumnRoles); ++i)
        if (role == kScanColumnRoles[i]) {
            // An empty name is what the options use for "not set", so storing it would silently
            // undo the choice.
            if (column.empty())
                return "the " + std::string(role) + " column needs a label or a number";
            *slots[i] = std::string(column);
            return {};
        }
    std::string roles;
    // Joins the names as a sentence would: "energy, signal, i0 or intensity".
    for (std::size_t i = 0; i < std::size(kScanColumnRoles); ++i)
        roles += std::string(i == 0                                 ? ""
                             : i + 1 == std::size(kScanColumnRoles) ? " or "
                                                                    : ", ") +
                 std::string(kScanColumnRoles[i]);
    return "unknown column role " + quotedText(role) + " (" + roles + ")";
}

}  // namespace zarvel
