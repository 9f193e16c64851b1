// A stack's transmission: the layers' attenuation summed before one exponential.
#include "optics/stack.h"

#include <cfloat>
#include <stdexcept>

namespace zarvel {

namespace {

// Computes what fraction of a beam passes a stack of layers and what fraction a sensor behind them
// absorbs. The constructor flattens the layers' materials, then the detector's, into one list, and
// compute relies on that order when it indexes the optical values.
std::vector<Material> materialsOf(const std::vector<Layer>& layers,
                                  const std::optional<Layer>& detector) {
    std::vector<Material> out;
    for (const Layer& l : layers) out.push_back(l.material);
    if (detector) out.push_back(detector->material);
    return out;
}

constexpr double kCmPerMm = 0.1;

}  // namespace

// The initialiser of m_optics reads the members, not the moved-from parameters, so m_optics must
// stay declared after both.
StackOptics::StackOptics(std::vector<Layer> layers, std::optional<Layer> detector,
                         ElementCache& elements)
    : m_layers(std::move(layers)),
      m_detector(std::move(detector)),
      m_optics(materialsOf(m_layers, m_detector), elements) {}

void StackOptics::compute(std::span<const double> kev, std::span<double> transmission,
                          std::span<double> absorbed) const {
    if (transmission.size() != kev.size() || (m_detector && absorbed.size() != kev.size()))
        throw std::invalid_argument("StackOptics::compute: spans of different lengths");
    std::vector<std::vector<OpticalValues>> values;
    m_optics.compute(kev, values);
    for (std::size_t i = 0; i < kev.size(); ++i) {
        double x = 0;  // Σ μ·t, dimensionless
        // With muTotal 2 per cm, a 0.5 mm layer adds 2 · 0.5 · 0.1 = 0.1 to x.
        for (std::size_t l = 0; l < m_layers.size(); ++l)
            x += values[l][i].muTotal * m_layers[l].thicknessMm * kCmPerMm;
        transmission[i] = attenuated(x);
        if (!m_detector) continue;
        // The detector's material follows the last layer's, hence this index.
        const OpticalValues& d = values[m_layers.size()][i];
        const double t = m_detector->thicknessMm * kCmPerMm;
        const double a = transmission[i] * (1 - attenuated(d.muPhoto * t));
        absorbed[i] = a < DBL_MIN ? 0 : a;
    }
}

}  // namespace zarvel
