// Bijvoet and dispersive ratios from site and atom counts.
#include "curves/signal.h"

#include <cmath>

namespace zarvel {

namespace {

// Estimates a crystal's anomalous signal as fractions of the mean amplitude. siteFactor holds the
// part both ratios share, √(N_A / (2·N_P)) / Z_eff, and each public ratio multiplies it by its own
// difference in electrons; planSignal collects five such ratios for one plan. Input that
// siteFactor rejects comes out as nullopt, which the ratios hand on.
std::optional<double> siteFactor(double nAnomalous, double nProtein, double zEff) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected too.
    if (!(nAnomalous > 0 && nProtein > 0 && zEff > 0) || !std::isfinite(nAnomalous) ||
        !std::isfinite(nProtein))
        return std::nullopt;
    return std::sqrt(nAnomalous / (2 * nProtein)) / zEff;
}

}  // namespace

double atomsOfResidues(double residues) {
    return residues * kAtomsPerResidue;
}

std::optional<double> bijvoetRatio(double nAnomalous, double nProtein, double fpp, double zEff) {
    const auto s = siteFactor(nAnomalous, nProtein, zEff);
    if (!s) return std::nullopt;
    // 8 sites among 400 atoms give √(8/800) = 0.1; with f″ 4 and Z_eff 6.7 the ratio is 0.1 / 6.7
    // · 8 ≈ 0.119.
    return *s * 2 * std::abs(fpp);
}

std::optional<double> dispersiveRatio(double nAnomalous, double nProtein, double fp1, double fp2,
                                      double zEff) {
    const auto s = siteFactor(nAnomalous, nProtein, zEff);
    if (!s) return std::nullopt;
    return *s * std::abs(fp1 - fp2);
}

PlanSignal planSignal(const EdgePlan& p, double nAnomalous, double nProtein) {
    return {bijvoetRatio(nAnomalous, nProtein, p.peak.fpp),
            bijvoetRatio(nAnomalous, nProtein, p.inflection.fpp),
            bijvoetRatio(nAnomalous, nProtein, p.remote.fpp),
            dispersiveRatio(nAnomalous, nProtein, p.inflection.fp, p.remote.fp),
            dispersiveRatio(nAnomalous, nProtein, p.peak.fp, p.remote.fp)};
}

}  // namespace zarvel
