// The page's edges and lines (lines/): the emission lines marked on the plot, the finder's
// table near a typed energy (zarvel-calc --near's rows) and the fluorescence of the crystal's
// elements at a plan's energies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "crystal/elementcache.h"
#include "curves/range.h"
#include "lines/linetables.h"

namespace zarvel {

/// A range narrower than this share of its middle energy counts as zoomed in: the edge's
/// preset (±1 %, rangeAroundEdge) is, the main window's 4–77 keV is not.
inline constexpr double kZoomedInSpan = 0.1;
/// Zoomed in, the marks show every line from this share of its vacancy's radiative decays
/// (Se's Kβ2 and K-N2 beside its K edge); else only the strong ones (kStrongLineRate, 5 %).
/// Weaker lines (Se's L1-M1, 2·10⁻⁸) are never marked; the finder lists them.
inline constexpr double kZoomedInLineRate = 0.001;

/// The least rate of a marked line in `range`: kZoomedInLineRate when zoomed in, else
/// kStrongLineRate.
double markedLineRate(const EnergyRange& range);

/// An element whose lines are marked: its place among the curves and its symbol.
struct MarkedElement {
    int z = 0;
    int curve = 0;
    std::string symbol;
};

/// A thin mark at an emission line: the lines of one element at one energy (Se's Lα1 and
/// Lα2 share theirs) under one label.
struct LineMark {
    int curve = 0;       ///< the element's curve, whose colour the mark takes
    std::string text;    ///< "Se Kα1"; "Se Kβ2, K-N2" for lines at the same energy
    double keV = 0;      ///< the line's energy
    double photons = 0;  ///< photons per vacancy of its strongest line: rate × yield
};

/// The marks of `elements`' lines inside `range` with a rate from markedLineRate(range),
/// most photons first (the labels the page keeps when two would cover each other).
std::vector<LineMark> lineMarks(const LineTables& tables, std::span<const MarkedElement> elements,
                                const EnergyRange& range);

/// The finder's rows shown at most; more are counted in the summary.
inline constexpr int kFinderShownRows = 500;

/// One row of the finder: the cells of zarvel-calc --near's TSV (rate and yield empty where
/// it writes none), the edge's orbital and the energy to show.
struct FinderRow {
    int z = 0;
    std::string symbol, kind, name, iupac;  ///< kind "edge" or "line"
    std::string orbital;                    ///< "1s1/2" for the K edge; empty for a line
    std::string energy, distance, rate, yield;
    double keV = 0;
};

struct FinderResult {
    std::string error;  ///< why nothing was searched: the input at fault and its range
    std::vector<FinderRow> rows;
    /// "12 edges and lines within 20 eV of 12.658 keV"; empty without a search.
    std::string summary;
};

/// The edges and lines within `withinEv` eV (default kDefaultWithinEv when empty) of
/// `keV` keV, of the elements named in `elements` ("Fe, Se" or "26 34"; every element when
/// empty), as zarvel-calc --near with the same values lists them. Nothing searched and no
/// message for an empty energy.
FinderResult findRows(const std::string& keV, const std::string& withinEv,
                      const std::string& elements);

/// The fluorescence at one point of a plan.
struct FluorescenceAt {
    std::string point;  ///< "Peak", as given
    std::string note;  ///< fluorescenceNote's: "at 12.6618 keV: Se K (Kα1 11.222 keV), … fluoresce"
    /// One text per element: "Se K: Kα1 11.222 keV 100 %, Kα2 11.182 keV 52 %, …", each line's
    /// strength against the strongest line at this energy.
    std::vector<std::string> elements;
};

struct FluorescenceView {
    std::string message;  ///< why there is no note (no formula, a refused one); or empty
    std::vector<FluorescenceAt> points;
};

/// What the crystal of `formula` fluoresces with at each of `points` (a name and keV, such
/// as a plan's peak, inflection and remote): its elements' cross sections from `elements`,
/// H's and He's from the scattering table as the crystal takes them. `formulaError` is the
/// crystal section's message about the formula, said in place of a note when not empty.
FluorescenceView crystalFluorescence(const std::string& formula, const std::string& formulaError,
                                     ElementCache& elements,
                                     const std::vector<std::pair<std::string, double>>& points);

}  // namespace zarvel
