// Broadening switch, bandwidth and scan of the Curves window, and their effects on its model.
#include "curves/measured/measurededges.h"

#include <algorithm>
#include <cstdio>

#include "curves/measured/broadenedcomputer.h"
#include "curves/range.h"

namespace zarvel {

std::optional<EnergyRange> scanRange(const ScanResult& r) {
    if (r.curve.empty()) return std::nullopt;
    const double lo = r.curve.front().energyEv / 1000, hi = r.curve.back().energyEv / 1000;
    const double spare = std::max((hi - lo) / 20, kRangeMinWidthKeV / 2);
    const auto range = checkedRange(Axis::Energy, std::max(lo - spare, kRangeMinKeV),
                                    std::min(hi + spare, kRangeMaxKeV));
    if (const auto* ok = std::get_if<EnergyRange>(&range)) return *ok;
    return std::nullopt;
}

MeasuredEdges::MeasuredEdges(CurvesModel& model) : m_model(model) {
    applyBroadening();
}

void MeasuredEdges::applyBroadening() {
    m_model.setComputerFactory(m_broadened ? broadenedFactory({true, m_bandwidth})
                                           : CurveComputerFactory{});
}

void MeasuredEdges::setBroadened(bool on) {
    if (on == m_broadened) return;
    m_broadened = on;
    applyBroadening();
}

std::optional<std::string> MeasuredEdges::setBandwidth(std::string_view text) {
    try {
        const Bandwidth b = parseBandwidth(text);
        if (b.kind == m_bandwidth.kind && b.value == m_bandwidth.value) return std::nullopt;
        m_bandwidth = b;
    } catch (const BroadenError& e) {
        return e.what();
    }
    if (m_broadened) applyBroadening();
    analyse();
    return std::nullopt;
}

void MeasuredEdges::analyse() {
    if (!m_scan.isOpen()) return;
    m_options.broadening = {true, m_bandwidth};
    m_options.remoteOffsetEv = m_remoteOffsetEv;
    m_scan.analyseIn(m_model, m_options);
}

void MeasuredEdges::openScan(const std::filesystem::path& path, ScanReadOptions::Prefer prefer) {
    ScanReadOptions read;
    read.prefer = prefer;
    const int current = m_model.current();
    m_scan.open(path, read, current < 0 ? std::string() : m_model.curves()[current].symbol);
    m_options = {};
    analyse();
}

void MeasuredEdges::closeScan() {
    m_scan.close();
    m_options = {};
}

void MeasuredEdges::setSignal(ScanReadOptions::Prefer prefer) {
    if (!m_scan.isOpen()) return;
    ScanReadOptions read = m_scan.readOptions();
    read.prefer = prefer;
    m_scan.reread(read);
    analyse();
}

std::optional<std::string> MeasuredEdges::setRegions(const ScanRegionTexts& texts) {
    const auto parsed = parseScanRegions(texts, m_options);
    if (const auto* msg = std::get_if<std::string>(&parsed)) return *msg;
    m_options = std::get<ScanOptions>(parsed);
    analyse();
    return std::nullopt;
}

void MeasuredEdges::resetRegions() {
    m_options = {};
    analyse();
}

ScanRegionTexts MeasuredEdges::regionTexts() const {
    if (!m_scan.result()) return {};
    const Normalisation& fit = m_scan.result()->fit;
    auto ev = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", v);
        return std::string(buf);
    };
    ScanRegionTexts t{ev(fit.preEdge.fromEv), ev(fit.preEdge.toEv), ev(fit.postEdge.fromEv),
                      ev(fit.postEdge.toEv), ""};
    if (m_options.smoothingEv > 0) t.smoothing = ev(m_options.smoothingEv);
    return t;
}

void MeasuredEdges::curvesChanged() {
    analyse();
}

void MeasuredEdges::setRemoteOffset(double keV) {
    if (keV * 1000 == m_remoteOffsetEv) return;
    m_remoteOffsetEv = keV * 1000;
    analyse();
}

std::optional<EdgePlan> MeasuredEdges::scanPlan(const Edge& edge) const {
    const int current = m_model.current();
    if (current < 0) return std::nullopt;
    return m_scan.planFor(m_model.curves()[current].symbol, edge.label);
}

Readout MeasuredEdges::readout(double keV) {
    Readout r = m_model.readout(keV);
    m_scan.addToReadout(r);
    return r;
}

}  // namespace zarvel
