// SHELXL DISP lines, the CIF atom-type loop, REFMAC keywords and Phenix parameters.
#include "export/refinementformats.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "export/exporterror.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// f' and f'' are quoted to four decimals (0.0001 electrons) in every refinement format.
constexpr int kDispersionDecimals = 4;

// The rows of the one wavelength of `rows`, each element once (the first of its rows): a
// refinement program takes one value per element, and a CIF key once. Throws when there is
// no row or more than one wavelength.
std::vector<DispersionRow> singleWavelength(std::span<const DispersionRow> rows,
                                            const char* format) {
    if (rows.empty()) throw ExportError(std::string(format) + ": no elements to export");
    // The first row sets the wavelength, and it is read after the empty check because front() of
    // an empty span is undefined. The comparison is exact, with no tolerance: 1.5405 and 1.54051
    // count as two wavelengths and throw.
    const double lambda = rows.front().wavelength;
    if (std::any_of(rows.begin(), rows.end(),
                    [&](const auto& r) { return r.wavelength != lambda; }))
        throw ExportError(std::string(format) + " holds the values of one wavelength only");
    // Rows are matched by atomic number, not by symbol, and the input order is kept: rows with Z
    // 26, 8, 26 give 26, 8, and the values of the second 26 are dropped. The result has at least
    // one row, which the writers rely on when they call once.front().
    std::vector<DispersionRow> once;
    for (const DispersionRow& r : rows)
        if (std::none_of(once.begin(), once.end(), [&](const auto& o) { return o.z == r.z; }))
            once.push_back(r);
    return once;
}

std::string dispersionNumber(double v) {
    return fixedNumber(v, kDispersionDecimals);
}

std::string upper(std::string s) {
    // toupper is undefined for a negative int other than EOF, so a char above 127 has to pass
    // through unsigned char first.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "f' and f'' (electrons) at 1.54051 A from Zarvel 1.0, data set ...", in ASCII.
std::string valuesAt(const DispersionRow& row, const DataSource& source) {
    return asciiText("f' and f'' (electrons) at " + wavelengthNote(row) + " from " +
                     sourceText(source));
}

}  // namespace

// `out` collects the whole instruction while `line` mirrors just the physical line being filled,
// so its size is the width used so far. Without items the result is the keyword and a line end.
std::string shelxlInstruction(std::string_view keyword, std::span<const std::string> items) {
    std::string out(keyword), line(keyword);
    for (const std::string& item : items) {
        // Room for the item and, should another follow, the continuation mark " =".
        if (line.size() + 1 + item.size() + 2 > kShelxlLineWidth && line.size() > 1) {
            // With 75 characters on the line, "Fe" still fits: 75 + 1 + 2 + 2 = 80. With 76 the
            // sum is 81, so the mark goes out and the item opens the next line. `line` restarts
            // with the leading blank, which counts towards the new width.
            out += " =\n ";
            line = " ";
            line += item;
            out += item;
            continue;
        }
        out += ' ';
        out += item;
        line += ' ';
        line += item;
    }
    return out + "\n";
}

// The symbol is written in the case it is given, unlike in the REFMAC and Phenix writers, which
// put it in capitals.
std::string shelxlDispLine(std::string_view symbol, double fp, double fpp, double muTotal) {
    return "DISP $" + std::string(symbol) + " " + dispersionNumber(fp) + " " +
           dispersionNumber(fpp) + " " + significantFixed(muTotal, 5) + "\n";
}

std::string writeShelxlDisp(std::span<const DispersionRow> rows, const DataSource& source) {
    const auto once = singleWavelength(rows, "SHELXL DISP");
    std::string note = valuesAt(once.front(), source) +
                       "; mu (barns/atom) = photo-absorption + coherent + incoherent";
    if (!source.scattering.empty()) note += ", the scattering from " + source.scattering;
    // valuesAt has already converted its own part, but the text added since, such as
    // source.scattering, has not been, so the whole note goes through asciiText.
    std::string out = wrappedLines("REM ", asciiText(note), kShelxlLineWidth);
    out += "REM " + std::string(kShelxlDispPlace) + "\n";
    for (const DispersionRow& r : once) out += shelxlDispLine(r.symbol, r.fp, r.fpp, r.muTotal);
    return out;
}

// Tries the plainest form first and falls back: Fe stays bare, "a b" gets single quotes, "a' b"
// gets double quotes, and text that neither quote can hold becomes a semicolon field. That last
// form brings its own line breaks at both ends, which callers must allow for.
std::string cifValue(std::string_view text) {
    const std::string s = asciiText(text);
    std::string lower = s;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Bare, these words would be read as CIF syntax or as the placeholders for unknown and
    // inapplicable values. The test uses a lower-case copy because CIF keywords ignore case; the
    // value itself keeps its case.
    const bool reserved = lower == "?" || lower == "." || lower.starts_with("data_") ||
                          lower.starts_with("save_") || lower.starts_with("loop_") ||
                          lower.starts_with("global_") || lower.starts_with("stop_");
    // An empty text can't be bare, since nothing would stand in its column; it comes out as ''.
    // The characters of the second test matter just at the start of a value, so C#1 stays bare
    // while #1 is quoted.
    const bool bare = !s.empty() && !reserved && s.find_first_of(" \t'\"") == std::string::npos &&
                      std::string("_#$;[]").find(s[0]) == std::string::npos;
    if (bare) return s;
    // A quote ends a quoted value when white space or a comment follows it (CIF 1.1's
    // grammar: a comment is white space too, so "'#" ends a value as "' " does).
    auto canQuote = [&s](char q) {
        // A quote inside a word is harmless: in "Fe's" an s follows it, so single quotes still
        // work. A quote as the last character rules that kind out.
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == q && (i + 1 == s.size() || s[i + 1] == ' ' || s[i + 1] == '#'))
                return false;
        return true;
    };
    if (canQuote('\'')) return "'" + s + "'";
    if (canQuote('"')) return "\"" + s + "\"";
    return "\n;" + s + "\n;\n";
}

