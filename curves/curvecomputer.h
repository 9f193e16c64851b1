// How the Curves window computes a curve: the free atom by FPCalc, or a computer its owner
// gives (the broadened curves of curves/measured/), behind one interface.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "curves/curvedata.h"
#include "curves/edges.h"
#include "curves/planning.h"
#include "curves/sampling.h"

namespace zarvel {

/// One curve's values, its sampling needs and its plans. A computer keeps its own copy of
/// what it reads, so the owner's element keeps its results; one object serves one thread,
/// and the model computes its curves side by side, so computers share nothing they change.
class CurveComputer {
  public:
    virtual ~CurveComputer() = default;
    /// f′, f″ (electrons) and μ (barns per atom) at `keV`.
    virtual CurvePoint at(double keV) = 0;
    /// The same at every energy, in order.
    virtual std::vector<CurvePoint> curve(std::span<const double> energiesKeV);
    /// Edges where f′ is singular (keV), which the sampling brackets and keeps clear of.
    virtual std::vector<double> sharpEdges() const = 0;
    /// Stretches sampled on a grid of their own (around broadened edges); none by default.
    virtual std::vector<DenseZone> denseZones() const { return {}; }
    /// Peak, inflection and remote at `edge`, the remote `remoteOffsetKeV` above it.
    virtual EdgePlan plan(const Edge& edge, double remoteOffsetKeV) = 0;
    /// What the values at `edge` are, for the window to say: "free atom", or the widths used.
    virtual std::string description(const Edge& edge) const = 0;
};

/// FPCalc of the free atom (the Cromer–Liberman values, edges unbroadened), a whole curve
/// by the batch path (the same bits); planned by planEdge.
class FreeAtomComputer : public CurveComputer {
  public:
    explicit FreeAtomComputer(const TElement& el);
    CurvePoint at(double keV) override { return computePoint(*m_element, keV); }
    std::vector<CurvePoint> curve(std::span<const double> energiesKeV) override {
        return computeCurve(*m_element, energiesKeV);
    }
    std::vector<double> sharpEdges() const override;
    EdgePlan plan(const Edge& edge, double remoteOffsetKeV) override;
    std::string description(const Edge&) const override { return "free atom"; }

  private:
    std::unique_ptr<TElement> m_element;
};

/// Makes the computer of one curve from its element (which it copies).
using CurveComputerFactory = std::function<std::unique_ptr<CurveComputer>(const TElement&)>;

}  // namespace zarvel
