// Per-level convolution of the free-atom curves near their edges.
#include "broaden/broadened.h"

#include <algorithm>
#include <cmath>

#include "broaden/corehole.h"
#include "dispersion/batchthreads.h"
#include "dispersion/fpcalc.h"
#include "dispersion/workerpool.h"

namespace zarvel {

struct BroadenedCurves::Orbital {
    explicit Orbital(const OrbRec& rec) : alone(ElemRec{}) { alone.AddOrbital(rec); }
    TElement alone;  ///< the orbital by itself, without an energy term: its share
    double edgeEv = 0;
    EdgeKernel kernel;  ///< without its σ, which depends on the energy
};

BroadenedCurves::BroadenedCurves(const TElement& el, const BroadeningOptions& options)
    : m_options(options), m_element(std::make_unique<TElement>(el.Element)) {
    if (el.Orbitals.empty())
        throw BroadenError(std::string(el.symbol()) + " has no orbitals to broaden");
    for (const auto& o : el.Orbitals) {
        const OrbRec& rec = o->Orbital;
        m_element->AddOrbital(rec);
        auto orb = std::make_unique<Orbital>(rec);
        orb->edgeEv = rec.BindEn * 1000;
        LevelBroadening level{std::string(rec.OrbName.view()), rec.BindEn, 0, false};
        if (const auto lv = atomicLevel(rec.OrbName.view())) {
            level.label = lv->label;
            if (const auto w = coreHoleWidthEv(el.Element.ElZ, lv->shell)) {
                level.tabulated = true;
                if (options.coreHole) level.widthEv = *w;
            }
        }
        if (level.widthEv > 0) {
            orb->kernel.gammaEv = level.widthEv / 2;
            // Never reach down to half the edge energy: far below every range of interest,
            // and FPCalc needs positive energies.
            orb->kernel.windowEv =
                std::min(kWindowRolloffs * kTailRolloff * orb->kernel.gammaEv, orb->edgeEv / 2);
        }
        m_levels.push_back(level);
        m_orbitals.push_back(std::move(orb));
    }
}

BroadenedCurves::~BroadenedCurves() = default;
BroadenedCurves::BroadenedCurves(BroadenedCurves&&) noexcept = default;
BroadenedCurves& BroadenedCurves::operator=(BroadenedCurves&&) noexcept = default;

Dispersion BroadenedCurves::unbroadened(double keV) {
    FPCalc(*m_element, keV);
    return {m_element->FP, m_element->FPP};
}

bool BroadenedCurves::broadens(double keV) const {
    const double e = keV * 1000;
    const double sigma = m_options.bandwidth.sigmaEv(keV);
    for (const auto& orb : m_orbitals) {
        const double zero = kZeroReachWidths * 2 * orb->kernel.gammaEv + kZeroReachSigmas * sigma;
        if (std::fabs(e - orb->edgeEv) < zero) return true;
    }
    return false;
}

BroadenedCurves BroadenedCurves::twin() const {
    return BroadenedCurves(*m_element, m_options);
}

Dispersion BroadenedCurves::at(double keV) {
    Dispersion f = unbroadened(keV);
    const double e = keV * 1000;
    const double sigma = m_options.bandwidth.sigmaEv(keV);
    for (auto& orb : m_orbitals) {
        EdgeKernel kernel = orb->kernel;
        kernel.sigmaEv = sigma;
        const double gamma2 = 2 * kernel.gammaEv;  // Γ
        const double full = kFullReachWidths * gamma2 + kFullReachSigmas * sigma;
        const double zero = kZeroReachWidths * gamma2 + kZeroReachSigmas * sigma;
        const double distance = std::fabs(e - orb->edgeEv);
        if (!(distance < zero)) continue;
        double weight = 1;
        if (distance > full) {
            const double s = (distance - full) / (zero - full);
            weight = 1 - s * s * s * (10 - 15 * s + 6 * s * s);
        }
        TElement& alone = orb->alone;
        const double floorEv = orb->edgeEv / 4;
        auto share = [&alone, floorEv](double ev) {
            FPCalc(alone, std::max(ev, floorEv) / 1000);
            return Dispersion(alone.FP, alone.FPP);
        };
        f += weight * (convolveAtEdge(share, e, orb->edgeEv, kernel) - share(e));
    }
    return f;
}

std::vector<Dispersion> BroadenedCurves::at(std::span<const double> keV) {
    std::vector<Dispersion> out;
    out.reserve(keV.size());
    for (double k : keV) out.push_back(at(k));
    return out;
}

void broadenValues(BroadenedCurves& curves, std::span<const double> keV, std::span<double> fp,
                   std::span<double> fpp, std::span<double> mu, unsigned threads) {
    std::vector<std::size_t> near;  // the energies within an edge's reach
    for (std::size_t i = 0; i < keV.size(); ++i)
        if (curves.broadens(keV[i])) near.push_back(i);
    auto one = [&](BroadenedCurves& c, std::size_t i) {
        const Dispersion f = c.at(keV[i]);
        if (fpp[i] > 0) mu[i] *= f.imag() / fpp[i];
        fp[i] = f.real();
        fpp[i] = f.imag();
    };
    if (threads == 0) threads = defaultBatchThreads();
    // Each point near an edge costs hundreds of FPCalc calls: a few of them already keep a
    // thread busy for longer than a twin takes to make.
    constexpr std::size_t kPointsPerPart = 8;
    const std::size_t parts =
        std::min<std::size_t>(threads, (near.size() + kPointsPerPart - 1) / kPointsPerPart);
    if (parts <= 1) {
        for (const std::size_t i : near) one(curves, i);
        return;
    }
    batchPool().run(parts, [&](std::size_t part) {
        BroadenedCurves c = curves.twin();
        for (std::size_t k = part; k < near.size(); k += parts) one(c, near[k]);
    });
}

std::string broadeningDescription(const BroadeningOptions& options) {
    std::string s = options.coreHole ? "core-hole widths of " + coreHoleWidthSource()
                                     : "no core-hole broadening";
    s += ", bandwidth " + options.bandwidth.text();
    return s;
}

std::string BroadenedCurves::description() const {
    return broadeningDescription(m_options);
}

}  // namespace zarvel
