// The built-in reference tables, their names and the spread among sources.
#include "references/references.h"

#include <algorithm>
#include <cstdio>

namespace zarvel {

// Declared extern here because a const at namespace scope would otherwise be private to this file
// and would not link to the generated definitions.
extern const std::string_view kReferenceTextCHANTLER;  // referencetext_*.cpp, made by CMake
extern const std::string_view kReferenceTextHENKE;
extern const std::string_view kReferenceTextEPDL97;

namespace {

struct SourceRow {
    ReferenceSource source;
    std::string_view name;
    std::string_view fileName;
    // Holds the address of the text, not the text itself: the view's value is not a constant here,
    // but its address is, so kRows can stay constexpr.
    const std::string_view* text;
};

constexpr SourceRow kRows[] = {
    {ReferenceSource::Chantler, "chantler", "CHANTLER.TSV", &kReferenceTextCHANTLER},
    {ReferenceSource::Henke, "henke", "HENKE.TSV", &kReferenceTextHENKE},
    {ReferenceSource::Epdl97, "epdl97", "EPDL97.TSV", &kReferenceTextEPDL97},
};
// Compares the counts only; the order of the rows has to be kept by hand.
static_assert(std::size(kRows) == kReferenceSources.size());

// Indexes by the enumerator's value, so kRows must list the sources in the order of the enum.
const SourceRow& rowOf(ReferenceSource source) {
    return kRows[static_cast<std::size_t>(source)];
}

}  // namespace

std::string_view referenceName(ReferenceSource source) {
    return rowOf(source).name;
}

std::optional<ReferenceSource> referenceByName(std::string_view name) {
    for (const SourceRow& r : kRows)
        if (r.name == name) return r.source;
    return std::nullopt;
}

std::string referenceNamesText() {
    std::string out;
    for (const SourceRow& r : kRows) {
        if (!out.empty()) out += ", ";
        out += r.name;
    }
    return out;
}

// The first call for any source reads all three tables. If a read throws, the static stays
// uninitialised and the next call tries again.
const ReferenceTable& builtInReference(ReferenceSource source) {
    static const ReferenceTable tables[] = {
        ReferenceTable::read(*kRows[0].text, std::string(kRows[0].fileName)),
        ReferenceTable::read(*kRows[1].text, std::string(kRows[1].fileName)),
        ReferenceTable::read(*kRows[2].text, std::string(kRows[2].fileName)),
    };
    return tables[static_cast<std::size_t>(source)];
}

std::vector<ReferenceValue> referenceValues(std::span<const ReferenceSource> sources, int z,
                                            double kev) {
    std::vector<ReferenceValue> out;
    out.reserve(sources.size());
    // A source without a value still gets its entry, so out[i] belongs to sources[i].
    for (ReferenceSource s : sources) {
        const ReferenceTable& t = builtInReference(s);
        out.push_back({t.fp(z, kev), t.fpp(z, kev)});
    }
    return out;
}

std::optional<double> spreadOf(std::span<const double> values) {
    if (values.size() < 2) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return *hi - *lo;
}

std::string spreadNote(double spread) {
    // Written as a negation so that a NaN spread gives no note either; a spread of exactly 0.5 is
    // also silent.
    if (!(spread > kNotedSpread)) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, "tables differ by %.1f e here", spread);
    return buf;
}

}  // namespace zarvel
