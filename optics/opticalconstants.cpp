// δ, β and μ of materials from the per-atom values, summed over each formula unit.
#include "optics/opticalconstants.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "attenuation/scattering.h"
#include "attenuation/scatteringtable.h"
#include "detmath/detmath.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "element/elementlookup.h"
#include "element/numbertext.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

// Computes δ, β and the attenuation coefficients of materials over a list of energies. The
// MaterialOptics constructor gathers the distinct elements of all materials, and compute works out
// each element's values once per energy before summing them by the counts of each formula. Cross
// sections are in barns and wavelengths start in Å, so both are brought to cm before they meet the
// units per cm³. The small functions at the top turn results into printable quantities and word
// the refusal of an energy.
constexpr double kCm2PerBarn = 1e-24;
constexpr double kCmPerAngstrom = 1e-8;

std::string number(double v) {
    char buf[32];
    return std::string(buf, writeGeneral(buf, buf + sizeof buf, v, 6).ptr);
}

}  // namespace

double opticsMinKev() {
    return builtInScatteringTable().minKeV();
}

double opticsMaxKev() {
    return builtInScatteringTable().maxKeV();
}

std::string opticsEnergyRefusal(double kev, std::string_view shown) {
    // NaN fails both comparisons and so gets a refusal as well.
    if (kev >= opticsMinKev() && kev <= opticsMaxKev()) return {};
    return "materials take energies from " + number(opticsMinKev()) + " to " +
           number(opticsMaxKev()) + " keV, not " +
           (shown.empty() ? number(kev) : std::string(shown));
}

double criticalAngleMrad(double delta) {
    // δ can be zero or negative, where no critical angle exists; 0 stands for that and keeps the
    // root real. For δ = 5e-6 the result is about 3.16 mrad.
    return delta > 0 ? 1000 * std::sqrt(2 * delta) : 0;
}

double attenuationLengthUm(double muPerCm) {
    // There are 1e4 µm in a cm: μ = 100 per cm gives 100 µm.
    return 1e4 / muPerCm;
}

double attenuated(double x) {
    const double t = detmath::exp(-x);
    // The cut falls near x = 708; beyond it exp(-x) is below the smallest normal double.
    return t < DBL_MIN ? 0 : t;
}

MaterialOptics::MaterialOptics(std::vector<Material> materials, ElementCache& elements)
    : m_materials(std::move(materials)) {
    // Loops over the member, because the parameter has been moved from.
    for (const Material& m : m_materials) {
        std::vector<Part> parts;
        for (const ElementCount& e : m.formula.elements) {
            // Elements are matched by z alone, so SiO2 and Al2O3 share one oxygen, and deuterium
            // shares hydrogen's entry; isotopes differ only through the molar mass.
            std::size_t a = 0;
            while (a < m_atoms.size() && m_atoms[a].z != e.z) ++a;
            if (a == m_atoms.size()) {
                Atom atom{e.z, nullptr};
                if (computableZ(e.z)) {
                    atom.element = elements.get(e.z);
                    if (!atom.element) throw OpticsError(notInDataFilesText(elementSymbol(e.z)));
                }
                m_atoms.push_back(atom);
            }
            // Keeps an index and not a pointer, since m_atoms may still grow and move its
            // elements.
            parts.push_back({a, e.count});
        }
        m_parts.push_back(std::move(parts));
    }
}

void MaterialOptics::compute(std::span<const double> kev,
                             std::vector<std::vector<OpticalValues>>& out) const {
    const std::size_t n = kev.size();
    // Per atom: Z + f', f'', and the cross sections, barns.
    std::vector<std::vector<double>> real(m_atoms.size()), fpp(m_atoms.size()),
        photo(m_atoms.size()), total(m_atoms.size());
    // Each energy's place in the scattering table, found once for all atoms (the table's
    // search and logarithm cost more than its interpolation).
    const ScatteringTable& table = builtInScatteringTable();
    std::vector<ScatteringTable::Point> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = table.point(kev[i]);
    // A cross section of the table, or the error that names what is missing.
    auto barns = [&](int z, CrossSection kind, std::size_t i) {
        // Looks in the table first; the functions below are reached only when it has no value for
        // this element and kind.
        if (const auto v = table.barns(z, kind, points[i])) return *v;
        return kind == CrossSection::Coherent     ? coherentBarn(z, kev[i])
               : kind == CrossSection::Incoherent ? incoherentBarn(z, kev[i])
                                                  : xraylibPhotoBarn(z, kev[i]);
    };
    // One buffer serves all atoms in turn, so each branch below must fill it completely; the
    // second writes zeros for that reason.
    std::vector<double> fp(n);
    for (std::size_t a = 0; a < m_atoms.size(); ++a) {
        const Atom& atom = m_atoms[a];
        real[a].resize(n);
        fpp[a].resize(n);
        photo[a].resize(n);
        total[a].resize(n);
        if (atom.element) {
            fpCalcBatch(*atom.element, kev, fp, fpp[a], photo[a]);
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                fp[i] = 0;
                photo[a][i] = barns(atom.z, CrossSection::Photo, i);
                // f'' = σ_photo / (2 r_e λ): the optical theorem, as the data's elements obey.
                const double lambdaCm = xkev / kev[i] * kCmPerAngstrom;
                // Barns become cm² before the division by two lengths in cm, which leaves f''
                // without a unit.
                fpp[a][i] = photo[a][i] * kCm2PerBarn / (2 * kElectronRadiusCm * lambdaCm);
            }
        }
        for (std::size_t i = 0; i < n; ++i) real[a][i] = atom.z + fp[i];
    }
    std::vector<double> coherent(n), incoherent(n);
    for (std::size_t a = 0; a < m_atoms.size(); ++a) {
        const int z = m_atoms[a].z;
        // Tries the whole list of energies at once. If either kind fails, both are redone energy
        // by energy, so no partly filled buffer is used.
        if (!table.barns(z, CrossSection::Coherent, points, coherent) ||
            !table.barns(z, CrossSection::Incoherent, points, incoherent))
            for (std::size_t i = 0; i < n; ++i) {  // throws what is missing
                coherent[i] = barns(z, CrossSection::Coherent, i);
                incoherent[i] = barns(z, CrossSection::Incoherent, i);
            }
        // photo was filled in the loop over atoms above, from the same source as f'', so muTotal
        // and muPhoto agree with each other.
        for (std::size_t i = 0; i < n; ++i) total[a][i] = photo[a][i] + coherent[i] + incoherent[i];
    }
    out.resize(m_materials.size());
    for (std::size_t m = 0; m < m_materials.size(); ++m) {
        // Needs the density and molar mass that resolveMaterial sets.
        const double units = m_materials[m].unitsPerCm3();
        out[m].resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            double re = 0, im = 0, ph = 0, tot = 0;
            for (const Part& p : m_parts[m]) {
                re += p.count * real[p.atom][i];
                im += p.count * fpp[p.atom][i];
                ph += p.count * photo[p.atom][i];
                tot += p.count * total[p.atom][i];
            }
            const double lambdaCm = xkev / kev[i] * kCmPerAngstrom;
            // For silicon of 2.33 g/cm³ at 8 keV, λ is 1.55e-8 cm and there are 5.0e22 units per
            // cm³, so scale is about 5.4e-7; times a real part near 14.2 it gives δ of about
            // 7.7e-6.
            const double scale =
                kElectronRadiusCm * lambdaCm * lambdaCm * units / (2 * std::numbers::pi);
            out[m][i] = {scale * re, scale * im, units * ph * kCm2PerBarn,
                         units * tot * kCm2PerBarn};
        }
    }
}

}  // namespace zarvel
