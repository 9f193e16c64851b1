// Where Zarvel's free-atom values are not to be read like any other: below the lowest energy
// at which they agree with the published tables, and exactly at a tabulated edge.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "curves/edges.h"
#include "element/element.h"

namespace zarvel {

/// From this energy up, away from edges (more than 2 %), every element's f″ lies within
/// kTrustedFactor of the median of the published tables (measured with the built-in tables
/// at 600 energies of 0.03-4 keV per element, docs/accuracy.md: the lowest such energy is
/// 0.81 keV, Eu), keV.
inline constexpr double kTrustedMinKev = 1.0;
inline constexpr double kTrustedFactor = 1.25;

/// Within this of a tabulated edge (a binding energy of the data file) the free atom's f′
/// has its logarithmic singularity, keV (0.1 eV).
inline constexpr double kAtEdgeKev = 1e-4;

/// Checks energies of one element, chunk by chunk, for the warnings of warnings().
class PointChecker {
  public:
    /// No edge warning when `broadened`: the broadened values have no singularity.
    PointChecker(const TElement& el, bool broadened);
    /// Takes energies (keV) in.
    void add(std::span<const double> kev);
    /// The one-line warnings (none, one or two) of every energy taken: that some lie below
    /// kTrustedMinKev, naming the lowest, and that some lie within kAtEdgeKev of an edge,
    /// naming the first edge met and suggesting `remedy` ("--broaden or --scan").
    std::vector<std::string> warnings(std::string_view remedy) const;

  private:
    void addBlock(std::span<const double> kev);

    std::string m_symbol;
    std::vector<Edge> m_edges;  // ascending; empty when broadened
    std::size_t m_below = 0, m_atEdge = 0;
    double m_lowest = 0, m_firstAt = 0;
    const Edge* m_firstEdge = nullptr;
};

}  // namespace zarvel