std::string cifAtomTypeLoop(std::span<const CifAtomType> rows,
                            std::span<const CifCrystalAtomType> more) {
    // The optional columns are switched on here for the header and the rows alike. CIF assigns
    // loop values to names purely by position, so a column added, removed or moved in one place
    // must change in the other too.
    const bool crystal = !more.empty();
    if (crystal && more.size() != rows.size())
        throw std::logic_error("cifAtomTypeLoop: one crystal column set per row");
    std::string out = "loop_\n_atom_type_symbol\n";
    if (crystal) out += "_atom_type_description\n_atom_type_number_in_cell\n";
    out +=
        "_atom_type_scat_dispersion_real\n"
        "_atom_type_scat_dispersion_imag\n"
        "_atom_type_scat_dispersion_source\n";
    if (crystal) out += "_atom_type_scat_source\n";
    // An empty text must not reach cifValue, which would write '' and so state an empty value. The
    // ? has to be bare to mean unknown; cifValue would quote it.
    auto orUnknown = [](const std::string& v) {
        return v.empty() ? std::string("?") : cifValue(v);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CifAtomType& r = rows[i];
        std::string line = cifValue(r.symbol);
        if (crystal)
            line += " " + orUnknown(more[i].description) + " " + orUnknown(more[i].numberInCell);
        line +=
            " " + dispersionNumber(r.fp) + " " + dispersionNumber(r.fpp) + " " + cifValue(r.source);
        if (crystal) {
            // A source written as a semicolon field ends in a line break. It is taken off so that
            // the closing semicolon is the last character, and the next line then puts the break
            // back before scatSource. After other values a blank separates the two.
            if (line.back() == '\n') line.pop_back();  // after a semicolon field
            line += (line.back() == ';' ? "\n" : " ") + orUnknown(more[i].scatSource);
        }
        out += line;
        if (out.back() != '\n') out += '\n';  // a semicolon field ends its own line
    }
    return out;
}

std::string writeCifLoop(std::span<const DispersionRow> rows, const DataSource& source) {
    const auto once = singleWavelength(rows, "CIF");
    // All elements share this text, as they share the wavelength. It contains blanks, so cifValue
    // will quote it in the loop.
    const std::string sourceField =
        shortSourceText(source) + ", " + wavelengthText(once.front()) + " A";
    std::vector<CifAtomType> types;
    types.reserve(once.size());
    for (const DispersionRow& r : once) types.push_back({r.symbol, r.fp, r.fpp, sourceField});
    return "# " + valuesAt(once.front(), source) + "\n" + cifAtomTypeLoop(types);
}

std::string writeCif(std::span<const DispersionRow> rows, const DataSource& source) {
    // Needed here for the wavelength item. writeCifLoop gets the original rows and reduces them
    // again by the same rule, so both parts use the same first row.
    const auto once = singleWavelength(rows, "CIF");
    return "data_zarvel_dispersion\n_diffrn_radiation_wavelength " + wavelengthText(once.front()) +
           "\n\n" + writeCifLoop(rows, source);
}

std::string writeRefmac(std::span<const DispersionRow> rows, const DataSource& source) {
    const auto once = singleWavelength(rows, "REFMAC");
    std::string out = wrappedLines("# ", valuesAt(once.front(), source), kShelxlLineWidth);
    out += "ANOMALOUS WAVELENGTH " + wavelengthText(once.front()) + "\n";
    // The symbol goes out in capitals, Fe as FE, and the lines follow the order in which the
    // elements first appear in `rows`.
    for (const DispersionRow& r : once)
        out += "ANOMALOUS FORMFACTOR " + upper(r.symbol) + " " + dispersionNumber(r.fp) + " " +
               dispersionNumber(r.fpp) + "\n";
    return out;
}

std::string writePhenix(std::span<const DispersionRow> rows, const DataSource& source) {
    const auto once = singleWavelength(rows, "Phenix");
    std::string out = wrappedLines("# ", valuesAt(once.front(), source), kShelxlLineWidth);
    out += wrappedLines("# ",
                        "Phenix refines these groups only with "
                        "refinement.refine.strategy=group_anomalous, starting from the values "
                        "below; to keep them fixed, set refine = None in each group.",
                        kShelxlLineWidth);
    // This brace stays open across the loop and is closed after it, so all the groups lie in one
    // anomalous_scatterers block.
    out += "refinement.refine.anomalous_scatterers {\n";
    for (const DispersionRow& r : once) {
        out += "  group {\n";
        out += "    selection = element " + upper(r.symbol) + "\n";
        out += "    f_prime = " + dispersionNumber(r.fp) + "\n";
        out += "    f_double_prime = " + dispersionNumber(r.fpp) + "\n";
        out += "  }\n";
    }
    out += "}\n";
    return out;
}

}  // namespace zarvel
