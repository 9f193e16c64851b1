// Normalisation, splice, difference Kramers–Kronig transform and the MAD energies.
#include "scan/analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <unordered_map>

#include "dispersion/inputlimits.h"
#include "element/messagenumbers.h"
#include "element/quoting.h"
#include "scan/kramerskronig.h"
#include "scan/scannoise.h"
#include "scan/smoothing.h"

namespace zarvel {

namespace {

std::string ev(double v) {
    return messageFixed(v, 1);
}

// A number as written in a message: six significant digits.
std::string num(double v) {
    std::ostringstream os;
    os.precision(6);
    os << v;
    return os.str();
}

// Where point i of the scan is, for a message: "line 31" of a file, "point 31" of arrays.
std::string pointName(const Scan& scan, std::size_t i) {
    return i < scan.lines.size() ? "line " + std::to_string(scan.lines[i])
                                 : "point " + std::to_string(i + 1);
}

// Calls options.interrupted every so many steps of a loop; throws ScanInterrupted on true.
class Checkpoint {
  public:
    explicit Checkpoint(const std::function<bool()>& interrupted) : m_interrupted(interrupted) {}
    void step(std::size_t weight = 1) {
        m_count += weight;
        if (m_count < kEvery) return;
        m_count = 0;
        if (m_interrupted && m_interrupted()) throw ScanInterrupted();
    }

  private:
    static constexpr std::size_t kEvery = 4096;  // some 5 ms of the costliest steps
    const std::function<bool()>& m_interrupted;
    std::size_t m_count = 0;
};

// The scan's points as the analysis takes them: finite, within the limits.
void checkPoints(const Scan& scan) {
    const std::size_t n = scan.energyEv.size();
    if (scan.signal.size() != n)
        throw ScanError(scan.file, 0,
                        std::to_string(n) + " energies but " + std::to_string(scan.signal.size()) +
                            " signal values");
    if (n < kMinScanPoints || n > kMaxScanPoints)
        throw ScanError(scan.file, 0,
                        std::to_string(n) + " points; a scan has " +
                            std::to_string(kMinScanPoints) + " to " +
                            std::to_string(kMaxScanPoints));
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(scan.energyEv[i]) || !std::isfinite(scan.signal[i]))
            throw ScanError(scan.file, 0, pointName(scan, i) + ": not a finite number");
    }
}

bool ascending(const std::vector<double>& e) {
    return std::adjacent_find(e.begin(), e.end(), std::greater_equal<>()) == e.end();
}

// The smallest Savitzky–Golay width, eV, whose window holds kMinSmoothingPoints points or
// more at half the points of `e` within [from, to] or more (the steps near an edge are fine
// where the white line is, coarse below it): twice the median over those points of the
// distance to the (kMinSmoothingPoints − 1)-th nearest neighbour. 0 when no point lies there.
double smallestSmoothing(const std::vector<double>& e, double from, double to) {
    std::vector<double> reaches;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i] < from || e[i] > to) continue;
        std::size_t l = i, r = i;
        double reach = 0;
        for (std::size_t k = 1; k < kMinSmoothingPoints; ++k) {
            const double left = l > 0 ? e[i] - e[l - 1] : HUGE_VAL;
            const double right = r + 1 < e.size() ? e[r + 1] - e[i] : HUGE_VAL;
            if (left <= right)
                reach = left, --l;
            else
                reach = right, ++r;
        }
        reaches.push_back(reach);
    }
    if (reaches.empty()) return 0;
    const auto middle = reaches.begin() + static_cast<std::ptrdiff_t>(reaches.size() / 2);
    std::nth_element(reaches.begin(), middle, reaches.end());
    return 2 * *middle;
}

// The indices of the isolated spikes of `y` (see kSpikeJumps).
std::vector<std::size_t> spikes(const std::vector<double>& y, double& jump) {
    const std::size_t n = y.size();
    std::vector<double> sorted(y);
    const auto at = [&](double q) {
        const auto k = static_cast<std::ptrdiff_t>(q * static_cast<double>(n - 1));
        std::nth_element(sorted.begin(), sorted.begin() + k, sorted.end());
        return sorted[static_cast<std::size_t>(k)];
    };
    const double low = at(0.1), high = at(0.9);
    jump = high - low;
    std::vector<std::size_t> found;
    if (!(jump > 0)) return found;
    const double limit = kSpikeJumps * jump;
    for (std::size_t i = 0; i < n; ++i) {
        const double left = i > 0 ? y[i] - y[i - 1] : 0;
        const double right = i + 1 < n ? y[i] - y[i + 1] : 0;
        // An end point has one neighbour, which must agree with its own other neighbour.
        const double beyond =
            i == 0       ? (std::fabs(y[1] - y[2]) <= limit ? std::fabs(right) : 0)
            : i + 1 == n ? (std::fabs(y[n - 2] - y[n - 3]) <= limit ? std::fabs(left) : 0)
            : (left > 0) == (right > 0) ? std::min(std::fabs(left), std::fabs(right))
                                        : 0;
        if (beyond > limit) found.push_back(i);
    }
    return found;
}

