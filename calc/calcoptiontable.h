// zarvel-calc's table of options: each option's name, value, group, help and what it takes.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>
#include "dispersion/batchthreads.h"

#include "calc/calcoptions.h"
#include "cli/commandline.h"

namespace zarvel {

/// What the options noted beyond CalcOptions, for the checks of the modes (calcmodes.h).
struct ParseNotes {
    std::vector<std::string> sources;      ///< the point options, in the order given
    std::optional<WavelengthRange> range;  ///< of the last --wavelength-range, Å
    std::string format;                    ///< --format as given; empty: the mode's default
    bool precision = false;                ///< --precision given
};

/// Adds every row of the table to `cli`, each taking its values into `opt` and `notes`;
/// `--energy-file -` and `--wavelength-file -` read `input`.
void addCalcOptions(CommandLine& cli, CalcOptions& opt, ParseNotes& notes, std::istream& input);

/// Highest --precision and --threads.
inline constexpr int kMaxPrecision = 17;
inline constexpr int kMaxThreads = static_cast<int>(kMaxBatchThreads);

}  // namespace zarvel
