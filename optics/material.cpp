// Materials by name or formula, with their densities.
#include "optics/material.h"

#include <algorithm>
#include <cmath>

#include "attenuation/atomicweights.h"
#include "crystal/properties.h"
#include "dispersion/constants.h"
#include "element/asciicase.h"
#include "element/quoting.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

// Turns what a user typed into a Material with a formula, a molar mass and a density.
// resolveMaterial checks the ranges of the request, looks for a table entry through findEntry, and
// reads the text as a formula only when no entry matches; closeMaterialNames supplies suggestions
// when that fails too. The density then comes from the table, the ideal gas law or the request.
// Case-insensitive comparisons pass both sides through lower.
std::string lower(std::string s) {
    for (char& c : s) c = asciiLower(c);
    return s;
}

// The parse is run only to see whether it throws, and its result is dropped. Just FormulaError
// means no; another exception passes through.
bool isFormula(const std::string& text) {
    try {
        parseFormula(text);
        return true;
    } catch (const FormulaError&) {
        return false;
    }
}

// The first pass compares spellings as written over the whole table, so an exact match in a late
// row wins over a case-insensitive one in an early row. The pointer goes into the static built-in
// table and stays valid.
const MaterialEntry* findEntry(const std::string& text) {
    const auto& entries = builtInMaterialTable().entries();
    for (const MaterialEntry& e : entries) {
        if (e.name == text) return &e;
        for (const std::string& a : e.aliases)
            if (a == text) return &e;
    }
    // Must stand between the two passes: NI reads as nitrogen and iodine, and a case-insensitive
    // pass before this test could match it to a name or alias spelled Ni.
    if (isFormula(text)) return nullptr;
    const std::string key = lower(text);
    for (const MaterialEntry& e : entries) {
        if (lower(e.name) == key) return &e;
        for (const std::string& a : e.aliases)
            if (lower(a) == key) return &e;
    }
    return nullptr;
}

// Levenshtein distance, stopping early beyond `limit`.
std::size_t distance(const std::string& a, const std::string& b) {
    // One row is enough: before round i it holds the distances from the first i - 1 letters of a
    // to each prefix of b, at the start 0, 1, 2 and so on.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before row[j] is overwritten, because the next column needs it as its
            // diagonal. For kaptn and kapton the result is 1, the inserted o.
            const std::size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = up;
        }
    }
    return row[b.size()];
}

void checkRange(std::optional<double> v, double min, double max, const char* what,
                const char* unit) {
    // An absent value passes. The negated test also refuses NaN, which fails both comparisons.
    if (v && !(*v >= min && *v <= max))
        throw OpticsError(std::string("the ") + what + " must be from " + limitText(min) + " to " +
                          limitText(max) + " " + unit);
}

}  // namespace

double Material::unitsPerCm3() const {
    return density * kAvogadro / molarMass;
}

double molarMass(const Formula& f) {
    double m = 0;
    for (const ElementCount& e : f.elements) {
        // Only mass numbers 2 and 3 have masses of their own; any other value takes the atomic
        // weight of the element.
        const double w = e.massNumber == 2   ? kDeuteriumMass
                         : e.massNumber == 3 ? kTritiumMass
                                             : atomicWeight(e.z);
        if (w <= 0) throw OpticsError("no atomic weight for " + std::string(elementSymbol(e.z)));
        m += e.count * w;
    }
    return m;
}

std::vector<std::string> closeMaterialNames(const std::string& text) {
    const std::string key = lower(text);
    std::vector<std::string> out;
    for (const MaterialEntry& e : builtInMaterialTable().entries()) {
        std::vector<std::string> names{e.name};
        names.insert(names.end(), e.aliases.begin(), e.aliases.end());
        for (const std::string& n : names) {
            const std::string l = lower(n);
            const bool prefix = !key.empty() && l.starts_with(key);
            // The allowed distance shrinks with the text: 2 from four letters on, 1 for two or
            // three, 0 for one, which would otherwise be close to every very short name.
            if (prefix || distance(key, l) <= std::min<std::size_t>(2, key.size() / 2)) {
                out.push_back(n);
                // One spelling per entry, so that the aliases of one material do not fill the five
                // places.
                break;
            }
        }
        if (out.size() == 5) break;
    }
    return out;
}

Material resolveMaterial(const MaterialRequest& request) {
    checkRange(request.density, kMinDensity, kMaxDensity, "density", "g/cm\xC2\xB3");
    checkRange(request.pressureBar, kMinPressureBar, kMaxPressureBar, "pressure", "bar");
    checkRange(request.temperatureK, kMinTemperatureK, kMaxTemperatureK, "temperature", "K");
    const bool gasConditions = request.pressureBar || request.temperatureK;
    const std::string shown = quotedText(request.text);
    Material m;
    if (const MaterialEntry* e = findEntry(request.text)) {
        m.name = e->name;
        m.formula = parseFormula(e->formula);
        m.state = e->state;
        m.density = e->density;
        m.densitySource = e->densitySource;
        if (gasConditions && e->state != MaterialState::Gas)
            throw OpticsError(e->name + " is a " + std::string(stateName(e->state)) +
                              ": a pressure and a temperature are for gases");
    } else {
        try {
            m.formula = parseFormula(request.text);
        } catch (const FormulaError& x) {
            const auto close = closeMaterialNames(request.text);
            std::string text = "unknown material " + shown + ": no name of the table";
            if (!close.empty()) {
                text += " (close: ";
                for (std::size_t i = 0; i < close.size(); ++i) text += (i ? ", " : "") + close[i];
                text += ")";
            }
            throw OpticsError(text + ", and not a formula (at " + x.what() + ")");
        }
        m.name = request.text;
        // For a formula the conditions alone decide the state: N2 with a pressure is a gas, N2
        // with only a density is handled as a solid.
        m.state = gasConditions ? MaterialState::Gas : MaterialState::Solid;
        if (!request.density && !gasConditions)
            throw OpticsError("the formula " + shown +
                              " needs a density (g/cm\xC2\xB3), or a pressure for a gas");
    }
    m.molarMass = molarMass(m.formula);
    if (m.state == MaterialState::Gas) {
        if (request.density && gasConditions)
            throw OpticsError("give a gas's density or its pressure and temperature, not both");
        if (!request.density) {
            // A missing condition takes its reference value. With both missing, the factors below
            // are 1 and a table gas keeps its density and source.
            m.pressureBar = request.pressureBar.value_or(kReferencePressureBar);
            m.temperatureK = request.temperatureK.value_or(kReferenceTemperatureK);
            // The ideal gas: ρ = p·M / (R·T), R = N_A·k_B; Pa·(g/mol)/(J/mol) is g/m³.
            const double idealAtReference = kReferencePressureBar * 1e5 * m.molarMass /
                                            (kAvogadro * kBoltzmann * kReferenceTemperatureK) *
                                            1e-6;
            // A table gas scales from its tabulated density, a formula from the ideal one, about
            // 0.001165 g/cm³ for N2 (28.014 g/mol). Twice the pressure doubles it, twice the
            // temperature halves it.
            const double reference = findEntry(request.text) ? m.density : idealAtReference;
            m.density = reference * (*m.pressureBar / kReferencePressureBar) *
                        (kReferenceTemperatureK / *m.temperatureK);
            if (!findEntry(request.text) || gasConditions)
                m.densitySource = "ideal gas at " + limitText(*m.pressureBar) + " bar and " +
                                  limitText(*m.temperatureK) + " K";
        }
    }
    if (request.density) {
        m.density = *request.density;
        m.densitySource = "given";
    }
    return m;
}

}  // namespace zarvel
