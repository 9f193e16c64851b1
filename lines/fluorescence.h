// Which elements of a crystal fluoresce at an energy and which of their strong lines a
// detector would see: the fluorescence note of a MAD plan (peak, inflection, remote).
#pragma once

#include <span>
#include <string>
#include <vector>

#include "element/element.h"
#include "lines/linetables.h"

namespace zarvel {

/// An element of the crystal at the energy in question.
struct CrystalAtom {
    int z = 0;
    double count = 0;   ///< atoms per formula unit (or per cell: only the ratios matter)
    double muBarn = 0;  ///< its photo-absorption cross section at the energy, barns per atom
};

/// A line a detector would see, and its strength: the element's share of the crystal's
/// photo-absorption × the share of that going into the shell (1 − 1/jump) × the shell's
/// fluorescence yield × the line's rate. Strengths compare lines of one crystal at one
/// energy; they ignore the detector, its window and the reabsorption in the crystal.
struct FluorescentLine {
    const LineRecord* line = nullptr;
    double strength = 0;
};

/// An element excited above one of its edges, with the lines of its deepest excited level
/// that has a fluorescence yield (K where the energy lies above K).
struct FluorescingElement {
    int z = 0;
    const EdgeRecord* edge = nullptr;    ///< the level its lines come from
    double absorbedFraction = 0;         ///< its share of the crystal's photo-absorption
    std::vector<FluorescentLine> lines;  ///< rate ≥ kStrongLineRate, strongest first
};

/// A line counts as strong from this share of its vacancy's radiative decays (Kα1, Kα2,
/// Kβ1 and Kβ3 of Se; Lα1, Lβ1 … of the L levels).
inline constexpr double kStrongLineRate = 0.05;
/// An element is named when its strongest line is at least this share of the strongest
/// element's (a protein's C, N and O, whose yields are below 1 %, fall under it).
inline constexpr double kNotedStrength = 0.01;

/// The elements of `atoms` that fluoresce at `keV`, strongest first, each with its strong
/// lines; elements whose strongest line is below kNotedStrength of the strongest element's
/// are left out. Atoms outside the tables (H, He) absorb as their muBarn says but do not
/// fluoresce.
std::vector<FluorescingElement> fluorescence(const LineTables& tables, double keV,
                                             std::span<const CrystalAtom> atoms);

/// The note of one energy: "at 12.6618 keV: Se K (Kα1 11.222 keV) and Fe K (Kα1 6.404 keV)
/// fluoresce", the energy to 4 decimals, each element's edge and strongest line to 3; "at
/// … keV: nothing fluoresces" when the list is empty.
std::string fluorescenceNote(double keV, const std::vector<FluorescingElement>& elements);

/// The photo-absorption cross section of `el` at `keV`, barns per atom (FPCalc's μ), for
/// CrystalAtom::muBarn.
double photoAbsorptionBarn(TElement& el, double keV);

}  // namespace zarvel
