// Crystal properties at one photon energy: molar mass, density, total attenuation and F(000).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "attenuation/scattering.h"
#include "crystal/elementcache.h"
#include "crystal/formula.h"
#include "export/given.h"

namespace zarvel {

/// Avogadro constant, 1/mol: exact since the 2019 SI (CODATA 2018).
inline constexpr double kAvogadro = 6.02214076e23;

/// The inputs the calculation accepts, the same in zarvel-calc and the Crystal dialog:
/// physical values with room on both sides (a gas at 1e-4 g/cm³ to osmium at 22.6; a cell of
/// one atom to that of a large virus; Z as SHELXL's integers hold it; a thickness of 0 gives
/// a transmission of 1). Every result of inputs in these ranges is finite.
inline constexpr double kMinDensity = 1e-6, kMaxDensity = 30;      ///< g/cm³
inline constexpr double kMinCellVolume = 1, kMaxCellVolume = 1e7;  ///< Å³
inline constexpr int kMinCellZ = 1, kMaxCellZ = 32767;
inline constexpr double kMinThicknessMm = 0, kMaxThicknessMm = 1000;  ///< mm

/// "1e-6", "30", "1e7": a limit above as a message writes it.
std::string limitText(double v);

/// Input the calculation cannot use: a missing or non-positive value, an element without
/// data or atomic weight, an energy outside the scattering table.
class CrystalError : public std::runtime_error {
  public:
    /// What the error is about, so that a dialog can show it beside the right field.
    enum class Cause { Input, Element, Energy };
    explicit CrystalError(const std::string& what, Cause cause = Cause::Input)
        : std::runtime_error(what), m_cause(cause) {}
    Cause cause() const { return m_cause; }

  private:
    Cause m_cause;
};

/// What the calculation starts from: the formula, the energy, and either the cell volume
/// with Z or a density (with Z optional).
struct CrystalInput {
    Formula formula;
    double kev = 0;  ///< photon energy, keV
    /// Å, when the wavelength was given (kev then h·c / wavelength): outputs carry it as given.
    std::optional<double> wavelength;
    /// Neither was typed (the main window's wavelength after a scroll bar or an energy):
    /// outputs print both to six digits.
    bool derived = false;
    std::optional<int> z;               ///< formula units per cell
    std::optional<double> cellVolume;   ///< Å³; needs z
    std::optional<double> density;      ///< g/cm³, in place of the cell volume
    std::optional<double> thicknessMm;  ///< mm, for the transmission
};

/// One element of the crystal at the energy.
struct AtomType {
    int z = 0;
    int massNumber = 0;     ///< 2 for D, 3 for T; 0 for the element itself
    double count = 0;       ///< atoms per formula unit
    double fp = 0;          ///< f', electrons
    double fpp = 0;         ///< f'', electrons
    AtomAttenuation barns;  ///< photo-absorption, coherent, incoherent: barns per atom
    /// H or He, which the data files do not hold: all three cross sections from xraylib,
    /// and f' = f'' = 0.
    bool fromXraylib = false;
    /// "Fe"; "D" and "T" for the hydrogen isotopes.
    std::string symbol() const { return formulaSymbol({z, count, massNumber}); }
};

struct CrystalResult {
    Formula formula;
    double kev = 0;                      ///< photon energy, keV
    double wavelength = 0;               ///< Å
    Given given = Given::Energy;         ///< which of wavelength and energy the user gave
    std::vector<AtomType> atoms;         ///< in SFAC order (C, H, then alphabetical)
    double molarMass = 0;                ///< g/mol of one formula unit
    std::optional<int> z;                ///< formula units per cell
    std::optional<double> cellVolume;    ///< Å³: given, or from the density and Z
    double density = 0;                  ///< g/cm³
    bool densityFromCell = false;        ///< ρ = Z·M/(N_A·V); otherwise as given
    double muOverRho = 0;                ///< total mass attenuation coefficient μ/ρ, cm²/g
    double mu = 0;                       ///< total linear attenuation coefficient μ, mm⁻¹
    double attenuationLength = 0;        ///< 1/μ, µm
    std::optional<double> thicknessMm;   ///< mm
    std::optional<double> transmission;  ///< exp(−μ·thickness)
    /// √((Σ n·(Z + f'))² + (Σ n·f'')²) over the cell, electrons; needs z.
    std::optional<double> f000;
    std::optional<double> f000NoDispersion;  ///< Σ n·Z over the cell, electrons; needs z
};

/// Computes the crystal's properties; f', f'' and the photo-absorption from `elements`
/// (FPCalc), the scattering cross sections from xraylib. Throws CrystalError; the errors of
/// the element loader pass through.
CrystalResult computeCrystal(const CrystalInput& in, ElementCache& elements);

}  // namespace zarvel