// The scan without its isolated spikes, each named in a warning; more than kMaxSpikes refused.
Scan withoutSpikes(const Scan& scan, std::vector<std::string>& warnings) {
    double jump = 0;
    const std::vector<std::size_t> found = spikes(scan.signal, jump);
    if (found.empty()) return {};
    if (found.size() > kMaxSpikes) {
        std::string where;
        for (std::size_t k = 0; k < 3; ++k) where += (k ? ", " : "") + pointName(scan, found[k]);
        throw ScanError(scan.file, 0,
                        std::to_string(found.size()) + " isolated spikes in the signal (" + where +
                            ", ...), more than " + std::to_string(kMaxSpikes) +
                            ": is it the signal of this edge?");
    }
    Scan kept;
    kept.file = scan.file;
    kept.kind = scan.kind;
    const std::size_t n = scan.energyEv.size() - found.size();
    kept.energyEv.reserve(n);
    kept.signal.reserve(n);
    std::size_t next = 0;
    for (std::size_t i = 0; i < scan.energyEv.size(); ++i) {
        if (next < found.size() && found[next] == i) {
            warnings.push_back(pointName(scan, i) + ": the signal " + num(scan.signal[i]) +
                               " stands alone, more than " + num(kSpikeJumps) +
                               " times the edge's jump (" + num(jump) +
                               ") from both neighbours: left out");
            ++next;
            continue;
        }
        kept.energyEv.push_back(scan.energyEv[i]);
        kept.signal.push_back(scan.signal[i]);
        if (i < scan.sigma.size()) kept.sigma.push_back(scan.sigma[i]);
        if (i < scan.lines.size()) kept.lines.push_back(scan.lines[i]);
    }
    if (kept.energyEv.size() < kMinScanPoints)
        throw ScanError(scan.file, 0,
                        "only " + std::to_string(kept.energyEv.size()) +
                            " points without the spikes; a scan needs " +
                            std::to_string(kMinScanPoints));
    return kept;
}

