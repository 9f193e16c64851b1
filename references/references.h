// The three published tables built into the program and the spread of f′, f″ among them
// and Zarvel's own values: how far the sources disagree at an energy.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "references/referencetable.h"

namespace zarvel {

enum class ReferenceSource { Chantler, Henke, Epdl97 };

inline constexpr std::array<ReferenceSource, 3> kReferenceSources = {
    ReferenceSource::Chantler, ReferenceSource::Henke, ReferenceSource::Epdl97};

/// "chantler", "henke", "epdl97": the name on the command line, in Python and in columns.
std::string_view referenceName(ReferenceSource source);
/// The source named `name` (as referenceName writes it); nullopt for any other text.
std::optional<ReferenceSource> referenceByName(std::string_view name);
/// "chantler, henke, epdl97": the names for a message.
std::string referenceNamesText();

/// The table of `source` compiled into the program, read on first use (thread-safe).
const ReferenceTable& builtInReference(ReferenceSource source);

/// One table's f′ and f″ at a point, electrons; nullopt outside its range.
struct ReferenceValue {
    std::optional<double> fp, fpp;
};

/// f′ and f″ of each of `sources` for element `z` at `kev` keV, in the order given.
std::vector<ReferenceValue> referenceValues(std::span<const ReferenceSource> sources, int z,
                                            double kev);

/// Largest minus smallest of the values given (Zarvel's and the tables' in range), electrons;
/// nullopt when fewer than two are given.
std::optional<double> spreadOf(std::span<const double> values);

/// Spread (of f′ or f″) above which outputs say so beside the value, electrons.
inline constexpr double kNotedSpread = 0.5;

/// "tables differ by 1.9 e here", for a spread above kNotedSpread; empty otherwise.
std::string spreadNote(double spread);

}  // namespace zarvel
