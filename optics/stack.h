// The transmission of a stack of layers and the fraction a detector's sensor absorbs.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "optics/layers.h"
#include "optics/opticalconstants.h"

namespace zarvel {

/// Layers in the beam one after another, and a detector's sensor after them.
class StackOptics {
  public:
    /// Loads the elements of every layer and of `detector` from `elements`, which must outlive
    /// this object. Throws as MaterialOptics does.
    StackOptics(std::vector<Layer> layers, std::optional<Layer> detector, ElementCache& elements);

    const std::vector<Layer>& layers() const { return m_layers; }
    const std::optional<Layer>& detector() const { return m_detector; }

    /// At every energy `kev[i]` (keV, accepted by opticsEnergyRefusal): `transmission[i]`,
    /// the fraction of the beam the layers let through, exp(−Σ μ_total·t); and, with a
    /// detector, `absorbed[i]`, the fraction of the incident beam photo-absorbed in its
    /// sensor, transmission · (1 − exp(−μ_photo·t)): its quantum efficiency behind the stack,
    /// from the photo-absorption alone (scattering in the sensor, and fluorescence escape
    /// from it, are not modelled). `absorbed` may be empty without a detector; both are 0,
    /// never subnormal, where the stack takes all. compute is const and may run on several
    /// threads at once.
    void compute(std::span<const double> kev, std::span<double> transmission,
                 std::span<double> absorbed) const;

  private:
    std::vector<Layer> m_layers;
    std::optional<Layer> m_detector;
    MaterialOptics m_optics;  ///< the layers' materials, then the detector's
};

}  // namespace zarvel
