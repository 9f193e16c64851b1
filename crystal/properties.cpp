// The crystal calculation: per-atom terms summed over the formula unit and the cell.
#include "crystal/properties.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "attenuation/atomicweights.h"
#include "detmath/detmath.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/elementlookup.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

constexpr double kCm2PerBarn = 1e-24;
constexpr double kCm3PerA3 = 1e-24;

bool within(const std::optional<double>& v, double min, double max) {
    return v && *v >= min && *v <= max;  // false for NaN
}

// "the density must be from 1e-6 to 30 g/cm³"
std::string rangeMessage(const char* what, double min, double max, const char* unit) {
    return std::string("the ") + what + " must be from " + limitText(min) + " to " +
           limitText(max) + unit;
}

AtomType atomType(const ElementCount& e, double kev, ElementCache& elements) {
    AtomType a;
    a.z = e.z;
    a.count = e.count;
    a.massNumber = e.massNumber;
    const std::string sym = formulaSymbol(e);
    try {
        if (!computableZ(e.z)) {
            a.fromXraylib = true;
            a.barns = attenuation(e.z, kev, xraylibPhotoBarn(e.z, kev));
            return a;
        }
        TElement* el = elements.get(e.z);
        if (!el) throw CrystalError(notInDataFilesText(sym), CrystalError::Cause::Element);
        FPCalc(*el, kev);
        a.fp = el->FP;
        a.fpp = el->FPP;
        a.barns = attenuation(e.z, kev, el->Mu);
    } catch (const AttenuationError& x) {
        char energy[32];
        std::snprintf(energy, sizeof energy, "%g", kev);
        throw CrystalError(
            "no scattering cross sections of " + sym + " at " + energy + " keV (" + x.what() + ")",
            CrystalError::Cause::Energy);
    }
    return a;
}

}  // namespace

std::string limitText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    std::string s = buf;
    // "1e-06", "1e+07": no plus sign and no leading zeros in the exponent.
    if (const auto e = s.find('e'); e != std::string::npos) {
        std::string exponent = s.substr(e + 1);
        const bool negative = exponent[0] == '-';
        exponent.erase(0, exponent.find_first_not_of("+-0"));
        s = s.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    return s;
}

CrystalResult computeCrystal(const CrystalInput& in, ElementCache& elements) {
    if (!(std::isfinite(in.kev) && in.kev > 0)) throw CrystalError("the energy must be positive");
    if (in.formula.elements.empty()) throw CrystalError("no formula");
    if (in.cellVolume && in.density)
        throw CrystalError("give either the cell volume or the density, not both");
    if (!in.cellVolume && !in.density) throw CrystalError("give the cell volume or the density");
    if (in.cellVolume && !within(in.cellVolume, kMinCellVolume, kMaxCellVolume))
        throw CrystalError(
            rangeMessage("cell volume", kMinCellVolume, kMaxCellVolume, " \xC3\x85\xC2\xB3"));
    if (in.density && !within(in.density, kMinDensity, kMaxDensity))
        throw CrystalError(rangeMessage("density", kMinDensity, kMaxDensity, " g/cm\xC2\xB3"));
    if (in.cellVolume && !in.z) throw CrystalError("a cell volume needs Z");
    if (in.z && (*in.z < kMinCellZ || *in.z > kMaxCellZ))
        throw CrystalError("Z must be a whole number from 1 to " + std::to_string(kMaxCellZ));
    if (in.thicknessMm && !within(in.thicknessMm, kMinThicknessMm, kMaxThicknessMm))
        throw CrystalError(rangeMessage("thickness", kMinThicknessMm, kMaxThicknessMm, " mm"));

    CrystalResult r;
    r.formula = in.formula;
    r.kev = in.kev;
    r.wavelength = in.wavelength ? *in.wavelength : xkev / in.kev;
    r.given = in.derived ? Given::Neither : in.wavelength ? Given::Wavelength : Given::Energy;
    r.z = in.z;

    double sigma = 0;  // total cross section of one formula unit, barns
    for (const ElementCount& e : sfacOrder(in.formula)) {
        const double w = e.massNumber == 2   ? kDeuteriumMass
                         : e.massNumber == 3 ? kTritiumMass
                                             : atomicWeight(e.z);
        if (w <= 0)
            throw CrystalError("no atomic weight for " + std::string(elementSymbol(e.z)),
                               CrystalError::Cause::Element);
        r.molarMass += e.count * w;
        r.atoms.push_back(atomType(e, in.kev, elements));
        sigma += e.count * r.atoms.back().barns.total();
    }

    if (in.cellVolume) {
        r.cellVolume = in.cellVolume;
        r.density = *in.z * r.molarMass / (kAvogadro * *in.cellVolume * kCm3PerA3);
        r.densityFromCell = true;
    } else {
        r.density = *in.density;
        if (in.z) r.cellVolume = *in.z * r.molarMass / (kAvogadro * r.density * kCm3PerA3);
    }

    r.muOverRho = sigma * kCm2PerBarn * kAvogadro / r.molarMass;
    r.mu = r.muOverRho * r.density / 10;  // cm⁻¹ to mm⁻¹
    r.attenuationLength = 1000 / r.mu;
    if (in.thicknessMm) {
        r.thicknessMm = in.thicknessMm;
        r.transmission = detmath::exp(-r.mu * *in.thicknessMm);
    }

    if (in.z) {
        double re = 0, im = 0, plain = 0;
        for (const AtomType& a : r.atoms) {
            const double n = a.count * *in.z;
            re += n * (a.z + a.fp);
            im += n * a.fpp;
            plain += n * a.z;
        }
        r.f000 = std::hypot(re, im);
        r.f000NoDispersion = plain;
    }
    return r;
}

}  // namespace zarvel
