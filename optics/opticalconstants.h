// The index of refraction and the attenuation of materials at many photon energies, from
// f', f'' and the photo-absorption of FPCalc's batch path and the scattering cross sections.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "crystal/elementcache.h"
#include "optics/material.h"

namespace zarvel {

/// The energies the materials' values cover, keV: those of the scattering table (0.1 to
/// 800 keV), which the total attenuation needs.
double opticsMinKev();
double opticsMaxKev();

/// Why `kev` is no energy of the materials' values, empty when it is one: "materials take
/// energies from 0.1 to 800 keV, not 0.05". `shown` stands for the value as the user gave it.
std::string opticsEnergyRefusal(double kev, std::string_view shown = {});

/// The values of one material at one energy. n = 1 − δ − iβ.
struct OpticalValues {
    double delta = 0;    ///< r_e λ² N Σ n_i (Z_i + f'_i) / 2π
    double beta = 0;     ///< r_e λ² N Σ n_i f''_i / 2π
    double muPhoto = 0;  ///< linear photo-absorption coefficient, cm⁻¹
    double muTotal = 0;  ///< photo-absorption + coherent + incoherent, cm⁻¹
};

/// The critical angle of total external reflection √(2δ), mrad.
double criticalAngleMrad(double delta);
/// The attenuation length 1/μ, µm, of μ in cm⁻¹.
double attenuationLengthUm(double muPerCm);
/// exp(−x) for x ≥ 0, with 0 where it would be subnormal: what a transmission prints.
double attenuated(double x);

/// Materials whose elements are loaded once; their values at any energies. compute is const
/// and may run on several threads at once.
class MaterialOptics {
  public:
    /// Loads every element of `materials` from `elements`, which holds them and must outlive
    /// this object (compute only reads them). Throws OpticsError for an element the data
    /// files lack; the loader's errors pass through.
    MaterialOptics(std::vector<Material> materials, ElementCache& elements);

    const std::vector<Material>& materials() const { return m_materials; }

    /// The values of every material at every energy of `kev` (keV, each accepted by
    /// opticsEnergyRefusal): out[m][i] for material m at kev[i]. `out` is resized.
    void compute(std::span<const double> kev, std::vector<std::vector<OpticalValues>>& out) const;

  private:
    struct Atom {
        int z = 0;
        const TElement* element = nullptr;  ///< null for H and He: f' = 0, f'' from σ_photo
    };
    struct Part {
        std::size_t atom;
        double count;  ///< atoms per formula unit
    };
    std::vector<Material> m_materials;
    std::vector<Atom> m_atoms;               ///< every element once
    std::vector<std::vector<Part>> m_parts;  ///< of each material
};

}  // namespace zarvel
