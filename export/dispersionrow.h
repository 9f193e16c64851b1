// One element's computed values at one wavelength: what every export format writes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "element/element.h"
#include "export/given.h"

namespace zarvel {

/// f0 of the neutral atom at one sin θ/λ.
struct FormFactorValue {
    double sthl = 0;  ///< sin θ/λ, Å⁻¹
    double f0 = 0;    ///< electrons
};

/// The values of one element at one wavelength.
struct DispersionRow {
    int z = 0;
    std::string symbol;               ///< "Fe"
    double wavelength = 0;            ///< Å
    double energy = 0;                ///< keV
    Given given = Given::Wavelength;  ///< which of the two the user gave
    double fp = 0;                    ///< f', electrons
    double fpp = 0;                   ///< f'', electrons
    double muPhoto = 0;               ///< photo-absorption cross section, barns per atom (ours)
    double muTotal = 0;  ///< photo + coherent + incoherent, barns per atom; 0 unless asked for
    std::vector<FormFactorValue> formFactors;  ///< empty unless asked for
};

/// Computes the row of `el` at `wavelength` Å (> 0): f', f'' and μ by FPCalc, f0 of the
/// neutral atom at each `sthl` (Å⁻¹), and with `total` the total μ from xraylib's
/// scattering cross sections (only the formats that print it ask for it: xraylib serves
/// 0.1 to 800 keV). The element's own results (FP, FPP, Mu) are left as they were, so a
/// window's shown values do not change. Throws ExportError for a non-positive wavelength or
/// f0 asked of an element without a neutral-atom fit, AttenuationError naming the element
/// and the energy when xraylib refuses.
DispersionRow dispersionRow(TElement& el, double wavelength, std::span<const double> sthl = {},
                            bool total = false);

/// The row of `el` at the photon energy `kev` keV as given (> 0), its wavelength h·c / kev:
/// otherwise as dispersionRow.
DispersionRow dispersionRowAtEnergy(TElement& el, double kev, std::span<const double> sthl = {},
                                    bool total = false);

/// The rows of every element at every wavelength, element by element.
std::vector<DispersionRow> dispersionRows(std::span<TElement* const> elements,
                                          std::span<const double> wavelengths,
                                          std::span<const double> sthl = {}, bool total = false);

/// The total cross section of a row's element at its energy (barns per atom): `photo` plus
/// xraylib's coherent and incoherent scattering. Throws AttenuationError naming the element
/// and the energy outside xraylib's tables.
double totalCrossSection(int z, const std::string& symbol, double kev, double photo);

/// The wavelength of `r` as outputs print it: as given, in the shortest text that reads back
/// as the same double; to six significant digits when it was derived.
std::string wavelengthText(const DispersionRow& r);
/// The energy likewise: as given, or to six significant digits when derived.
std::string energyText(const DispersionRow& r);
/// "1.540562 A", or "1.5498 A (8 keV)" when the energy was given: where a comment names the
/// wavelength.
std::string wavelengthNote(const DispersionRow& r);

}  // namespace zarvel
