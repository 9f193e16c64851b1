// The planning panel's fluorescence note: which elements of the crystal fluoresce at the
// planned peak, inflection and remote, and which of their strong lines a detector sees.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "curves/planning.h"
#include "element/element.h"
#include "lines/fluorescence.h"

namespace zarvel {

/// The element of atomic number z from the data files (Li and above), null where they lack it.
using ElementLoader = std::function<std::unique_ptr<TElement>(int z)>;

/// The note of a plan: one line per energy, or the refusal of the formula.
struct PlanFluorescence {
    std::vector<std::string> lines;  ///< "Peak, at 12.6618 keV: Se K (Kα1 11.222 keV) … fluoresce"
    std::string error;               ///< "formula 'Xq' at 1: …", or an element the files lack
};

/// The fluorescence at the plan's peak, inflection and remote of the crystal `formula`
/// (empty: no note, no error), one line each. Each element of the formula absorbs by
/// photoAbsorptionBarn of the loaded element, H and He by the crystal's table (nothing
/// outside its 0.1–800 keV). An element `load` cannot give is the error. Throws
/// DataFileError where `load` does.
PlanFluorescence planFluorescence(std::string_view formula, const EdgePlan& plan,
                                  const ElementLoader& load);

/// The same at any energies (keV), one fluorescenceNote each, in order, without the
/// energies' names ("at 12.6618 keV: Se K … fluoresce"): the scan's note of its peak,
/// inflection and remote.
PlanFluorescence crystalFluorescence(std::string_view formula, std::span<const double> keVs,
                                     const ElementLoader& load);

}  // namespace zarvel
