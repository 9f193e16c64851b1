// Normalisation, splice, difference Kramers–Kronig transform and the MAD energies.
#include "scan/analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <sstream>

#include "dispersion/inputlimits.h"
#include "element/messagenumbers.h"
#include "element/quoting.h"
#include "scan/kramerskronig.h"
#include "scan/smoothing.h"

namespace zarvel {

namespace {

std::string ev(double v) {
    return messageFixed(v, 1);
}

// Solves the symmetric 3×3 system a·x = b by Cramer's rule; false when singular.
bool solve3(const double a[3][3], const double b[3], double x[3]) {
    auto det = [](const double m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const double d = det(a);
    if (!(std::fabs(d) > 0) || !std::isfinite(d)) return false;
    for (int k = 0; k < 3; ++k) {
        double m[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m[i][j] = j == k ? b[i] : a[i][j];
        x[k] = det(m) / d;
    }
    return true;
}

// The level the scan is of: the one asked for, or the one whose edge the scan crosses
// nearest its middle.
const LevelBroadening& chooseLevel(const BroadenedCurves& curves, const Scan& scan,
                                   const std::string& asked, const std::string& symbol) {
    const double lo = scan.energyEv.front(), hi = scan.energyEv.back();
    const std::string range = ev(lo) + "-" + ev(hi) + " eV";
    if (!asked.empty()) {
        auto same = [&asked](const std::string& label) {
            return std::equal(label.begin(), label.end(), asked.begin(), asked.end(),
                              [](char a, char b) { return std::toupper(a) == std::toupper(b); });
        };
        for (const LevelBroadening& l : curves.levels())
            if (same(l.label)) {
                const double e = l.edgeKeV * 1000;
                if (!(e > lo && e < hi))
                    throw ScanError(scan.file, 0,
                                    "the scan (" + range + ") does not cross the " + symbol + " " +
                                        l.label + " edge at " + ev(e) + " eV");
                return l;
            }
        throw ScanError(scan.file, 0, symbol + " has no " + quotedText(asked) + " edge");
    }
    const LevelBroadening* best = nullptr;
    const double middle = (lo + hi) / 2;
    for (const LevelBroadening& l : curves.levels()) {
        const double e = l.edgeKeV * 1000;
        if (e > lo && e < hi &&
            (!best || std::fabs(e - middle) < std::fabs(best->edgeKeV * 1000 - middle)))
            best = &l;
    }
    if (!best)
        throw ScanError(scan.file, 0, "the scan (" + range + ") crosses no edge of " + symbol);
    return *best;
}

}  // namespace

std::string scanOptionsRefusal(const ScanOptions& options) {
    struct Region {
        const std::optional<EvRange>& range;
        const char* name;
    };
    for (const Region& r :
         {Region{options.preEdge, "pre-edge"}, Region{options.postEdge, "post-edge"}}) {
        if (!r.range) continue;
        if (!std::isfinite(r.range->fromEv) || !std::isfinite(r.range->toEv))
            return std::string("the ") + r.name + " region must have finite ends";
        if (!(r.range->toEv > r.range->fromEv))
            return std::string("the ") + r.name + " region is empty";
    }
    if (options.preEdge && options.postEdge && !(options.preEdge->toEv < options.postEdge->fromEv))
        return "the pre-edge region must lie below the post-edge region";
    if (!std::isfinite(options.smoothingEv)) return "the smoothing width must be finite";
    if (options.smoothingEv < 0) return "the smoothing width cannot be negative";
    if (options.remoteEv && !(std::isfinite(*options.remoteEv) && *options.remoteEv > 0))
        return "the remote energy must be positive";
    if (!std::isfinite(options.remoteOffsetEv)) return "the remote's offset must be finite";
    return {};
}

ScanResult analyseScan(const Scan& scan, const TElement& el, const ScanOptions& options) {
    if (const std::string refusal = scanOptionsRefusal(options); !refusal.empty())
        throw ScanError(scan.file, 0, refusal);
    BroadenedCurves curves(el, options.broadening);
    ScanResult r;
    r.file = scan.file;
    r.symbol = std::string(el.symbol());
    r.z = el.Element.ElZ;
    r.kind = scan.kind;
    r.signalText = scan.signalText;
    r.warnings = scan.warnings;
    if (!scan.element.empty() && scan.element != r.symbol)
        r.warnings.push_back("the file is of " + scan.element + ", analysed as " + r.symbol);
    const std::string asked = !options.edge.empty() ? options.edge : scan.edge;
    const LevelBroadening& level = chooseLevel(curves, scan, asked, r.symbol);
    r.edge = level.label;
    const double e0 = r.edgeEv = level.edgeKeV * 1000;

    const std::vector<double>& e = scan.energyEv;
    const std::vector<double>& y = scan.signal;
    const std::size_t n = e.size();
    std::vector<Dispersion> free(n);
    for (std::size_t i = 0; i < n; ++i) free[i] = curves.at(e[i] / 1000);

    // The fit regions, and which points they hold.
    Normalisation& fit = r.fit;
    fit.referenceEv = e0;
    fit.preEdge = options.preEdge.value_or(EvRange{e.front(), e0 + kPreEdgeEndEv});
    fit.postEdge = options.postEdge.value_or(EvRange{e0 + kPostEdgeStartEv, e.back()});
    std::vector<std::size_t> pre, post;
    for (std::size_t i = 0; i < n; ++i) {
        if (e[i] >= fit.preEdge.fromEv && e[i] <= fit.preEdge.toEv) pre.push_back(i);
        if (e[i] >= fit.postEdge.fromEv && e[i] <= fit.postEdge.toEv) post.push_back(i);
    }
    auto region = [&](const std::vector<std::size_t>& idx, const EvRange& range, const char* name) {
        const std::string span = ev(range.fromEv) + "-" + ev(range.toEv) + " eV";
        if (idx.size() < kMinRegionPoints)
            throw ScanError(scan.file, 0,
                            std::string("too short to normalise: ") + std::to_string(idx.size()) +
                                " points in the " + name + " region " + span + " (at least " +
                                std::to_string(kMinRegionPoints) + " needed)");
        const double covered = e[idx.back()] - e[idx.front()];
        if (covered < kMinRegionEv)
            r.warnings.push_back(std::string("short ") + name + " region: " + ev(covered) +
                                 " eV of data in " + span + " (" + ev(kMinRegionEv) +
                                 " eV or more make a sound normalisation)");
    };
    region(pre, fit.preEdge, "pre-edge");
    region(post, fit.postEdge, "post-edge");

    // Least squares of signal = scale·g + offset + slope·(E − E₀), g = f″·E₀/E: the signal
    // follows the absorption cross section, which is f″/E.
    std::vector<std::size_t> all = pre;
    all.insert(all.end(), post.begin(), post.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    double a[3][3] = {}, b[3] = {}, x[3] = {};
    for (std::size_t i : all) {
        const double row[3] = {free[i].imag() * e0 / e[i], 1, (e[i] - e0) / 100};
        for (int p = 0; p < 3; ++p) {
            b[p] += row[p] * y[i];
            for (int q = 0; q < 3; ++q) a[p][q] += row[p] * row[q];
        }
    }
    if (!solve3(a, b, x) || !(x[0] > 0))
        throw ScanError(scan.file, 0,
                        "the signal does not rise across the " + r.symbol + " " + r.edge +
                            " edge as absorption does (is it the right element, edge and signal?)");
    fit.scale = x[0];
    fit.offset = x[1];
    fit.slope = x[2] / 100;
    fit.points = all.size();
    std::vector<double> fpp(n);
    for (std::size_t i = 0; i < n; ++i)
        fpp[i] = (y[i] - fit.offset - fit.slope * (e[i] - e0)) / fit.scale * e[i] / e0;
    double ss = 0;
    for (std::size_t i : all) ss += (fpp[i] - free[i].imag()) * (fpp[i] - free[i].imag());
    fit.rmsResidualE = std::sqrt(ss / static_cast<double>(all.size()));
    fpp = savitzkyGolay(e, fpp, options.smoothingEv);

    // The difference to the free atom, tapered to zero at the ends: outside the scan the
    // free atom stands.
    const double taper = std::min(kTaperEv, (e.back() - e.front()) / 8);
    std::vector<double> diff(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double d = std::min(e[i] - e.front(), e.back() - e[i]);
        const double w = d >= taper ? 1 : 0.5 * (1 - std::cos(std::numbers::pi * d / taper));
        diff[i] = w * (fpp[i] - free[i].imag());
    }
    auto diffAt = [&](double energy) {
        if (energy <= e.front() || energy >= e.back()) return 0.0;
        const std::size_t j = std::upper_bound(e.begin(), e.end(), energy) - e.begin();
        const double t = (energy - e[j - 1]) / (e[j] - e[j - 1]);
        return diff[j - 1] + t * (diff[j] - diff[j - 1]);
    };
    auto valueAt = [&](double energy) {
        const Dispersion f = curves.at(energy / 1000);
        return ScanValue{energy, f.real() + differenceKK(e, diff, energy),
                         f.imag() + diffAt(energy), f.real(), f.imag()};
    };
    r.curve.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        r.curve.push_back({e[i], free[i].real() + differenceKK(e, diff, e[i]),
                           free[i].imag() + diff[i], free[i].real(), free[i].imag()});

    // Peak: the largest f″ near the edge, refined by the least-squares parabola through the
    // points within 1.5 eV of it; inflection: the smallest f′, refined on a 0.05 eV grid.
    std::size_t ip = n, ii = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (e[i] < e0 - kSearchBelowEv || e[i] > e0 + kSearchAboveEv) continue;
        if (ip == n || r.curve[i].fpp > r.curve[ip].fpp) ip = i;
        if (ii == n || r.curve[i].fp < r.curve[ii].fp) ii = i;
    }
    if (ip == n)
        throw ScanError(scan.file, 0,
                        "no points within " + ev(kSearchBelowEv) + " eV below to " +
                            ev(kSearchAboveEv) + " eV above the edge");
    {
        double s[5] = {}, t[3] = {};
        std::size_t used = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double u = e[i] - e[ip];
            if (std::fabs(u) > 1.5 && !(i + 1 == ip || i == ip + 1 || i == ip)) continue;
            double p = 1;
            for (int m = 0; m < 5; ++m, p *= u) {
                s[m] += p;
                if (m < 3) t[m] += p * r.curve[i].fpp;
            }
            ++used;
        }
        const double A[3][3] = {{s[0], s[1], s[2]}, {s[1], s[2], s[3]}, {s[2], s[3], s[4]}};
        double c[3];
        double at = e[ip];
        if (used >= 3 && solve3(A, t, c) && c[2] < 0) {
            const double lo = e[ip > 0 ? ip - 1 : ip], hi = e[ip + 1 < n ? ip + 1 : ip];
            at = std::clamp(e[ip] - c[1] / (2 * c[2]), lo, hi);
        }
        r.peak = valueAt(at);
        if (at != e[ip]) {
            const double u = at - e[ip];
            r.peak.fpp = c[0] + c[1] * u + c[2] * u * u;
        }
    }
    {
        const double lo = e[ii > 0 ? ii - 1 : ii], hi = e[ii + 1 < n ? ii + 1 : ii];
        r.inflection = r.curve[ii];
        for (double at = lo; at <= hi; at += 0.05) {
            const ScanValue v = valueAt(at);
            if (v.fp < r.inflection.fp) r.inflection = v;
        }
    }
    const double remote = options.remoteEv.value_or(e0 + options.remoteOffsetEv);
    if (const std::string refusal =
            pointRefusal(PointKind::Energy, remote / 1000, ev(remote) + " eV");
        !refusal.empty())
        throw ScanError(scan.file, 0, "the remote " + refusal);
    r.remote = valueAt(remote);
    if (remote < e.front() || remote > e.back())
        r.warnings.push_back("the remote at " + ev(remote) +
                             " eV is outside the scan: its f'' is the free atom's");

    r.method =
        "f'' from the scan normalised to the broadened free-atom f'' (scale and linear "
        "background fitted over " +
        ev(fit.preEdge.fromEv) + "-" + ev(fit.preEdge.toEv) + " and " + ev(fit.postEdge.fromEv) +
        "-" + ev(fit.postEdge.toEv) +
        " eV), spliced to it outside the scan; f' = f'(free) + Kramers-Kronig transform "
        "of f'' - f''(free); " +
        curves.description();
    if (options.smoothingEv > 0)
        r.method += "; Savitzky-Golay smoothing " + ev(options.smoothingEv) + " eV";
    return r;
}

}  // namespace zarvel