// The broadened free atom at the scan's energies: computed at points kFreeSampleEv apart or
// more (every point of a scan of coarser steps), linear between them.
std::vector<Dispersion> freeAtom(BroadenedCurves& curves, const std::vector<double>& e,
                                 Checkpoint& checkpoint) {
    const std::size_t n = e.size();
    std::vector<Dispersion> free(n);
    std::size_t last = 0;
    free[0] = curves.at(e[0] / 1000);
    for (std::size_t i = 1; i < n; ++i) {
        if (e[i] - e[last] < kFreeSampleEv && i + 1 < n) continue;
        free[i] = curves.at(e[i] / 1000);
        for (std::size_t k = last + 1; k < i; ++k) {
            const double t = (e[k] - e[last]) / (e[i] - e[last]);
            free[k] = free[last] + t * (free[i] - free[last]);
        }
        last = i;
        checkpoint.step(64);
    }
    return free;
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

// The result's values finite and within kPlausibleElectronsPerZ, else a ScanError naming the
// first that is not.
void checkResult(const Scan& scan, const ScanResult& r) {
    const double bound = kPlausibleElectronsPerZ * r.z;
    auto check = [&](const ScanValue& v, const std::string& where) {
        for (const auto& [value, name] : {std::pair{v.fp, "f'"}, std::pair{v.fpp, "f''"}}) {
            if (!std::isfinite(value))
                throw ScanError(scan.file, 0,
                                std::string("the analysis gives no finite ") + name + " at " +
                                    ev(v.energyEv) + " eV" + where +
                                    ": is there an outlier in the signal?");
            if (std::fabs(value) > bound)
                throw ScanError(scan.file, 0,
                                std::string("the analysis gives ") + name + " = " + num(value) +
                                    " e at " + ev(v.energyEv) + " eV" + where + ", beyond the +-" +
                                    num(bound) + " e an atom of " + r.symbol +
                                    " can show: is there an outlier in the signal?");
        }
    };
    for (std::size_t i = 0; i < r.curve.size(); ++i)
        check(r.curve[i], " (" + pointName(scan, i) + ")");
    check(r.peak, " (the peak)");
    check(r.inflection, " (the inflection)");
    check(r.remote, " (the remote)");
}

// The difference of f″ (normalised, smoothed if asked) to the free atom at the points,
// tapered to zero over `taper` eV at the ends: outside the scan the free atom stands.
std::vector<double> taperedDifference(const std::vector<double>& e, const std::vector<double>& fpp,
                                      const std::vector<Dispersion>& free, double taper) {
    std::vector<double> diff(e.size());
    for (std::size_t i = 0; i < e.size(); ++i) {
        const double d = std::min(e[i] - e.front(), e.back() - e[i]);
        const double w = d >= taper ? 1 : 0.5 * (1 - std::cos(std::numbers::pi * d / taper));
        diff[i] = w * (fpp[i] - free[i].imag());
    }
    return diff;
}

// The value of `v` (at the points e) at `energy`, linear between them; `outside` beyond.
double linearAt(const std::vector<double>& e, const std::vector<double>& v, double energy,
                double outside) {
    if (energy <= e.front() || energy >= e.back()) return outside;
    const std::size_t j = std::upper_bound(e.begin(), e.end(), energy) - e.begin();
    const double t = (energy - e[j - 1]) / (e[j] - e[j - 1]);
    return v[j - 1] + t * (v[j] - v[j - 1]);
}

// Least squares of signal = scale·g + offset + slope·(E − E₀), g = f″·E₀/E, over the points
// `at`: the signal follows the absorption cross section, which is f″/E. False when the
// system is singular or the scale not positive.
bool fitSignal(const std::vector<double>& e, const std::vector<double>& y,
               const std::vector<Dispersion>& free, double e0, const std::vector<std::size_t>& at,
               double x[3]) {
    double a[3][3] = {}, b[3] = {};
    for (std::size_t i : at) {
        const double row[3] = {free[i].imag() * e0 / e[i], 1, (e[i] - e0) / 100};
        for (int p = 0; p < 3; ++p) {
            b[p] += row[p] * y[i];
            for (int q = 0; q < 3; ++q) a[p][q] += row[p] * row[q];
        }
    }
    if (!solve3(a, b, x) || !(x[0] > 0)) return false;
    x[2] /= 100;
    return true;
}

// The points of `e` within either region, ascending, each once.
std::vector<std::size_t> regionPoints(const std::vector<double>& e, const EvRange& pre,
                                      const EvRange& post, std::size_t* preCount = nullptr) {
    std::vector<std::size_t> at;
    std::size_t inPre = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const bool a = e[i] >= pre.fromEv && e[i] <= pre.toEv;
        const bool b = e[i] >= post.fromEv && e[i] <= post.toEv;
        inPre += a;
        if (a || b) at.push_back(i);
    }
    if (preCount) *preCount = inPre;
    return at;
}

// The sample standard deviation of `v`.
double spread(const std::vector<double>& v) {
    if (v.size() < 2) return 0;
    double mean = 0;
    for (double x : v) mean += x;
    mean /= static_cast<double>(v.size());
    double ss = 0;
    for (double x : v) ss += (x - mean) * (x - mean);
    return std::sqrt(ss / static_cast<double>(v.size() - 1));
}

// What the bootstrap's replicates share with the analysis.
struct BootstrapInput {
    const std::vector<double>& e;
    const std::vector<double>& y;
    const std::vector<double>& sigma;  // the noise of y at each point
    const std::vector<Dispersion>& free;
    double e0 = 0, taper = 0;
    EvRange pre, post;
    const ScanOptions& options;
    const ScanResult& result;
    // The broadened free atom at the energies of the refinement's grid (keyed by the energy in
    // steps of kScanEnergyStepEv), shared with the analysis's own refinement.
    std::unordered_map<long long, Dispersion>& freeAt;
    BroadenedCurves& curves;
};

long long gridKey(double ev) {
    return std::llround(ev / kScanEnergyStepEv);
}

