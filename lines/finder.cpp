// The finder: a pass over the elements' edges and lines, sorted by distance.
#include "lines/finder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "element/quoting.h"

namespace zarvel {

std::string withinRefusal(double withinEv, std::string_view text) {
    // Written so that NaN, which fails every comparison, falls through to the refusal; 0 is
    // refused and kMaxWithinEv itself is accepted.
    if (withinEv > 0 && withinEv <= kMaxWithinEv) return {};
    return "the window must be above 0 and at most " +
           std::to_string(static_cast<long>(kMaxWithinEv)) + " eV: " + quotedText(text);
}

std::vector<NearHit> findNear(const LineTables& tables, double keV, double withinEv,
                              std::span<const int> elements) {
    // Declared outside the `if` because `elements` is a view: it must still point at live numbers
    // when the loop below runs.
    std::vector<int> all;
    if (elements.empty()) {
        all.resize(kLastLinesZ - kFirstLinesZ + 1);
        std::iota(all.begin(), all.end(), kFirstLinesZ);
        elements = all;
    }
    std::vector<NearHit> hits;
    // Rounded to 0.001 eV, so that a table's 0.1 eV steps print as such (-5.8, not
    // -5.800000000000125) and ties are ties.
    auto distance = [keV](double at) { return std::round((at - keV) * 1e6) / 1000; };
    for (int z : elements) {
        for (const EdgeRecord& e : tables.edges(z)) {
            const double d = distance(e.keV);
            // The window is tested on the rounded distance, so an edge 50.0004 eV away rounds to
            // 50 and is still inside a 50 eV window.
            if (std::fabs(d) <= withinEv)
                hits.push_back({&e, nullptr, z, e.keV, d, e.fluorescenceYield});
        }
        for (const LineRecord& l : tables.lines(z)) {
            const double d = distance(l.keV);
            if (std::fabs(d) > withinEv) continue;
            const EdgeRecord* from = tables.edge(z, l.shell);
            hits.push_back(
                {nullptr, &l, z, l.keV, d, from ? from->fluorescenceYield : std::nullopt});
        }
    }
    // Exact comparison of the distances works only because they were rounded alike. Hits that tie
    // on everything keep the order they were pushed in, which is the tables' order, hence the
    // stable sort.
    std::stable_sort(hits.begin(), hits.end(), [](const NearHit& a, const NearHit& b) {
        if (std::fabs(a.distanceEv) != std::fabs(b.distanceEv))
            return std::fabs(a.distanceEv) < std::fabs(b.distanceEv);
        if (a.z != b.z) return a.z < b.z;
        return a.edge && !b.edge;
    });
    return hits;
}

}  // namespace zarvel
