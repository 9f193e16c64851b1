// Cached broadened values, the dense zones around broadened edges, and their plans.
#include "curves/measured/broadenedcomputer.h"

#include <cmath>
#include <cstdio>

#include "curves/measured/broadenedplan.h"

namespace zarvel {

namespace {

// The level of `edge`: the one at its energy.
const LevelBroadening* levelOf(const BroadenedCurves& c, const Edge& edge) {
    for (const LevelBroadening& l : c.levels())
        if (std::abs(l.edgeKeV - edge.keV) <= 1e-9 * edge.keV) return &l;
    return nullptr;
}

}  // namespace

BroadenedComputer::BroadenedComputer(const TElement& el, const BroadeningOptions& options)
    : m_curves(el, options), m_element(copyForComputation(el)) {}

CurvePoint BroadenedComputer::at(double keV) {
    if (const auto it = m_cache.find(keV); it != m_cache.end()) return it->second;
    CurvePoint p = computePoint(*m_element, keV);
    const Dispersion f = m_curves.at(keV);
    if (p.fpp > 0) p.mu *= f.imag() / p.fpp;
    p.fp = f.real();
    p.fpp = f.imag();
    if (m_cache.size() >= kBroadenedCacheMax) m_cache.clear();
    m_cache.emplace(keV, p);
    return p;
}

EdgeWidths BroadenedComputer::widths(const Edge& edge) const {
    EdgeWidths w;
    if (const LevelBroadening* l = levelOf(m_curves, edge)) {
        w.coreHoleEv = l->widthEv;
        w.tabulated = l->tabulated;
    }
    w.bandwidthEv = m_curves.options().bandwidth.fwhmEv(edge.keV);
    return w;
}

std::vector<double> BroadenedComputer::sharpEdges() const {
    std::vector<double> out;
    for (const LevelBroadening& l : m_curves.levels())
        if (!(l.widthEv > 0) && !(m_curves.options().bandwidth.fwhmEv(l.edgeKeV) > 0))
            out.push_back(l.edgeKeV);
    return out;
}

std::vector<DenseZone> BroadenedComputer::denseZones() const {
    std::vector<DenseZone> out;
    for (const LevelBroadening& l : m_curves.levels()) {
        const Bandwidth& bw = m_curves.options().bandwidth;
        const double width = l.widthEv + bw.fwhmEv(l.edgeKeV);
        if (!(width > 0)) continue;
        const double reachEv =
            kZeroReachWidths * l.widthEv + kZeroReachSigmas * bw.sigmaEv(l.edgeKeV);
        out.push_back({l.edgeKeV, reachEv / 1000, width / kDenseStepsPerWidth / 1000});
    }
    return out;
}

EdgePlan BroadenedComputer::plan(const Edge& edge, double remoteOffsetKeV) {
    const double width = widths(edge).total();
    if (!(width > 0)) return planEdge(*m_element, edge, remoteOffsetKeV);
    return planBroadenedEdge([this](double keV) { return at(keV); }, edge, width, remoteOffsetKeV);
}

std::string BroadenedComputer::description(const Edge& edge) const {
    const EdgeWidths w = widths(edge);
    const Bandwidth& bw = m_curves.options().bandwidth;
    char buf[200];
    std::string s = "broadened: ";
    if (w.coreHoleEv > 0) {
        std::snprintf(buf, sizeof buf, "core hole Γ %.2f eV", w.coreHoleEv);
        s += buf;
    } else {
        s += "no tabulated core-hole width";
    }
    if (bw.kind == Bandwidth::Kind::relative) {
        std::snprintf(buf, sizeof buf, ", bandwidth %.2f eV (%g relative)", w.bandwidthEv,
                      bw.value);
        s += buf;
    } else if (bw.kind == Bandwidth::Kind::absolute) {
        std::snprintf(buf, sizeof buf, ", bandwidth %.2f eV", w.bandwidthEv);
        s += buf;
    } else {
        s += ", no bandwidth";
    }
    return s;
}

CurveComputerFactory broadenedFactory(const BroadeningOptions& options) {
    return [options](const TElement& el) -> std::unique_ptr<CurveComputer> {
        try {
            return std::make_unique<BroadenedComputer>(el, options);
        } catch (const BroadenError&) {
            return std::make_unique<FreeAtomComputer>(el);
        }
    };
}

}  // namespace zarvel
