// Reading, analysing and sampling the Curves window's scan.
#include "curves/measured/scanoverlay.h"

#include <algorithm>
#include <cmath>

#include "curves/range.h"

namespace zarvel {

void ScanOverlay::open(const std::filesystem::path& path, const ScanReadOptions& read,
                       const std::string& fallbackSymbol) {
    Scan s = readScanFile(path, read);
    m_path = path;
    m_read = read;
    m_symbol = s.element.empty() ? fallbackSymbol : s.element;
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
    m_symbol.clear();
    m_scan.reset();
    m_result.reset();
    m_error.clear();
}

std::string ScanOverlay::fileName() const {
    return m_path.filename().string();
}

int ScanOverlay::curveIndex(const CurvesModel& model) const {
    const auto& curves = model.curves();
    for (std::size_t i = 0; i < curves.size(); ++i)
        if (!m_symbol.empty() && curves[i].symbol == m_symbol) return static_cast<int>(i);
    return -1;
}

void ScanOverlay::analyseIn(const CurvesModel& model, const ScanOptions& options) {
    m_options = options;
    m_result.reset();
    m_error.clear();
    if (!m_scan) return;
    const int i = curveIndex(model);
    if (i < 0) {
        m_error = m_symbol.empty() ? fileName() +
                                         " names no element, and there is no curve "
                                         "to take it as: add one in the main window"
                                   : fileName() + " is a scan of " + m_symbol +
                                         ", which is not among the curves: add " + m_symbol +
                                         " in the main window";
        return;
    }
    try {
        m_result =
            analyseScan(*m_scan, *model.curves()[static_cast<std::size_t>(i)].element, options);
    } catch (const std::exception& e) {  // ScanError, BroadenError: one line each
        m_error = e.what();
    }
}

std::optional<EdgePlan> ScanOverlay::planFor(const std::string& symbol,
                                             const std::string& edgeLabel) const {
    if (!m_result || m_result->symbol != symbol || m_result->edge != edgeLabel) return std::nullopt;
    return planOfScan(*m_result);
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

void ScanOverlay::addToReadout(Readout& r) const {
    if (const auto v = valueAt(r.keV)) r.values.push_back({m_symbol + " scan", v->fp, v->fpp, 0});
}

EdgePlan planOfScan(const ScanResult& r) {
    auto point = [](const ScanValue& v) { return CurvePoint{v.energyEv / 1000, v.fp, v.fpp, 0}; };
    return {{r.edge, r.edgeEv / 1000}, point(r.peak), point(r.inflection), point(r.remote), false};
}

namespace {

// A typed number of eV; an empty text is nothing; else the message.
std::variant<std::optional<double>, std::string> typedEv(const std::string& text,
                                                         const char* what) {
    if (text.find_first_not_of(" \t") == std::string::npos) return std::optional<double>{};
    const auto v = parseNumber(text);
    if (!v || !std::isfinite(*v)) return std::string(what) + " \"" + text + "\" is not a number";
    return v;
}

}  // namespace

std::variant<ScanOptions, std::string> parseScanRegions(const ScanRegionTexts& t,
                                                        ScanOptions base) {
    struct Region {
        const std::string &from, &to;
        const char* name;
        std::optional<EvRange>* out;
    };
    for (const Region& r : {Region{t.preFrom, t.preTo, "pre-edge", &base.preEdge},
                            Region{t.postFrom, t.postTo, "post-edge", &base.postEdge}}) {
        const auto a = typedEv(r.from, r.name), b = typedEv(r.to, r.name);
        for (const auto* v : {&a, &b})
            if (const auto* msg = std::get_if<std::string>(v)) return *msg;
        const auto from = std::get<std::optional<double>>(a),
                   to = std::get<std::optional<double>>(b);
        if (!from && !to) {
            r.out->reset();
            continue;
        }
        if (!from || !to) return std::string("the ") + r.name + " region needs both its ends";
        *r.out = EvRange{std::min(*from, *to), std::max(*from, *to)};
    }
    const auto s = typedEv(t.smoothing, "the smoothing width");
    if (const auto* msg = std::get_if<std::string>(&s)) return *msg;
    base.smoothingEv = std::get<std::optional<double>>(s).value_or(0);
    if (std::string refusal = scanOptionsRefusal(base); !refusal.empty()) return refusal;
    return base;
}

}  // namespace zarvel
