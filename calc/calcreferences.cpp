// The reference columns of zarvel-calc's element tables.
#include "calc/calcreferences.h"

#include <algorithm>
#include <cstring>

#include "calc/numberformat.h"
#include "element/atomdata.h"
#include "element/dataindex.h"
#include "references/otherset.h"
#include "references/references.h"

namespace zarvel {

namespace {

char* put(char* w, std::string_view text) {
    std::memcpy(w, text.data(), text.size());
    return w + text.size();
}

}  // namespace

CalcReferenceData loadReferenceData(const CalcOptions& opt) {
    CalcReferenceData data;
    data.other.resize(opt.atomicNumbers.size());
    if (opt.references.empty()) return data;
    const auto folder = otherDataSetFolder(opt.dataDir);
    if (!folder) return data;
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
    return line +
           ". spread: largest minus smallest of both data sets' values and the tables' in "
           "range, electrons; none outside a table's range, never extrapolated\n";
}

std::size_t referenceColumnsRoom(const CalcOptions& opt) {
    if (opt.references.empty()) return 0;
    return (2 * opt.references.size() + 2) * (kMaxGChars + 1) + 64;
}

char* formatReferenceColumns(char* w, const CalcOptions& opt, int z, double kev, double fp,
                             double fpp, std::optional<double> otherFp,
                             std::optional<double> otherFpp) {
    std::vector<double> fps{fp}, fpps{fpp};
    if (otherFp) fps.push_back(*otherFp);
    if (otherFpp) fpps.push_back(*otherFpp);
    for (const ReferenceValue& v : referenceValues(opt.references, z, kev)) {
        *w++ = '\t';
        if (v.fp) {
            w = formatG(w, *v.fp, opt.precision);
            fps.push_back(*v.fp);
        }
        *w++ = '\t';
        if (v.fpp) {
            w = formatG(w, *v.fpp, opt.precision);
            fpps.push_back(*v.fpp);
        }
    }
    const auto sFp = spreadOf(fps), sFpp = spreadOf(fpps);
    *w++ = '\t';
    if (sFp) w = formatG(w, *sFp, opt.precision);
    *w++ = '\t';
    if (sFpp) w = formatG(w, *sFpp, opt.precision);
    *w++ = '\t';
    return put(w, spreadNote(std::max(sFp.value_or(0), sFpp.value_or(0))));
}

}  // namespace zarvel
