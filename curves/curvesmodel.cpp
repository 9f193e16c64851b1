// The Curves window's state and the recomputation on every change.
#include "curves/curvesmodel.h"

#include <cstdio>

#include "curves/sampling.h"
#include "curves/tsv.h"
#include "dispersion/workerpool.h"

namespace zarvel {

std::string readoutText(const Readout& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.5g keV   %.5g Å", r.keV, r.wavelength);
    std::string s = buf;
    for (const Readout::Value& v : r.values) {
        std::snprintf(buf, sizeof buf, "     %s  f′ %.4g  f″ %.4g", v.symbol.c_str(), v.fp, v.fpp);
        s += buf;
    }
    return s;
}

CurvesModel::CurvesModel() : m_range(mainWindowRange()) {}
CurvesModel::~CurvesModel() = default;

std::unique_ptr<CurveComputer> CurvesModel::makeComputer(const TElement& el) const {
    if (m_factory)
        if (auto c = m_factory(el)) return c;
    return std::make_unique<FreeAtomComputer>(el);
}

void CurvesModel::setComputerFactory(CurveComputerFactory factory) {
    m_factory = std::move(factory);
    for (Curve& c : m_curves) c.computer = makeComputer(*c.element);
    recompute();
}

void CurvesModel::setCurves(const std::vector<CurveSpec>& specs) {
    m_curves.clear();
    for (const CurveSpec& s : specs) {
        if (!s.element) continue;
        Curve c;
        c.element = copyForComputation(*s.element);
        c.rgb = s.rgb;
        c.symbol = s.symbol;
        c.edges = elementEdges(*c.element);
        c.computer = makeComputer(*c.element);
        m_curves.push_back(std::move(c));
    }
    const int n = static_cast<int>(m_curves.size());
    if (n == 0)
        m_current = -1;
    else if (m_current < 0 || m_current >= n)
        m_current = 0;
    recompute();
}

void CurvesModel::setCurrent(int index) {
    if (index >= 0 && index < static_cast<int>(m_curves.size())) m_current = index;
}

void CurvesModel::setAxis(Axis axis) {
    if (axis == m_axis) return;
    m_axis = axis;
    recompute();
}

void CurvesModel::setRange(const EnergyRange& r) {
    m_range = r;
    recompute();
}

void CurvesModel::zoom(double centre, double factor) {
    setRange(zoomedRange(m_range, m_axis, centre, factor));
}

void CurvesModel::pan(double fraction) {
    setRange(pannedRange(m_range, m_axis, fraction));
}

void CurvesModel::zoomTo(double axisA, double axisB) {
    const double a = keVOfAxisValue(m_axis, axisA), b = keVOfAxisValue(m_axis, axisB);
    const double mid = 0.5 * (a + b);
    // A span narrower than the narrowest range zooms to that range about its middle.
    const double half = std::max(0.5 * std::abs(a - b), 0.5 * kRangeMinWidthKeV);
    EnergyRange r{std::max(mid - half, kRangeMinKeV), std::min(mid + half, kRangeMaxKeV)};
    if (r.toKeV - r.fromKeV < kRangeMinWidthKeV) r = zoomedRange(r, Axis::Energy, mid, 1.0);
    setRange(r);
}

std::vector<Edge> CurvesModel::currentEdges() const {
    return m_current < 0 ? std::vector<Edge>{} : m_curves[m_current].edges;
}

std::vector<Edge> CurvesModel::visibleEdges() const {
    return edgesWithin(currentEdges(), m_range.fromKeV, m_range.toKeV);
}

std::vector<Edge> CurvesModel::plannableEdges() const {
    return edgesWithin(currentEdges(), kRangeMinKeV, kRangeMaxKeV);
}

Readout CurvesModel::readout(double keV) {
    Readout r{keV, wavelengthOfKeV(keV), {}};
    for (Curve& c : m_curves) {
        const CurvePoint p = c.computer->at(keV);
        r.values.push_back({c.symbol, p.fp, p.fpp, p.mu});
    }
    return r;
}

std::optional<EdgePlan> CurvesModel::plan(const Edge& edge, double remoteOffsetKeV) {
    if (m_current < 0) return std::nullopt;
    return m_curves[m_current].computer->plan(edge, remoteOffsetKeV);
}

std::string CurvesModel::description(const Edge& edge) const {
    return m_current < 0 ? std::string() : m_curves[m_current].computer->description(edge);
}

std::string CurvesModel::tsv() const {
    std::vector<TsvCurve> cols;
    for (const Curve& c : m_curves) cols.push_back({c.symbol, &c.points});
    return curvesTsv(m_energies, cols);
}

void CurvesModel::recompute() {
    // Every curve's own sharp edges are bracketed and its dense zones sampled, so each stays
    // sharp (or smooth) whichever is current.
    std::vector<double> edges;
    std::vector<DenseZone> zones;
    for (const Curve& c : m_curves) {
        for (double e : c.computer->sharpEdges()) edges.push_back(e);
        for (const DenseZone& z : c.computer->denseZones()) zones.push_back(z);
    }
    m_energies = sampleEnergies(m_range, m_axis, edges, kCurvePointsMin, zones);
    // The curves side by side on the batch pool (each has its own computer): the same
    // values as one after another, and the first curve's failure, if any, thrown here.
    batchPool().run(m_curves.size(), [this](std::size_t i) {
        m_curves[i].points = m_curves[i].computer->curve(m_energies);
    });
    ++m_computeCount;
}

}  // namespace zarvel
