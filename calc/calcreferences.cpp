// The reference columns of zarvel-calc's element tables.
#include "calc/calcreferences.h"

#include <algorithm>
#include <cstring>

#include "calc/calcbroaden.h"
#include "calc/numberformat.h"
#include "dispersion/fpbatch.h"
#include "element/atomdata.h"
#include "element/dataindex.h"
#include "export/textformat.h"
#include "references/otherset.h"
#include "references/references.h"

namespace zarvel {

namespace {

// Builds the extra columns that set the published tables beside the run's own values. For each row
// one routine looks up the tables at the row's energy and derives the spreads and the note;
// separate writers then turn that result into tab, CSV or JSON text. Tab-separated rows are
// written straight into the caller's buffer, while finished CSV or JSON text is walked line by
// line and the columns are spliced in. The second data set is loaded once beforehand and evaluated
// over ranges of points. The header and the three writers must keep the same column order.
constexpr std::string_view kSpreadText =
    "largest minus smallest of both data sets' values and the tables' in range, electrons; "
    "no table's value outside its range, never extrapolated";

// Writes no terminating NUL and checks no room; the returned end lets writes be chained.
char* put(char* w, std::string_view text) {
    std::memcpy(w, text.data(), text.size());
    return w + text.size();
}

}  // namespace

// `other` gets one entry per requested atomic number before any early return, so callers can index
// it by element position even when no second set is found.
CalcReferenceData loadReferenceData(const CalcOptions& opt) {
    CalcReferenceData data;
    data.other.resize(opt.atomicNumbers.size());
    if (opt.references.empty()) return data;
    const auto folder = otherDataSetFolder(opt.dataDir);
    if (!folder) return data;
    // All or nothing: an exception at a later element also drops those already loaded, so a set
    // that cannot be read through never counts for some elements only.
    try {
        const DataIndex index(DataFiles::inFolder(*folder));
        for (std::size_t i = 0; i < opt.atomicNumbers.size(); ++i) {
            ElementLookup found = index.load(opt.atomicNumbers[i]);
            if (found) data.other[i] = std::move(found.element);
        }
    } catch (const std::exception&) {
        // A broken other set leaves the spread to the set in use and the tables.
        for (auto& e : data.other) e.reset();
    }
    return data;
}

std::string referenceHeader(const CalcOptions& opt) {
    if (opt.references.empty()) return {};
    std::string h;
    for (ReferenceSource s : opt.references) {
        const std::string name(referenceName(s));
        // The tab comes first because this text is appended to a header that has no trailing tab.
        // One table gives five columns: its two values, two spreads and the note.
        h += "\t" + name + "_fp\t" + name + "_fpp";
    }
    return h + "\tspread_fp\tspread_fpp\tnote";
}

std::string referenceCommentLine(const CalcOptions& opt) {
    if (opt.references.empty()) return {};
    std::string line = "# references:";
    for (std::size_t i = 0; i < opt.references.size(); ++i)
        line += std::string(i ? "; " : " ") + std::string(referenceName(opt.references[i])) +
                " = " + builtInReference(opt.references[i]).source();
    return line + ". spread: " + std::string(kSpreadText) + "\n";
}

std::size_t referenceColumnsRoom(const CalcOptions& opt) {
    if (opt.references.empty()) return 0;
    // Two tables make 2 * 2 + 2 = 6 numbers, each with its tab; the last 64 bytes are for the note
    // and its tab.
    return (2 * opt.references.size() + 2) * (kMaxGChars + 1) + 64;
}

namespace {

// One row's --references values: each table's f′, f″, the spreads and the note.
struct ReferenceRow {
    // In the order of opt.references, which jsonColumns relies on to pair names with values.
    std::vector<ReferenceValue> tables;
    std::optional<double> spreadFp, spreadFpp;
    std::string note;
};

ReferenceRow referenceRow(const CalcOptions& opt, int z, double kev, double fp, double fpp,
                          std::optional<double> otherFp, std::optional<double> otherFpp) {
    ReferenceRow row;
    row.tables = referenceValues(opt.references, z, kev);
    // Starting from the run's own value, the lists are never empty, even where every table is out
    // of range. With -1.2 here, -1.0 from the other set and -1.5 from a table, the spread is 0.5.
    std::vector<double> fps{fp}, fpps{fpp};
    if (otherFp) fps.push_back(*otherFp);
    if (otherFpp) fpps.push_back(*otherFpp);
    for (const ReferenceValue& v : row.tables) {
        if (v.fp) fps.push_back(*v.fp);
        if (v.fpp) fpps.push_back(*v.fpp);
    }
    row.spreadFp = spreadOf(fps);
    row.spreadFpp = spreadOf(fpps);
    // One note covers both quantities: spreads of 0.3 and 1.9 are described by 1.9, and a missing
    // spread counts as 0.
    row.note = spreadNote(std::max(row.spreadFp.value_or(0), row.spreadFpp.value_or(0)));
    return row;
}

std::string csvColumns(const CalcOptions& opt, const ReferenceRow& row) {
    char buf[kReferenceColumnsMax];
    char* w = buf;
    auto field = [&](std::optional<double> v) {
        *w++ = ',';
        // An absent value still leaves its comma, so later columns stay under their headings.
        if (v) w = formatG(w, *v, opt.precision);
    };
    for (const ReferenceValue& v : row.tables) {
        field(v.fp);
        field(v.fpp);
    }
    field(row.spreadFp);
    field(row.spreadFpp);
    *w++ = ',';
    // Only the numbers go through the fixed buffer; the note is joined as a string.
    return std::string(buf, w) + row.note;
}

// Returns members that start with a comma, ready to follow an object's last member. Unlike the
// other two writers, it does not pass on opt.precision.
std::string jsonColumns(const CalcOptions& opt, const ReferenceRow& row) {
    std::string out;
    auto field = [&](const std::string& name, std::optional<double> v) {
        out += ", \"" + name + "\": " + (v ? jsonNumber(*v) : std::string("null"));
    };
    for (std::size_t i = 0; i < row.tables.size(); ++i) {
        const std::string name(referenceName(opt.references[i]));
        field(name + "_fp", row.tables[i].fp);
        field(name + "_fpp", row.tables[i].fpp);
    }
    field("spread_fp", row.spreadFp);
    field("spread_fpp", row.spreadFpp);
    return out + ", \"note\": " + jsonString(row.note);
}

}  // namespace

std::vector<OtherValue> otherValues(const CalcReferenceData& data, std::size_t element,
                                    const CalcOptions& opt, std::size_t first, std::size_t count) {
    std::vector<OtherValue> out(count);
    if (element >= data.other.size() || !data.other[element]) return out;
    const TElement& el = *data.other[element];
    std::vector<double> wl(count), kev(count), fp(count), fpp(count), mu(count);
    opt.points.fill(first, count, wl.data(), kev.data());
    // The same two steps, in the same order, as for the main values, broadening included, so that
    // the spread compares like with like.
    fpCalcBatch(el, kev, fp, fpp, mu);
    broadenCalcValues(opt, el, kev, fp, fpp, mu);
    for (std::size_t i = 0; i < count; ++i) out[i] = {true, fp[i], fpp[i]};
    return out;
}

std::string withReferenceColumns(const CalcOptions& opt, std::string_view text,
                                 std::span<const DispersionRow> rows,
                                 std::span<const OtherValue> other) {
    if (opt.references.empty()) return std::string(text);
    const bool json = opt.format == ExportFormat::Json;
    auto rowAt = [&](std::size_t i) {
        const DispersionRow& r = rows[i];
        // A span shorter than `rows`, even an empty one, is accepted: the rows beyond it get no
        // second-set value.
        const OtherValue o = i < other.size() ? other[i] : OtherValue{};
        return referenceRow(opt, r.z, r.energy, r.fp, r.fpp,
                            o.has ? std::optional(o.fp) : std::nullopt,
                            o.has ? std::optional(o.fpp) : std::nullopt);
    };
    std::string out;
    out.reserve(text.size() + rows.size() * 160);
    std::size_t line = 0, row = 0, csvLinesPer = std::max<std::size_t>(1, opt.sthl.size());
    for (std::size_t pos = 0; pos < text.size(); ++line) {
        // A last line without a newline ends at the text's size; `pos` then passes the end and the
        // loop stops.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view l = text.substr(pos, end - pos);
        const bool newline = end < text.size();
        pos = end + 1;
        if (!json) {
            // RFC 4180's CRLF: the columns go before the CR.
            const bool cr = l.ends_with('\r');
            if (cr) l.remove_suffix(1);
            out += l;
            if (line == 0) {
                std::string h = referenceHeader(opt);
                std::replace(h.begin(), h.end(), '\t', ',');
                out += h;
            } else if (!l.empty() && row / csvLinesPer < rows.size()) {
                out += csvColumns(opt, rowAt(row / csvLinesPer));
                ++row;
            }
            if (cr) out += '\r';
        } else if (l.starts_with("  \"values\": [")) {
            out += "  \"references\": {";
            for (std::size_t i = 0; i < opt.references.size(); ++i)
                out += (i ? ", \"" : "\"") + std::string(referenceName(opt.references[i])) +
                       "\": " + jsonString(builtInReference(opt.references[i]).source());
            out += ", \"spread\": " + jsonString(kSpreadText) + "},\n";
            out += l;
        } else if (l.starts_with("    {") && row < rows.size()) {
            // The comma and brace are taken off, the new members added, and both put back: `{"a":
            // 1},` becomes `{"a": 1`, the columns, then `},`.
            const bool comma = l.ends_with(",");
            if (comma) l.remove_suffix(1);
            l.remove_suffix(1);  // the object's closing brace
            out += l;
            out += jsonColumns(opt, rowAt(row++));
            out += comma ? "}," : "}";
        } else {
            out += l;
        }
        if (newline) out += '\n';
    }
    return out;
}

// The caller provides at least referenceColumnsRoom(opt) bytes at `w`. The text begins with a tab
// and ends without a newline, so it can follow a row's last number directly, and the caller ends
// the line.
char* formatReferenceColumns(char* w, const CalcOptions& opt, int z, double kev, double fp,
                             double fpp, std::optional<double> otherFp,
                             std::optional<double> otherFpp) {
    const ReferenceRow row = referenceRow(opt, z, kev, fp, fpp, otherFp, otherFpp);
    auto field = [&](std::optional<double> v) {
        *w++ = '\t';
        if (v) w = formatG(w, *v, opt.precision);
    };
    for (const ReferenceValue& v : row.tables) {
        field(v.fp);
        field(v.fpp);
    }
    field(row.spreadFp);
    field(row.spreadFpp);
    *w++ = '\t';
    return put(w, row.note);
}

}  // namespace zarvel