// The uncertainties of the three energies and of f′ and f″ at them, by a seeded parametric
// bootstrap: each replicate is the signal with its noise drawn afresh (normal, of the points'
// σ) and the inner ends of both regions moved within ±kRegionJitterEv, analysed as the scan
// is: normalised, smoothed, its transform taken, its peak and inflection found on its own
// curve (the free atom linear between the points, as the scan's steps resolve it). f′ and f″
// are taken at the result's own energies; their spread, and the energies', is the 1σ.
ScanUncertainty bootstrap(const BootstrapInput& in, Checkpoint& checkpoint) {
    const std::vector<double>& e = in.e;
    const std::size_t n = e.size();
    std::mt19937_64 rng(kScanBootstrapSeed);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> jitter(0, kRegionJitterEv);
    std::vector<double> freeFpp(n), freeFp(n);
    for (std::size_t i = 0; i < n; ++i)
        freeFpp[i] = in.free[i].imag(), freeFp[i] = in.free[i].real();
    const ScanValue* stated[3] = {&in.result.peak, &in.result.inflection, &in.result.remote};
    std::vector<double> energy[3], fp[3], fpp[3];
    std::vector<double> y(n), f(n);
    for (int b = 0; b < kScanBootstrapReplicates; ++b) {
        for (std::size_t i = 0; i < n; ++i) y[i] = in.y[i] + in.sigma[i] * normal(rng);
        EvRange pre = in.pre, post = in.post;
        pre.toEv -= jitter(rng);
        post.fromEv += jitter(rng);
        std::size_t inPre = 0;
        std::vector<std::size_t> at = regionPoints(e, pre, post, &inPre);
        if (inPre < kMinRegionPoints || at.size() - inPre < kMinRegionPoints)
            at = regionPoints(e, in.pre, in.post);
        double x[3];
        if (!fitSignal(e, y, in.free, in.e0, at, x)) continue;
        for (std::size_t i = 0; i < n; ++i)
            f[i] = (y[i] - x[1] - x[2] * (e[i] - in.e0)) / x[0] * e[i] / in.e0;
        if (in.options.smoothingEv > 0) f = savitzkyGolay(e, f, in.options.smoothingEv);
        const std::vector<double> diff = taperedDifference(e, f, in.free, in.taper);
        const DifferenceKK transform(e, diff);
        const std::vector<double> kk = transform.atPoints();
        auto value = [&](double E, double fpFree, double fppFree) {
            return ScanValue{E, fpFree + transform(E), fppFree + linearAt(e, diff, E, 0), fpFree,
                             fppFree};
        };
        auto onCurve = [&](double E) {
            auto [it, fresh] = in.freeAt.try_emplace(gridKey(E));
            if (fresh) it->second = in.curves.at(E / 1000);
            return value(E, it->second.real(), it->second.imag());
        };
        // The replicate's own peak and inflection, found as the analysis finds them.
        std::size_t ip = n, ii = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (e[i] < in.e0 - kSearchBelowEv || e[i] > in.e0 + kSearchAboveEv) continue;
            if (ip == n || freeFpp[i] + diff[i] > freeFpp[ip] + diff[ip]) ip = i;
            if (ii == n || freeFp[i] + kk[i] < freeFp[ii] + kk[ii]) ii = i;
        }
        if (ip == n) continue;
        auto refine = [&](std::size_t i, auto better) {
            const double lo = e[i > 0 ? i - 1 : i], hi = e[i + 1 < n ? i + 1 : i];
            ScanValue best{e[i], freeFp[i] + kk[i], freeFpp[i] + diff[i], 0, 0};
            const double stride =
                std::max(1.0, std::ceil((hi - lo) / kScanEnergyStepEv / kInflectionSteps));
            const double first = std::ceil(lo / kScanEnergyStepEv);
            for (int k = 0; k <= kInflectionSteps; ++k) {
                const double E = roundedScanEv((first + k * stride) * kScanEnergyStepEv);
                if (E > hi) break;
                const ScanValue v = onCurve(E);
                if (better(v, best)) best = v;
            }
            return best.energyEv;
        };
        const double peakE =
            refine(ip, [](const ScanValue& p, const ScanValue& q) { return p.fpp > q.fpp; });
        const double inflE =
            refine(ii, [](const ScanValue& p, const ScanValue& q) { return p.fp < q.fp; });
        const double remoteE =
            in.options.remoteEv.value_or(roundedScanEv(inflE + in.options.remoteOffsetEv));
        const double found[3] = {peakE, inflE, remoteE};
        for (int k = 0; k < 3; ++k) {
            const ScanValue v = value(stated[k]->energyEv, stated[k]->fpFree, stated[k]->fppFree);
            energy[k].push_back(found[k]);
            fp[k].push_back(v.fp);
            fpp[k].push_back(v.fpp);
        }
        checkpoint.step(n * 8);
    }
    ScanUncertainty u;
    ScanSigma* out[3] = {&u.peak, &u.inflection, &u.remote};
    for (int k = 0; k < 3; ++k) *out[k] = {spread(energy[k]), spread(fp[k]), spread(fpp[k])};
    // What the steps leave unresolved, added in quadrature. The peak and the inflection of a
    // curve linear between the points lie where the grid falls, the truth anywhere within the
    // step about them: a uniform error, σ = step/√12. Between two points f″ is a straight
    // line where the truth bends: an error up to |f″''|·(E − a)(b − E)/2 (the curvature from
    // the second difference of the points about the interval), taken as the σ of f″ and, its
    // transform being of the same size, of f′.
    const std::vector<ScanValue>& curve = in.result.curve;
    for (int k = 0; k < 3; ++k) {
        const double E = stated[k]->energyEv;
        if (E < e.front() || E > e.back()) continue;
        const std::size_t j = std::min<std::size_t>(
            static_cast<std::size_t>(std::lower_bound(e.begin(), e.end(), E) - e.begin()), n - 1);
        if (k < 2 && j >= 1 && j + 1 < n) {
            // The point of the curve nearest the energy and its neighbours: the vertex of
            // their parabola, of f″ for the peak and of f′ for the inflection.
            const std::size_t m = E - e[j - 1] < e[j] - E ? j - 1 : j;
            if (m >= 1 && m + 1 < n) {
                auto of = [&](std::size_t i) { return k == 0 ? curve[i].fpp : curve[i].fp; };
                const double x0 = e[m - 1], x1 = e[m], x2 = e[m + 1];
                const double d1 = (of(m) - of(m - 1)) / (x1 - x0);
                const double d2 = (of(m + 1) - of(m)) / (x2 - x1);
                const double c2 = (d2 - d1) / (x2 - x0);
                if (c2 != 0) {
                    const double vertex = std::clamp((x0 + x1) / 2 - d1 / (2 * c2), x0, x2);
                    out[k]->energyEv = std::hypot(out[k]->energyEv, vertex - E);
                }
            }
        }
        if (j < 2 || j + 1 >= n) continue;
        const std::size_t a = j - 1, b = j;
        auto second = [&](std::size_t m) {  // the second divided difference of f″ about m
            const double l = (curve[m].fpp - curve[m - 1].fpp) / (e[m] - e[m - 1]);
            const double r = (curve[m + 1].fpp - curve[m].fpp) / (e[m + 1] - e[m]);
            return 2 * (r - l) / (e[m + 1] - e[m - 1]);
        };
        const double bend = (std::fabs(second(a)) + std::fabs(second(b))) / 2;
        const double gap = bend * (E - e[a]) * (e[b] - E) / 2;
        out[k]->fpp = std::hypot(out[k]->fpp, gap);
        out[k]->fp = std::hypot(out[k]->fp, gap);
    }
    if (!in.options.remoteEv) u.remote.energyEv = u.inflection.energyEv;
    u.replicates = static_cast<int>(energy[0].size());
    return u;
}

}  // namespace

