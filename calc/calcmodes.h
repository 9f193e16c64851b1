// The three ways to call zarvel-calc (ELEMENT tables, the crystal of --formula, --scan), each with
// the option that chooses it, the options that belong to it, its checks and its run.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "calc/calcoptiontable.h"

namespace zarvel {

/// One mode of zarvel-calc. The mode whose `chooser` is given is the run's (the first row's
/// when none is); two choosers are refused, unless one mode lists the other's among its
/// `options` (--scan's --formula), and so is an option of another mode's `options`.
struct CalcModeRow {
    CalcMode mode;
    std::string what;      ///< "ELEMENT tables", for messages
    std::string chooser;   ///< the option that chooses it: "--formula", or "ELEMENT" (arguments)
    std::string synopsis;  ///< its line of the usage, after "zarvel-calc "
    std::vector<std::string> options;  ///< options that mean nothing in another mode
    /// The checks of its options together (a format it writes, the number of points, ...),
    /// setting what they decide (the format) in `opt`: the first fault's message, else empty.
    std::string (*check)(CalcOptions& opt, const ParseNotes& notes);
    /// Writes the run's output (calcrun.h's runCalc contract).
    int (*run)(const CalcOptions& opt, std::ostream& out, std::ostream& err);
};

/// Every mode, the default first.
const std::vector<CalcModeRow>& calcModes();

/// The row of `mode`.
const CalcModeRow& calcMode(CalcMode mode);

}  // namespace zarvel
