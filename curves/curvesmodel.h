// The Curves window without widgets: its curves, range, axis, edges, readout and planning.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "curves/curvecomputer.h"
#include "curves/curvedata.h"
#include "curves/edges.h"
#include "curves/planning.h"
#include "curves/range.h"

namespace zarvel {

/// f′, f″ (electrons) and μ (barns per atom) of every curve at one energy.
struct Readout {
    double keV = 0;
    double wavelength = 0;  ///< Å
    struct Value {
        std::string symbol;
        double fp = 0, fpp = 0, mu = 0;
    };
    std::vector<Value> values;
};

/// One line of readout text: "12.658 keV  0.97946 Å   Se f′ −8.12 f″ 3.85   Fe f′ …".
std::string readoutText(const Readout& r);

class CurvesModel {
  public:
    struct Curve {
        std::unique_ptr<TElement> element;  ///< the model's own copy
        std::uint32_t rgb = 0;              ///< 0xRRGGBB
        std::string symbol;
        std::vector<Edge> edges;                  ///< every edge of the element, highest first
        std::vector<CurvePoint> points;           ///< one per energy of energies()
        std::unique_ptr<CurveComputer> computer;  ///< what computes the points
    };

    CurvesModel();
    ~CurvesModel();

    /// How each curve is computed from now on: `factory` makes one computer per curve (an
    /// empty one: the free atom, FreeAtomComputer). Recomputes.
    void setComputerFactory(CurveComputerFactory factory);

    /// Replaces the curves (their elements are copied; null elements are skipped) and
    /// recomputes. The current curve stays at its index if it still exists, else becomes 0.
    void setCurves(const std::vector<CurveSpec>& specs);
    /// Makes curve `index` current (its edges are marked and planned); ignored outside.
    void setCurrent(int index);
    int current() const { return m_current; }  ///< −1 without curves

    const std::vector<Curve>& curves() const { return m_curves; }

    Axis axis() const { return m_axis; }
    /// Switches the axis; the range stays the same energies, the curves are resampled.
    void setAxis(Axis axis);

    EnergyRange range() const { return m_range; }
    /// Sets the range (already checked) and recomputes.
    void setRange(const EnergyRange& r);
    /// Back to the main window's range.
    void resetRange() { setRange(mainWindowRange()); }
    /// Zoom by `factor` about the axis value `centre`, pan by a fraction of the width, or
    /// show the span between two axis values (a dragged rectangle); each recomputes.
    void zoom(double centre, double factor);
    void pan(double fraction);
    void zoomTo(double axisA, double axisB);

    /// Ascending energies of the computed points, keV.
    const std::vector<double>& energies() const { return m_energies; }
    /// How many times the curves have been computed (each range, axis or curve change).
    int computeCount() const { return m_computeCount; }

    /// Every edge of the current curve's element (empty without curves).
    std::vector<Edge> currentEdges() const;
    /// Its edges inside the visible range.
    std::vector<Edge> visibleEdges() const;
    /// Its edges within 1–200 keV, for the presets and the planning.
    std::vector<Edge> plannableEdges() const;

    /// f′, f″ and μ of every curve at `keV`, as its computer gives them.
    Readout readout(double keV);

    /// Plan for the current element at `edge`, by its computer; nullopt without curves.
    std::optional<EdgePlan> plan(const Edge& edge, double remoteOffsetKeV = kRemoteOffsetKeV);

    /// What the current curve's values at `edge` are ("free atom", the broadening's widths);
    /// empty without curves.
    std::string description(const Edge& edge) const;

    /// The visible curves as TSV (see curvesTsv).
    std::string tsv() const;

  private:
    void recompute();
    std::unique_ptr<CurveComputer> makeComputer(const TElement& el) const;

    CurveComputerFactory m_factory;
    std::vector<Curve> m_curves;
    int m_current = -1;
    Axis m_axis = Axis::Energy;
    EnergyRange m_range;
    std::vector<double> m_energies;
    int m_computeCount = 0;
};

}  // namespace zarvel
