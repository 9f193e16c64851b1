// The Curves window's broadened curves: BroadenedCurves behind the model's computer
// interface, with its values cached, its edges sampled densely and planned as measured.
#pragma once

#include <map>
#include <memory>

#include "broaden/broadened.h"
#include "curves/curvecomputer.h"

namespace zarvel {

/// A dense zone's finest step is its edge's width W = Γ + ΔE over this (Se K: 0.2 eV).
inline constexpr double kDenseStepsPerWidth = 20;
/// The cache holds at most this many energies; then it starts again.
inline constexpr std::size_t kBroadenedCacheMax = 1 << 18;

/// The widths an edge is broadened by, eV (FWHM).
struct EdgeWidths {
    double coreHoleEv = 0;  ///< Γ of the edge's level; 0 where the table has none
    bool tabulated = false;
    double bandwidthEv = 0;  ///< ΔE at the edge's energy
    double total() const { return coreHoleEv + bandwidthEv; }
};

/// f′, f″ as BroadenedCurves gives them and μ as the free atom's scaled by f″/f″(free atom)
/// (FPCalc's μ is f″/E times a constant, so the scaled μ is the broadened absorption). Each
/// energy is computed once and kept: near an edge a value costs some 0.1 ms.
class BroadenedComputer : public CurveComputer {
  public:
    /// Throws BroadenError as BroadenedCurves does.
    explicit BroadenedComputer(const TElement& el, const BroadeningOptions& options = {});

    CurvePoint at(double keV) override;
    /// Levels with neither a core-hole width nor a bandwidth.
    std::vector<double> sharpEdges() const override;
    /// Each broadened level within its reach (20 Γ + 8 σ, as BroadenedCurves), its finest step
    /// W / kDenseStepsPerWidth.
    std::vector<DenseZone> denseZones() const override;
    /// planBroadenedEdge at the edge's width; planEdge of the free atom where it has none.
    EdgePlan plan(const Edge& edge, double remoteOffsetKeV) override;
    /// "broadened: core hole Γ 2.28 eV, bandwidth 1.65 eV (0.00013 relative)".
    std::string description(const Edge& edge) const override;

    /// The widths of `edge` (matched to a level by its energy).
    EdgeWidths widths(const Edge& edge) const;
    const BroadenedCurves& curves() const { return m_curves; }
    /// Energies computed so far and kept.
    std::size_t cached() const { return m_cache.size(); }

  private:
    BroadenedCurves m_curves;
    std::unique_ptr<TElement> m_element;  ///< for the free atom's μ
    std::map<double, CurvePoint> m_cache;
};

/// The factory of BroadenedComputer with `options`, for CurvesModel::setComputerFactory; an
/// element BroadenedCurves refuses gets the free atom.
CurveComputerFactory broadenedFactory(const BroadeningOptions& options);

}  // namespace zarvel
