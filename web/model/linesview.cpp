// The page's edges and lines: marks, the finder's rows and the fluorescence of a crystal.
#include "web/model/linesview.h"

#include <algorithm>

#include "attenuation/scattering.h"
#include "crystal/formula.h"
#include "dispersion/inputlimits.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "export/textformat.h"
#include "lines/edgenames.h"
#include "lines/finder.h"
#include "lines/fluorescence.h"
#include "web/model/fieldtext.h"

namespace zarvel {

namespace {

// The photons of a line per vacancy of its level (none where the level has no yield).
double photonsOf(const LineTables& tables, const LineRecord& l) {
    // A line whose level is missing from the tables counts 0 photons too. It still gets a mark,
    // since lineMarks filters by rate, and sorts last.
    const EdgeRecord* level = tables.edge(l.z, l.shell);
    return l.rate * (level ? level->fluorescenceYield.value_or(0) : 0);
}

// An empty string finds no such character either, so it is blank as well.
bool blank(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// A strength against the strongest as a percentage: "100", "52", "4.4", "0.08".
std::string percentOf(double share) {
    const double v = 100 * share;
    return (v >= 10 ? fixedNumber(v, 0) : v >= 1 ? fixedNumber(v, 1) : generalNumber(v, 1)) + " %";
}

}  // namespace

double markedLineRate(const EnergyRange& range) {
    const double middle = (range.fromKeV + range.toKeV) / 2;
    // The range 12.5–12.8 keV is 0.3 wide around 12.65, below 0.1 · 12.65 = 1.265, so the weak
    // lines show. 4–77 keV is 73 wide against 4.05, so they do not.
    return range.toKeV - range.fromKeV <= kZoomedInSpan * middle ? kZoomedInLineRate
                                                                 : kStrongLineRate;
}

std::vector<LineMark> lineMarks(const LineTables& tables, std::span<const MarkedElement> elements,
                                const EnergyRange& range) {
    const double least = markedLineRate(range);
    std::vector<LineMark> marks;
    for (const MarkedElement& e : elements) {
        // Pointers into `tables`, which must outlive this loop; the records are not copied.
        std::vector<const LineRecord*> shown;
        for (const LineRecord& l : tables.lines(e.z))
            if (l.rate >= least && l.keV >= range.fromKeV && l.keV <= range.toKeV)
                shown.push_back(&l);
        // Sorting comes before merging: the first line at an energy creates the mark, so the
        // strongest one leads the label and gives the photons. Ties keep the tables' order.
        std::stable_sort(shown.begin(), shown.end(), [&](const LineRecord* a, const LineRecord* b) {
            return photonsOf(tables, *a) > photonsOf(tables, *b);
        });
        // Merging looks no further back than this element's own marks, so lines of two elements at
        // the same energy keep separate marks and colours.
        const std::size_t first = marks.size();
        for (const LineRecord* l : shown) {
            // Exact equality is meant: lines merge when their tabulated energies are identical,
            // and a close neighbour keeps a mark of its own.
            const auto same =
                std::find_if(marks.begin() + static_cast<std::ptrdiff_t>(first), marks.end(),
                             [&](const LineMark& m) { return m.keV == l->keV; });
            if (same != marks.end())
                same->text += ", " + l->name();
            else
                marks.push_back(
                    {e.curve, e.symbol + " " + l->name(), l->keV, photonsOf(tables, *l)});
        }
    }
    // The marks were grouped by element until here. Equal photons keep the order of `elements`.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const LineMark& a, const LineMark& b) { return a.photons > b.photons; });
    return marks;
}

// The inputs are checked in the order energy, distance, elements, and the first refusal ends the
// call with no rows and no summary.
FinderResult findRows(const std::string& keVText, const std::string& withinText,
                      const std::string& elementsText) {
    FinderResult r;
    if (blank(keVText)) return r;
    const auto keV = finiteNumber(keVText);
    if (!keV) {
        r.error = notANumber(keVText);
        return r;
    }
    if (std::string refusal = pointRefusal(PointKind::Energy, *keV, shownText(keVText));
        !refusal.empty()) {
        r.error = refusal;
        return r;
    }
    double within = kDefaultWithinEv;
    if (!blank(withinText)) {
        const auto w = finiteNumber(withinText);
        // Text that is no number goes in as 0, so the dereference of `w` below rests on
        // withinRefusal refusing 0.
        if (std::string refusal = withinRefusal(w.value_or(0), withinText); !refusal.empty()) {
            r.error = refusal;
            return r;
        }
        within = *w;
    }
    std::vector<int> zs;
    std::string item;
    for (std::size_t i = 0; i <= elementsText.size(); ++i) {
        // The loop runs one step past the end and reads a comma there, so the last name is closed
        // like the others: "Fe, Se" ends Se at i = 6.
        const char c = i < elementsText.size() ? elementsText[i] : ',';
        if (c != ',' && c != ' ' && c != '\t') {
            item += c;
            continue;
        }
        // Neighbouring separators, as the comma and space in "Fe, Se", leave an empty item between
        // them.
        if (item.empty()) continue;
        const auto z = computableElement(item);
        if (z.index() == 1) {
            r.error = std::get<std::string>(z);
            return r;
        }
        // An element named twice is searched once.
        if (std::find(zs.begin(), zs.end(), std::get<int>(z)) == zs.end())
            zs.push_back(std::get<int>(z));
        item.clear();
    }
    const std::vector<NearHit> hits = findNear(builtInLineTables(), *keV, within, zs);
    // The cap cuts the rows but not `hits`, whose full size the summary reports.
    for (const NearHit& h : hits) {
        if (static_cast<int>(r.rows.size()) == kFinderShownRows) break;
        // A hit without an edge must carry a line, as `h.line` is read unchecked below.
        const bool edge = h.edge != nullptr;
        r.rows.push_back({h.z, std::string(elementSymbol(h.z)), edge ? "edge" : "line",
                          edge ? h.edge->name : h.line->name(), edge ? h.edge->name : h.line->iupac,
                          edge ? orbitalName(h.edge->shell) : std::string(), shortestNumber(h.keV),
                          shortestNumber(h.distanceEv),
                          edge ? std::string() : shortestNumber(h.line->rate),
                          h.fluorescenceYield ? shortestNumber(*h.fluorescenceYield) : "", h.keV});
    }
    // The summary repeats the parsed values, so an energy typed "12,658" reads 12.658 here.
    const std::string where =
        " within " + shortestNumber(within) + " eV of " + shortestNumber(*keV) + " keV";
    if (hits.empty())
        r.summary = "No edge or line" + where;
    else
        r.summary = std::to_string(hits.size()) +
                    (hits.size() == 1 ? " edge or line" : " edges and lines") + where +
                    (hits.size() > r.rows.size()
                         ? ": the nearest " + std::to_string(r.rows.size()) + " shown"
                         : "");
    return r;
}

FluorescenceView crystalFluorescence(const std::string& formula, const std::string& formulaError,
                                     ElementCache& elements,
                                     const std::vector<std::pair<std::string, double>>& points) {
    FluorescenceView v;
    if (blank(formula)) {
        v.message =
            "Give the crystal's formula in the Crystal section to see which of its elements "
            "fluoresce at these energies.";
        return v;
    }
    Formula f;
    try {
        // The formula is parsed here first, so a parse error is told in the parser's words;
        // `formulaError` then covers what the crystal section refuses in a formula that parses.
        f = parseFormula(formula);
    } catch (const FormulaError& e) {
        v.message = "The crystal's formula: " + std::string(e.what());
        return v;
    }
    if (!formulaError.empty()) {
        v.message = "The crystal's formula: " + formulaError;
        return v;
    }
    const LineTables& tables = builtInLineTables();
    for (const auto& [name, keV] : points) {
        // The atoms are gathered anew for each point because their cross sections depend on its
        // energy.
        std::vector<CrystalAtom> atoms;
        for (const ElementCount& e : f.elements) {
            double mu = 0;
            if (computableZ(e.z)) {
                TElement* el = elements.get(e.z);
                if (!el) continue;  // the crystal section says it is not in the data files
                mu = photoAbsorptionBarn(*el, keV);
            } else {
                // On failure `mu` stays 0 and the atom is still listed with its count, unlike an
                // element without data, which is left out above.
                try {
                    mu = xraylibPhotoBarn(e.z, keV);  // H and He, as the crystal takes them
                } catch (const AttenuationError&) {
                    // outside the scattering table: they count as absorbing nothing
                }
            }
            atoms.push_back({e.z, e.count, mu});
        }
        const std::vector<FluorescingElement> found = fluorescence(tables, keV, atoms);
        FluorescenceAt at{name, fluorescenceNote(keV, found), {}};
        // The first line of the first element is the 100 % of this point, which relies on
        // fluorescence() putting the strongest first. The 0 for an empty result is never divided
        // by, as the loop below then does not run.
        const double strongest = found.empty() ? 0 : found.front().lines.front().strength;
        for (const FluorescingElement& fe : found) {
            std::string text = std::string(elementSymbol(fe.z)) + " " + fe.edge->name + ":";
            for (std::size_t i = 0; i < fe.lines.size(); ++i) {
                const FluorescentLine& l = fe.lines[i];
                text += (i ? ", " : " ") + l.line->name() + " " + fixedNumber(l.line->keV, 3) +
                        " keV " + percentOf(l.strength / strongest);
            }
            at.elements.push_back(std::move(text));
        }
        v.points.push_back(std::move(at));
    }
    return v;
}

}  // namespace zarvel
