// Monochromator crystals: the Bragg angle of a reflection (hkl) of a cubic crystal, and by the
// dynamical theory of a thick perfect crystal in the symmetric Bragg case its rocking curve,
// Darwin width, energy bandwidth, peak and integrated reflectivity, σ and π.
#pragma once

#include <complex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/elementcache.h"
#include "optics/reflectivity.h"

namespace zarvel {

/// Room temperature, K: the default of a crystal's Debye–Waller factor.
inline constexpr double kRoomTemperatureK = 295;

/// A cubic crystal: its lattice constant and every atom of its conventional cell.
struct CubicCrystal {
    struct Atom {
        int z;
        double x, y, z_;  ///< fractional coordinates in the cell
    };
    std::string name;              ///< "Si"
    double latticeA = 0;           ///< Å
    std::vector<Atom> atoms;       ///< of the conventional cubic cell
    double debyeTemperatureK = 0;  ///< for the Debye–Waller factor (Debye model)
};

/// The diamond structure (fcc with atoms at 0 and ¼¼¼) of element `z`.
CubicCrystal diamondStructure(std::string name, int z, double latticeA, double debyeK);

/// Si, Ge and diamond (also "C"), or null.
const CubicCrystal* findCrystal(std::string_view name);

/// A crystal and a reflection as users name them: "Si111", "Si311", "Ge220", "diamond111",
/// "C111" (one digit per index), or "Si(1,1,1)". Throws OpticsError for an unknown crystal or
/// indices that are not three digits.
struct ReflectionName {
    const CubicCrystal* crystal;
    int h, k, l;
};
ReflectionName parseReflection(std::string_view text);

/// The isotropic Debye–Waller factor B, Å², of an atom of molar mass `gPerMol` in a crystal of
/// Debye temperature `debyeK` at `temperatureK`: B = 6h²T/(m k_B Θ²) (φ(Θ/T) + Θ/4T), with
/// φ(x) = (1/x)∫₀ˣ t/(eᵗ−1) dt (its zero-point motion at T → 0). 0 for debyeK = 0.
double debyeWallerB(double gPerMol, double debyeK, double temperatureK);

/// "Si 111", "Si (1,0,10)": a reflection as messages name it.
std::string reflectionText(const CubicCrystal& crystal, int h, int k, int l);
/// Why (h, k, l) of `crystal` reflects nothing: "Si 222 is a forbidden reflection of Si's
/// structure", or 000; empty when it reflects.
std::string forbiddenReflection(const CubicCrystal& crystal, int h, int k, int l);
/// Why `kev` gives (h, k, l) of `crystal` no Bragg condition (λ ≥ 2d) or lies outside the
/// materials' energies; empty when it has one.
std::string braggRefusal(const CubicCrystal& crystal, int h, int k, int l, double kev);

/// What a reflection gives at one energy, one polarisation.
struct CrystalValues {
    double braggDeg = 0;           ///< θ_B = asin(λ / 2d), degrees
    double darwinWidthUrad = 0;    ///< FWHM of the rocking curve, µrad
    double energyWidthEv = 0;      ///< FWHM in energy, E · Δθ / tan θ_B, eV
    double relativeBandwidth = 0;  ///< ΔE / E
    double peakReflectivity = 0;
    double integratedUrad = 0;       ///< ∫ R dθ, µrad
    double offsetUrad = 0;           ///< the centre of the total reflection above θ_B, µrad
    double totalReflectionUrad = 0;  ///< 2 C |χ_h| / sin 2θ_B, µrad (the Darwin plateau)
    std::complex<double> chi0, chiH, chiHbar;
};

/// One reflection of one crystal; its elements loaded once. Every call is const and may run
/// on several threads at once.
class MonochromatorCrystal {
  public:
    /// Throws OpticsError for a forbidden reflection ("Si 222 is a forbidden reflection of the
    /// diamond structure") or indices all 0; the loader's errors pass through.
    MonochromatorCrystal(const CubicCrystal& crystal, int h, int k, int l, ElementCache& elements);

    const CubicCrystal& crystal() const { return m_crystal; }
    std::string reflectionName() const;  ///< "Si 111"
    double dSpacingA() const;            ///< a / √(h²+k²+l²), Å
    /// The lowest energy with a Bragg condition, 2d = λ, keV.
    double minKev() const;

    /// braggRefusal of this reflection.
    std::string energyRefusal(double kev) const;

    /// The values at `kev` (accepted by energyRefusal), polarisation S or P (Unpolarized
    /// averages the two curves), Debye–Waller factor at `temperatureK` (0 for none, B = 0).
    CrystalValues at(double kev, Polarization pol, double temperatureK) const;

    /// The rocking curve: R at each offset from θ_B, µrad.
    void rockingCurve(double kev, Polarization pol, double temperatureK,
                      std::span<const double> offsetUrad, std::span<double> out) const;

    /// The peak of the rocking curve alone, cheaper than at(): what the Beam path's curves
    /// take at every energy (to 10⁻⁴).
    double peakReflectivity(double kev, Polarization pol, double temperatureK) const;

    /// ΔE/E of a double-crystal monochromator of two parallel crystals of this reflection:
    /// the FWHM of R² (both crystals see the same deviation at each energy), over tan θ_B.
    double doubleCrystalBandwidth(double kev, Polarization pol, double temperatureK) const;

  private:
    struct Susceptibilities {
        double theta, sin2, c;  // θ_B, sin 2θ_B, the polarisation factor
        std::complex<double> chi0, chiH, chiHbar;
    };
    Susceptibilities chis(double kev, Polarization pol, double temperatureK) const;
    /// The susceptibilities of each polarisation the curve averages (one, or σ and π).
    std::vector<Susceptibilities> polarisations(double kev, Polarization pol,
                                                double temperatureK) const;

    CubicCrystal m_crystal;
    int m_h, m_k, m_l;
    std::vector<const TElement*> m_elements;  ///< of each atom of the cell
};

}  // namespace zarvel
