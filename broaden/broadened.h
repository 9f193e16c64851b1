// Free-atom f′ and f″ as an edge is measured: each absorbing level's share convolved with its
// core-hole Lorentzian, then with the beamline's Gaussian bandwidth.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "broaden/bandwidth.h"
#include "broaden/convolution.h"
#include "element/element.h"

namespace zarvel {

/// What to broaden by.
struct BroadeningOptions {
    bool coreHole = true;  ///< each level's Lorentzian of its natural width
    Bandwidth bandwidth;   ///< the Gaussian (Si(111) by default)
};

/// "core-hole widths of Campbell & Papp …, bandwidth 1.3e-4 (relative)", or what is off.
std::string broadeningDescription(const BroadeningOptions& options);

/// One level of the element and how its edge is broadened.
struct LevelBroadening {
    std::string label;       ///< "K", "L3"; the orbital's name when it is not a level
    double edgeKeV = 0;      ///< binding energy, keV
    double widthEv = 0;      ///< core-hole width Γ (FWHM) used, eV; 0 when none
    bool tabulated = false;  ///< the width table has this level (else no Lorentzian)
};

/// f′ and f″ of one element with its edges broadened. Within 10 Γ + 4 σ of an edge (Γ its
/// level's width, σ the bandwidth's) the level's share is replaced by its convolution (see
/// convolveAtEdge), the rest kept, so f′ and f″ stay a Kramers–Kronig pair and are finite
/// and smooth at every edge with a width; the replacement fades out by 20 Γ + 8 σ, beyond
/// which the values are FPCalc's own. A level without a tabulated width gets the Gaussian
/// alone (and none at all with the bandwidth off).
class BroadenedCurves {
  public:
    /// Copies what FPCalc reads of `el`; throws BroadenError for an element without orbitals.
    explicit BroadenedCurves(const TElement& el, const BroadeningOptions& options = {});
    ~BroadenedCurves();
    BroadenedCurves(BroadenedCurves&&) noexcept;
    BroadenedCurves& operator=(BroadenedCurves&&) noexcept;

    /// f′ + i f″ (electrons) at `keV` (> 0). Computes on the object's own copies (FPCalc stores
    /// its results in them), so a call is not const and one object serves one thread.
    Dispersion at(double keV);
    /// The same at every energy, in order.
    std::vector<Dispersion> at(std::span<const double> keV);
    /// FPCalc's free-atom value at `keV`, unbroadened, from the same copy.
    Dispersion unbroadened(double keV);
    /// Whether `at(keV)` differs from the free atom: `keV` lies within the reach of an edge's
    /// convolution (20 Γ + 8 σ). Elsewhere at() is unbroadened() exactly.
    bool broadens(double keV) const;
    /// A new object of the same element and options, for another thread.
    BroadenedCurves twin() const;

    const BroadeningOptions& options() const { return m_options; }
    /// Every orbital's level, in the element's order.
    const std::vector<LevelBroadening>& levels() const { return m_levels; }
    /// broadeningDescription of its options.
    std::string description() const;

  private:
    struct Orbital;
    BroadeningOptions m_options;
    std::unique_ptr<TElement> m_element;
    std::vector<std::unique_ptr<Orbital>> m_orbitals;
    std::vector<LevelBroadening> m_levels;
};

/// Replaces free-atom values at the energies `keV` (f′ and f″ in electrons, μ in barns per
/// atom, as FPCalc gives them) by the broadened ones of `curves`; μ is scaled by
/// f″(broadened)/f″(free atom), since FPCalc's μ is f″/E times a constant. All spans have one
/// value per energy. Only the energies an edge's convolution reaches are computed (the others
/// are FPCalc's already, and stay as they are), split over up to `threads` threads of the
/// batch pool (0: defaultBatchThreads()), each with a twin of `curves`.
void broadenValues(BroadenedCurves& curves, std::span<const double> keV, std::span<double> fp,
                   std::span<double> fpp, std::span<double> mu, unsigned threads = 1);

}  // namespace zarvel
