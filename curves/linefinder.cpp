// The finder's typed query and its rows.
#include "curves/linefinder.h"

#include <algorithm>

#include "dispersion/inputlimits.h"
#include "element/blanks.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

std::string cell(const std::optional<double>& v) {
    return v ? shortestNumber(*v) : std::string();
}

}  // namespace

std::variant<FinderQuery, std::string> parseFinderQuery(std::string_view energy,
                                                        std::string_view within,
                                                        std::string_view elements) {
    FinderQuery q;
    const std::string_view e = trimmedBlanks(energy);
    const auto keV = parseNumber(e);
    if (!keV) return "not a number for the energy: " + quotedText(e);
    if (std::string refusal = pointRefusal(PointKind::Energy, *keV, e); !refusal.empty())
        return refusal;
    q.keV = *keV;
    if (const std::string_view w = trimmedBlanks(within); !w.empty()) {
        const auto ev = parseNumber(w);
        const std::string refusal = withinRefusal(ev.value_or(0), w);
        if (!refusal.empty()) return "window: " + refusal;
        q.withinEv = *ev;
    }
    std::string_view rest = elements;
    while (!rest.empty()) {
        const std::size_t sep = rest.find_first_of(", \t");
        const std::string_view item = rest.substr(0, sep);
        rest = sep == std::string_view::npos ? std::string_view() : rest.substr(sep + 1);
        if (item.empty()) continue;
        const auto found = computableElement(item);
        if (found.index() == 1) return std::get<std::string>(found);
        const int z = std::get<int>(found);
        if (std::find(q.elements.begin(), q.elements.end(), z) == q.elements.end())
            q.elements.push_back(z);
    }
    return q;
}

std::vector<FinderRow> finderRows(const FinderQuery& q) {
    std::vector<FinderRow> rows;
    for (const NearHit& h : findNear(builtInLineTables(), q.keV, q.withinEv, q.elements)) {
        FinderRow r;
        r.z = h.z;
        r.symbol = std::string(elementSymbol(h.z));
        r.edge = h.edge != nullptr;
        r.name = r.edge ? h.edge->name : h.line->name();
        r.iupac = r.edge ? h.edge->name : h.line->iupac;
        r.keV = h.keV;
        r.distanceEv = h.distanceEv;
        if (!r.edge) r.rate = h.line->rate;
        r.fluorescenceYield = h.fluorescenceYield;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<std::string> finderColumns() {
    return {"Element", "Kind", "Name", "IUPAC", "Energy (keV)", "Distance (eV)", "Rate", "Yield"};
}

std::vector<std::string> finderCells(const FinderRow& row) {
    return {row.symbol,     row.edge ? "edge" : "line", row.name,
            row.iupac,      shortestNumber(row.keV),    shortestNumber(row.distanceEv),
            cell(row.rate), cell(row.fluorescenceYield)};
}

std::optional<EnergyRange> rangeShowingRow(const FinderRow& row) {
    if (!(row.keV > kRangeMinKeV && row.keV < kRangeMaxKeV)) return std::nullopt;
    return rangeAroundEdge(row.keV);
}

}  // namespace zarvel
