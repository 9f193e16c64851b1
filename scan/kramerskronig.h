// The Kramers–Kronig transform of a difference f″ that is zero outside a scan.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace zarvel {

/// Δf′(E) = (2/π) P∫ E′ Δf″(E′) / (E² − E′²) dE′ for Δf″ piecewise linear through the points
/// (`e[i]`, `d[i]`) (eV, electrons; `e` ascending) and zero outside them, at `energyEv` (> 0).
/// Integrated exactly for that shape, the principal value included: every logarithm comes
/// with a factor that vanishes where it does, so the value is finite everywhere, at the
/// points themselves too. Where `d` does not start and end at 0 the jump there gives
/// Δf′ a logarithmic spike at the end; taper the difference first. O(n) for one energy.
double differenceKK(std::span<const double> e, std::span<const double> d, double energyEv);

/// Scans of up to this many points are transformed by differenceKK itself, point by point.
inline constexpr std::size_t kDirectKKPoints = 2048;

/// The same transform of one difference at many energies: O(log n) for each after an
/// O(n log n) set-up, so a scan of 10^6 points is transformed at its own energies in about a
/// second. Up to kDirectKKPoints it is differenceKK's sum; beyond, the points are grouped in
/// a tree, and a group far from the energy (its centre at least three half widths away)
/// enters by the series of its moments to the 24th, whose neglected terms are below 3^-25 of
/// the group's own sum. The spans must outlive the object.
class DifferenceKK {
  public:
    /// `progress`, where given, is called as the tree is built and by atPoints, with the
    /// number of points done since the last call (and may throw to end the work).
    DifferenceKK(std::span<const double> e, std::span<const double> d,
                 std::function<void(std::size_t)> progress = {});
    double operator()(double energyEv) const;
    /// The transform at every point e[i], the same values within rounding, some three times
    /// faster: the distant groups enter each leaf of the tree through their values at 16
    /// Chebyshev points of it (interpolated to within 10^-12 of their sum, the groups being
    /// three half widths of the leaf away or more).
    std::vector<double> atPoints() const;

  private:
    static constexpr int kTerms = 24;
    struct Node {
        std::size_t lo = 0, hi = 0;  ///< the points [lo, hi)
        double centre = 0, half = 0;
        int left = -1, right = -1;   ///< children; -1 for a leaf
        double c[kTerms + 1] = {};   ///< A_k / k, A_k = Σ a_j ((e_j − centre)/half)^k
        double dm[kTerms + 1] = {};  ///< A_(k+1) / k
        double a0 = 0, a1 = 0;       ///< A_0, A_1
    };
    int build(std::size_t lo, std::size_t hi);
    double pole(double x) const;  ///< Σ a_j (x − e_j) ln|x − e_j| over the tree
    double far(const Node& node, double x) const;
    double near(const Node& leaf, double x) const;  ///< the leaf's sum point by point
    double ends(double x) const;                    ///< the end values' terms

    std::span<const double> m_e, m_d;
    std::vector<double> m_a;  ///< a_j: the change of slope of d at e_j
    std::vector<Node> m_nodes;
    std::function<void(std::size_t)> m_progress;
};

}  // namespace zarvel
