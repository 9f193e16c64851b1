// Constants of the dispersion computation.
#pragma once

#include "element/fixedtypes.h"
#include "element/nodes.h"  // XLG, ALG: the quadrature rule
#include "element/units.h"

namespace zarvel {

// The program's conversion values are fixed: the window's texts and positions, the data
// generator (data/zarvel_model.py) and the reference values of the tests all use them.
// Beside each, the CODATA 2018 value (Tiesinga et al., Rev. Mod. Phys. 93, 025010 (2021)).

/// h·c in keV·Å: a photon of wavelength λ Å has the energy xkev / λ keV. CODATA 2018 (h, c
/// and e exact in the SI since 2019, so the value is exact to the digits given). The data's
/// binding energies are real energies in keV, so a wavelength must become an energy with the
/// true h·c: the historic 12.397639 (6.3e-5 low) put a wavelength at an edge, such as
/// 0.97949 Å at the Se K edge, 0.8 eV below it.
inline constexpr double xkev = 12.398419843;
/// Speed of light in atomic units, 1/α. CODATA 2018: 137.035999084; this value is 5e-6
/// higher.
inline constexpr double C = 137.0367;

/// Classical electron radius r_e, cm: CODATA 2018 2.8179403262e-15 m. The index of
/// refraction and the link of f'' with the photo-absorption (optics/) use it.
inline constexpr double kElectronRadiusCm = 2.8179403262e-13;
/// Boltzmann constant, J/K: exact since the 2019 SI. With the Avogadro constant
/// (crystal/properties.h) it gives the gas constant of an ideal gas.
inline constexpr double kBoltzmann = 1.380649e-23;

}  // namespace zarvel
