// Reading, analysing and sampling the Curves window's scan.
#include "curves/measured/scanoverlay.h"

#include <algorithm>

namespace zarvel {

void ScanOverlay::open(const std::filesystem::path& path, const ScanReadOptions& read) {
    Scan s = readScanFile(path, read);
    m_path = path;
    m_read = read;
    m_scan = std::move(s);
    m_result.reset();
    m_error.clear();
}

void ScanOverlay::reread(const ScanReadOptions& read) {
    if (!m_scan) return;
    Scan s = readScanFile(m_path, read);
    m_read = read;
    m_scan = std::move(s);
    m_result.reset();
    m_error.clear();
}

void ScanOverlay::close() {
    m_path.clear();
    m_scan.reset();
    m_result.reset();
    m_error.clear();
}

std::string ScanOverlay::fileName() const {
    return m_path.filename().string();
}

int ScanOverlay::curveFor(const std::vector<std::string>& symbols, int current) const {
    if (!m_scan || symbols.empty()) return -1;
    if (m_scan->element.empty())
        return current >= 0 && current < static_cast<int>(symbols.size()) ? current : -1;
    const auto it = std::find(symbols.begin(), symbols.end(), m_scan->element);
    return it == symbols.end() ? -1 : static_cast<int>(it - symbols.begin());
}

void ScanOverlay::analyse(const TElement& el, const ScanOptions& options) {
    m_options = options;
    m_result.reset();
    m_error.clear();
    if (!m_scan) return;
    try {
        m_result = analyseScan(*m_scan, el, options);
    } catch (const std::exception& e) {  // ScanError, BroadenError: one line each
        m_error = e.what();
    }
}

void ScanOverlay::clearAnalysis(const std::string& why) {
    m_result.reset();
    m_error = why;
}

std::optional<ScanValue> ScanOverlay::valueAt(double keV) const {
    if (!m_result || m_result->curve.size() < 2) return std::nullopt;
    const std::vector<ScanValue>& c = m_result->curve;
    const double ev = keV * 1000;
    if (!(ev >= c.front().energyEv && ev <= c.back().energyEv)) return std::nullopt;
    const auto hi = std::lower_bound(c.begin(), c.end(), ev,
                                     [](const ScanValue& v, double e) { return v.energyEv < e; });
    if (hi == c.begin()) return *hi;
    const ScanValue& a = *(hi - 1);
    const ScanValue& b = *hi;
    const double t = (ev - a.energyEv) / (b.energyEv - a.energyEv);
    auto mix = [t](double x, double y) { return x + t * (y - x); };
    return ScanValue{ev, mix(a.fp, b.fp), mix(a.fpp, b.fpp), mix(a.fpFree, b.fpFree),
                     mix(a.fppFree, b.fppFree)};
}

EdgePlan planOfScan(const ScanResult& r) {
    auto point = [](const ScanValue& v) { return CurvePoint{v.energyEv / 1000, v.fp, v.fpp, 0}; };
    return {{r.edge, r.edgeEv / 1000}, point(r.peak), point(r.inflection), point(r.remote), false};
}

}  // namespace zarvel
