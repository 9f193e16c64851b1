// The fluorescence note: absorbed fractions, excited levels and their strong lines.
#include "lines/fluorescence.h"

#include <algorithm>
#include <cstdio>

#include "dispersion/fpcalc.h"
#include "element/symbols.h"

namespace zarvel {

std::vector<FluorescingElement> fluorescence(const LineTables& tables, double keV,
                                             std::span<const CrystalAtom> atoms) {
    double total = 0;
    for (const CrystalAtom& a : atoms) total += a.count * a.muBarn;
    std::vector<FluorescingElement> found;
    if (!(total > 0)) return found;
    for (const CrystalAtom& a : atoms) {
        // The deepest level at or below the energy that has a yield (at the edge itself, as a
        // MAD plan's inflection may be, a measured edge is half way up): its vacancies are the ones
        // the photons make most, and their lines the hardest.
        const EdgeRecord* level = nullptr;
        for (const EdgeRecord& e : tables.edges(a.z))
            if (e.keV <= keV && e.fluorescenceYield) {
                level = &e;
                break;
            }
        if (!level) continue;
        FluorescingElement f{a.z, level, a.count * a.muBarn / total, {}};
        const double jump = level->jump.value_or(1);
        const double perVacancy = f.absorbedFraction * (1 - 1 / jump) * *level->fluorescenceYield;
        for (const LineRecord& l : tables.lines(a.z))
            if (l.shell == level->shell && l.rate >= kStrongLineRate)
                f.lines.push_back({&l, perVacancy * l.rate});
        if (f.lines.empty()) continue;
        std::stable_sort(f.lines.begin(), f.lines.end(),
                         [](const auto& x, const auto& y) { return x.strength > y.strength; });
        found.push_back(std::move(f));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.lines.front().strength > y.lines.front().strength;
    });
    if (!found.empty()) {
        const double strongest = found.front().lines.front().strength;
        std::erase_if(found, [&](const FluorescingElement& f) {
            return f.lines.front().strength < kNotedStrength * strongest;
        });
    }
    return found;
}

std::string fluorescenceNote(double keV, const std::vector<FluorescingElement>& elements) {
    char at[64];
    std::snprintf(at, sizeof at, "at %.4f keV: ", keV);
    if (elements.empty()) return std::string(at) + "nothing fluoresces";
    std::string text = at;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const FluorescingElement& f = elements[i];
        const LineRecord& l = *f.lines.front().line;
        char line[64];
        std::snprintf(line, sizeof line, " %.3f keV)", l.keV);
        text += i == 0 ? "" : (i + 1 == elements.size() ? " and " : ", ");
        text += std::string(elementSymbol(f.z)) + " " + f.edge->name + " (" + l.name() + line;
    }
    return text + (elements.size() == 1 ? " fluoresces" : " fluoresce");
}

double photoAbsorptionBarn(TElement& el, double keV) {
    FPCalc(el, keV);
    return el.Mu;
}

}  // namespace zarvel
