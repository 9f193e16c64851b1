// Expected anomalous signal of a protein crystal: Bijvoet and dispersive ratios.
#pragma once

#include <optional>

#include "curves/planning.h"

namespace zarvel {

/// Effective normal scattering of an average protein atom at zero angle, electrons
/// (Hendrickson & Teeter, Nature 290, 107 (1981)).
inline constexpr double kProteinZeff = 6.7;
/// Non-hydrogen atoms per amino-acid residue: the "averagine" residue C4.9384 H7.7583
/// N1.3577 O1.4773 S0.0417 (Senko, Beu & McLafferty, J. Am. Soc. Mass Spectrom. 6, 229
/// (1995)) has 7.8 atoms other than hydrogen.
inline constexpr double kAtomsPerResidue = 7.8;

/// The counts a user may give: anomalous sites, and protein residues or atoms.
inline constexpr double kMaxAnomalousSites = 1e4;
inline constexpr double kMaxProteinCount = 1e7;

/// Protein atoms of `residues` residues at kAtomsPerResidue each.
double atomsOfResidues(double residues);

/// Bijvoet ratio ⟨|ΔF±|⟩/⟨|F|⟩ ≈ √(N_A / (2·N_P)) · 2f″ / Z_eff (Hendrickson & Teeter
/// 1981), as a fraction: `nAnomalous` sites of f″ `fpp` electrons among `nProtein` atoms.
/// Nullopt unless both counts are positive and finite.
std::optional<double> bijvoetRatio(double nAnomalous, double nProtein, double fpp,
                                   double zEff = kProteinZeff);

/// Dispersive ratio ⟨|ΔF_Δλ|⟩/⟨|F|⟩ ≈ √(N_A / (2·N_P)) · |f′₁ − f′₂| / Z_eff between two
/// energies of f′ `fp1` and `fp2` electrons (the same estimate with |Δf′| in place of 2f″,
/// as Hendrickson uses it for MAD, Science 254, 51 (1991)). Nullopt as bijvoetRatio.
std::optional<double> dispersiveRatio(double nAnomalous, double nProtein, double fp1, double fp2,
                                      double zEff = kProteinZeff);

/// The ratios of a MAD plan's data sets, as fractions: Bijvoet at each energy, dispersive
/// between the inflection and the remote and between the peak and the remote.
struct PlanSignal {
    std::optional<double> peak, inflection, remote;
    std::optional<double> inflectionRemote, peakRemote;
};

/// The ratios of `plan` for `nAnomalous` sites among `nProtein` atoms.
PlanSignal planSignal(const EdgePlan& plan, double nAnomalous, double nProtein);

}  // namespace zarvel
