// The fluorescence note of a plan's three energies.
#include "curves/planfluorescence.h"

#include "attenuation/scattering.h"
#include "crystal/formula.h"
#include "element/quoting.h"
#include "element/symbols.h"

namespace zarvel {

PlanFluorescence crystalFluorescence(std::string_view formula, std::span<const double> keVs,
                                     const ElementLoader& load) {
    PlanFluorescence out;
    if (formula.find_first_not_of(" \t") == std::string_view::npos) return out;
    Formula f;
    try {
        f = parseFormula(formula);
    } catch (const FormulaError& e) {
        out.error = "formula " + quotedText(formula) + " at " + e.what();
        return out;
    }
    struct Loaded {
        int z;
        double count;
        std::unique_ptr<TElement> element;  ///< null for H and He
    };
    std::vector<Loaded> loaded;
    for (const ElementCount& e : f.elements) {
        bool seen = false;
        for (Loaded& l : loaded)
            if (l.z == e.z) {
                l.count += e.count;  // D and T count as H
                seen = true;
            }
        if (seen) continue;
        std::unique_ptr<TElement> el;
        if (computableZ(e.z)) {
            el = load(e.z);
            if (!el) {
                out.error = "no data for " + std::string(elementSymbol(e.z)) + " of the formula";
                return out;
            }
        }
        loaded.push_back({e.z, e.count, std::move(el)});
    }
    const LineTables& tables = builtInLineTables();
    for (const double keV : keVs) {
        std::vector<CrystalAtom> atoms;
        for (const Loaded& l : loaded) {
            double mu = 0;
            if (l.element) {
                mu = photoAbsorptionBarn(*l.element, keV);
            } else {
                try {
                    mu = xraylibPhotoBarn(l.z, keV);
                } catch (const AttenuationError&) {
                    // outside the crystal table's energies: H and He absorb nothing
                }
            }
            atoms.push_back({l.z, l.count, mu});
        }
        out.lines.push_back(fluorescenceNote(keV, fluorescence(tables, keV, atoms)));
    }
    return out;
}

PlanFluorescence planFluorescence(std::string_view formula, const EdgePlan& plan,
                                  const ElementLoader& load) {
    const double keVs[] = {plan.peak.keV, plan.inflection.keV, plan.remote.keV};
    const char* const names[] = {"Peak", "Inflection", "Remote"};
    PlanFluorescence out = crystalFluorescence(formula, keVs, load);
    for (std::size_t i = 0; i < out.lines.size(); ++i)
        out.lines[i] = std::string(names[i]) + ", " + out.lines[i];
    return out;
}

}  // namespace zarvel
