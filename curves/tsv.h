// Tab-separated text of the Curves window's data.
#pragma once

#include <string>
#include <vector>

#include "curves/curvedata.h"

namespace zarvel {

/// One column group of the table: a curve's symbol and its points.
struct TsvCurve {
    std::string symbol;
    const std::vector<CurvePoint>* points = nullptr;
};

/// A header line `energy_keV  wavelength_A  <Sym>_fp  <Sym>_fpp  <Sym>_mu_barn …` and one
/// line per energy of `energiesKeV`, each line ending in LF. Energies to 0.01 eV (five
/// decimals of keV, so that the points of a narrow range around an edge read apart), each
/// wavelength to as many significant digits as its energy has; f′, f″ and μ to six
/// significant digits. Every curve must have one point per energy.
std::string curvesTsv(const std::vector<double>& energiesKeV, const std::vector<TsvCurve>& curves);

}  // namespace zarvel
