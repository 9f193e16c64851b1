// The planning panels' texts of broadened curves and scans.
#include "curves/measured/measuredtext.h"

#include <cmath>
#include <cstdio>

#include "curves/measured/broadenedplan.h"

namespace zarvel {

namespace {

constexpr const char* kFreeAtom = "free atom";  // FreeAtomComputer's description

}  // namespace

std::string planWidthsText(const std::string& description) {
    if (description == kFreeAtom) return "Free atom: edges not broadened";
    std::string d = description;
    if (!d.empty() && d[0] >= 'a' && d[0] <= 'z') d[0] = static_cast<char>(d[0] - 'a' + 'A');
    return d;
}

bool describesBroadened(const std::string& description) {
    return !description.empty() && description != kFreeAtom;
}

std::string planNote(const EdgePlan& plan, bool broadened) {
    char buf[200];
    if (plan.peakAtSearchEnd) {
        std::snprintf(buf, sizeof buf,
                      "f″ is still rising %.0f eV above the edge: the %s has no peak here.",
                      (plan.peak.keV - plan.edge.keV) * 1000,
                      broadened ? "broadened free atom" : "free atom");
        return buf;
    }
    if (!broadened) return {};
    std::snprintf(buf, sizeof buf,
                  "Peak where the rise of f″ levels off (to %.0f %% of its steepest), inflection "
                  "at the smallest f′.",
                  100 * kPeakSlopeFraction);
    return buf;
}

std::string scanDescription(const ScanOverlay& scan) {
    const Scan& s = scan.scan();
    const auto& r = scan.result();
    const std::string what = r                       ? r->symbol + " " + r->edge
                             : scan.symbol().empty() ? std::string("no element")
                                                     : scan.symbol();
    return what + ", " + (s.kind == SignalKind::fluorescence ? "fluorescence " : "transmission ") +
           s.signalText + ", " + std::to_string(s.energyEv.size()) + " points";
}

std::string scanElsewhereText(const ScanResult& r, const std::string& currentSymbol) {
    if (!currentSymbol.empty() && currentSymbol != r.symbol)
        return "A scan of " + r.symbol + ": choose " + r.symbol + " to see its values.";
    return "A scan of the " + r.symbol + " " + r.edge +
           " edge: choose that edge to see its values.";
}

std::string scanFitText(const ScanResult& r) {
    char buf[120];
    std::snprintf(buf, sizeof buf, "Fit: RMS residual %.3f e over %zu points.", r.fit.rmsResidualE,
                  r.fit.points);
    return buf;
}

}  // namespace zarvel