double roundedScanEv(double v) {
    if (!(std::fabs(v) < 1e12)) return v;
    // Divided by the steps per eV, which rounds once to the nearest double of the decimal.
    const double perEv = std::round(1 / kScanEnergyStepEv);
    return std::round(v * perEv) / perEv;
}

double calibrationShift(const ScanResult& reference) {
    return roundedScanEv(reference.edgeEv -
                         (reference.inflection.energyEv - reference.edgeShiftEv));
}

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
    if (!std::isfinite(options.edgeShiftEv) || std::fabs(options.edgeShiftEv) > kMaxEdgeShiftEv)
        return "the edge shift must be within +-" + num(kMaxEdgeShiftEv) + " eV";
    return {};
}

ScanResult analyseScan(const Scan& given, const TElement& el, const ScanOptions& options) {
    if (const std::string refusal = scanOptionsRefusal(options); !refusal.empty())
        throw ScanError(given.file, 0, refusal);
    checkPoints(given);
    Scan sorted;
    if (!ascending(given.energyEv) || options.edgeShiftEv != 0) {
        sorted = given;
        sortScanPoints(sorted);
        // The calibration: energies on the 0.01 eV grid stay on it (so they print as given).
        for (double& x : sorted.energyEv)
            x = x == roundedScanEv(x) ? roundedScanEv(x + options.edgeShiftEv)
                                      : x + options.edgeShiftEv;
        checkPoints(sorted);
    }
    const Scan& scan = sorted.energyEv.empty() ? given : sorted;
    Checkpoint checkpoint(options.interrupted);
    BroadenedCurves curves(el, options.broadening);
    ScanResult r;
    r.file = scan.file;
    r.symbol = std::string(el.symbol());
    r.z = el.Element.ElZ;
    r.kind = scan.kind;
    r.kindKnown = scan.kindKnown;
    r.edgeShiftEv = options.edgeShiftEv;
    r.signalText = scan.signalText;
    r.warnings = scan.warnings;
    if (!scan.element.empty() && scan.element != r.symbol)
        r.warnings.push_back("the file is of " + shownText(scan.element) + ", analysed as " +
                             r.symbol);
    const std::string asked = !options.edge.empty() ? options.edge : scan.edge;
    const LevelBroadening& level = chooseLevel(curves, scan, asked, r.symbol);
    r.edge = level.label;
    const double e0 = r.edgeEv = level.edgeKeV * 1000;
    {
        const double lo = e0 * (1 - kEdgeRangeFraction), hi = e0 * (1 + kEdgeRangeFraction);
        const double first = scan.energyEv.front(), last = scan.energyEv.back();
        if (first < lo || last > hi)
            throw ScanError(scan.file, 0,
                            "the scan (" + ev(first) + "-" + ev(last) + " eV) reaches beyond " +
                                num(kEdgeRangeFraction * 100) + " % of the " + r.symbol + " " +
                                r.edge + " edge at " + ev(e0) + " eV (" + ev(lo) + "-" + ev(hi) +
                                " eV): are the energies in eV or keV?");
    }
    const Scan despiked = withoutSpikes(scan, r.warnings);
    const Scan& used = despiked.energyEv.empty() ? scan : despiked;

    const std::vector<double>& e = used.energyEv;
    const std::vector<double>& y = used.signal;
    const std::size_t n = e.size();
    const std::vector<Dispersion> free = freeAtom(curves, e, checkpoint);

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
        // Low to high, whatever the order of the ends (a default region of a scan that starts
        // above it has them reversed).
        const std::string span = ev(std::min(range.fromEv, range.toEv)) + "-" +
                                 ev(std::max(range.fromEv, range.toEv)) + " eV";
        if (idx.size() < kMinRegionPoints)
            throw ScanError(scan.file, 0,
                            std::string("too short to normalise: ") + std::to_string(idx.size()) +
                                " points in the " + name + " region " + span + " (at least " +
                                std::to_string(kMinRegionPoints) + " needed; --" + name +
                                " FROM:TO sets it)");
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
    const std::vector<std::size_t> all = regionPoints(e, fit.preEdge, fit.postEdge);
    double x[3] = {};
    if (!fitSignal(e, y, free, e0, all, x))
        throw ScanError(scan.file, 0,
                        "the signal does not rise across the " + r.symbol + " " + r.edge +
                            " edge as absorption does (is it the right element, edge and signal?)");
    fit.scale = x[0];
    fit.offset = x[1];
    fit.slope = x[2];
    fit.points = all.size();
    std::vector<double> fpp(n);
    for (std::size_t i = 0; i < n; ++i)
        fpp[i] = (y[i] - fit.offset - fit.slope * (e[i] - e0)) / fit.scale * e[i] / e0;
    double ss = 0;
    for (std::size_t i : all) ss += (fpp[i] - free[i].imag()) * (fpp[i] - free[i].imag());
    fit.rmsResidualE = std::sqrt(ss / static_cast<double>(all.size()));
    if (options.smoothingEv > 0) {
        const double least = smallestSmoothing(e, e0 - kSearchBelowEv, e0 + kSearchAboveEv);
        // Within a part in 10^9 (energies summed in steps); the width printed is rounded up.
        if (options.smoothingEv < least * (1 - 1e-9))
            throw ScanError(scan.file, 0,
                            "a smoothing width of " + num(options.smoothingEv) +
                                " eV is too narrow for this scan's steps: near the edge most of "
                                "its windows hold fewer than " +
                                std::to_string(kMinSmoothingPoints) +
                                " points; the smallest that acts there is " +
                                num(std::ceil(least * (1 - 1e-9) * 100) / 100) + " eV");
        fpp = savitzkyGolay(e, fpp, options.smoothingEv);
    }

    // The difference to the free atom, tapered to zero at the ends: outside the scan the
    // free atom stands.
    const double taper = std::min(kTaperEv, (e.back() - e.front()) / 8);
    const std::vector<double> diff = taperedDifference(e, fpp, free, taper);
    auto diffAt = [&](double energy) { return linearAt(e, diff, energy, 0); };
    const DifferenceKK transform(e, diff,
                                 [&checkpoint](std::size_t points) { checkpoint.step(points); });
    std::unordered_map<long long, Dispersion> freeAtGrid;
    auto valueAt = [&](double energy) {
        const Dispersion f = curves.at(energy / 1000);
        freeAtGrid.emplace(gridKey(energy), f);
        return ScanValue{energy, f.real() + transform(energy), f.imag() + diffAt(energy), f.real(),
                         f.imag()};
    };
    const std::vector<double> atPoints = transform.atPoints();
    r.curve.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        r.curve.push_back({e[i], free[i].real() + atPoints[i], free[i].imag() + diff[i],
                           free[i].real(), free[i].imag()});

    // Peak and inflection: the point of largest f″ and of smallest f′ near the edge, each
    // refined on the same curve (valueAt, f″ linear between the points) on a grid of
    // kScanEnergyStepEv between its neighbours; coarser where they are more than
    // kInflectionSteps steps apart.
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
    auto refine = [&](std::size_t i, auto better) {
        const double lo = e[i > 0 ? i - 1 : i], hi = e[i + 1 < n ? i + 1 : i];
        ScanValue best = r.curve[i];
        const double stride =
            std::max(1.0, std::ceil((hi - lo) / kScanEnergyStepEv / kInflectionSteps));
        const double first = std::ceil(lo / kScanEnergyStepEv);
        for (int k = 0; k <= kInflectionSteps; ++k) {
            const double at = roundedScanEv((first + k * stride) * kScanEnergyStepEv);
            if (at > hi) break;
            const ScanValue v = valueAt(at);
            if (better(v, best)) best = v;
            checkpoint.step(64);
        }
        return best;
    };
    r.peak = refine(ip, [](const ScanValue& a, const ScanValue& b) { return a.fpp > b.fpp; });
    r.inflection = refine(ii, [](const ScanValue& a, const ScanValue& b) { return a.fp < b.fp; });
    const double remote =
        options.remoteEv.value_or(roundedScanEv(r.inflection.energyEv + options.remoteOffsetEv));
    if (const std::string refusal =
            pointRefusal(PointKind::Energy, remote / 1000, ev(remote) + " eV");
        !refusal.empty())
        throw ScanError(scan.file, 0, "the remote " + refusal);
    r.remote = valueAt(remote);
    if (remote < e.front() || remote > e.back()) {
        r.remoteWarning = r.warnings.size();
        r.warnings.push_back("the remote at " + ev(remote) +
                             " eV is outside the scan: its f'' is the free atom's");
    }

    checkResult(used, r);

    if (options.uncertainties && n <= kMaxBootstrapPoints) {
        const bool counts = used.sigma.size() == n;
        const std::vector<double> sigma = counts ? used.sigma : scatterNoise(e, y);
        r.uncertainty = bootstrap({e, y, sigma, free, e0, taper, fit.preEdge, fit.postEdge, options,
                                   r, freeAtGrid, curves},
                                  checkpoint);
        r.uncertainty->fromCounts = counts;
    }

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
    if (options.edgeShiftEv != 0)
        r.method += "; energies calibrated by " +
                    (options.edgeShiftEv > 0 ? std::string("+") : "") +
                    messageFixed(options.edgeShiftEv, 2) + " eV";
    if (r.uncertainty)
        r.method += "; 1-sigma uncertainties by a seeded bootstrap of " +
                    std::to_string(kScanBootstrapReplicates) + " replicates (noise from the " +
                    (r.uncertainty->fromCounts ? "counts" : "scatter of the points") +
                    ", regions moved up to " + ev(kRegionJitterEv) + " eV outwards)";
    return r;
}

}  // namespace zarvel
