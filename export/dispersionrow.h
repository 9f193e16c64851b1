// One element's computed values at one wavelength: what every export format writes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "element/element.h"

namespace zarvel {

/// f0 of the neutral atom at one sin θ/λ.
struct FormFactorValue {
    double sthl = 0;  ///< sin θ/λ, Å⁻¹
    double f0 = 0;    ///< electrons
};

/// The values of one element at one wavelength.
struct DispersionRow {
    int z = 0;
    std::string symbol;     ///< "Fe"
    double wavelength = 0;  ///< Å
    double energy = 0;      ///< keV
    double fp = 0;          ///< f', electrons
    double fpp = 0;         ///< f'', electrons
    double muPhoto = 0;     ///< photo-absorption cross section, barns per atom (ours)
    double muTotal = 0;     ///< photo + coherent + incoherent, barns per atom
    std::vector<FormFactorValue> formFactors;  ///< empty unless asked for
};

/// Computes the row of `el` at `wavelength` Å (> 0): f', f'' and μ by FPCalc, the total μ
/// with xraylib's scattering cross sections, and f0 of the neutral atom at each `sthl`
/// (Å⁻¹). The element's own results (FP, FPP, Mu) are left as they were, so a window's
/// shown values do not change. Throws ExportError for a non-positive wavelength or f0
/// asked of an element without a neutral-atom fit, AttenuationError when xraylib refuses.
DispersionRow dispersionRow(TElement& el, double wavelength, std::span<const double> sthl = {});

/// The rows of every element at every wavelength, element by element.
std::vector<DispersionRow> dispersionRows(std::span<TElement* const> elements,
                                          std::span<const double> wavelengths,
                                          std::span<const double> sthl = {});

}  // namespace zarvel
