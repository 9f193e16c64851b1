// Running zarvel-calc: loading the elements and writing the table.
#pragma once

#include <iostream>
#include <ostream>

#include "calc/calcoptions.h"

namespace zarvel {

/// Writes the output of opt.mode's run (calcmodes.h) to `out`. Returns the exit status: 0,
/// or 1 after a one-line message on `err` (also when `out` cannot be written).
int runCalc(const CalcOptions& opt, std::ostream& out, std::ostream& err);

/// The run of ELEMENT tables: the header and one row per element, wavelength (and sin θ/λ);
/// for opt.format other than TSV, the table in that format (calcformats.h). Spreads the
/// work over opt.threads threads; the bytes do not depend on their number.
int runTables(const CalcOptions& opt, std::ostream& out, std::ostream& err);

/// Writes the message of a failed write of the output (the system's reason from errno,
/// which the caller clears before writing) to `err`; returns the exit status 1.
int writeFailed(std::ostream& err);

/// The whole program: parses `args`, prints the usage (--help), the version and data set
/// (--version, versionText) or the run's output. Returns the exit status.
/// Without --data the files are read from the working directory, or from `installedData`
/// when the working directory has neither of them and that folder has both; --convention
/// picks a set below `installedData`. `-` as an energy or wavelength file reads `input`.
/// A failed write of `out` gives a message on `err` and status 1. With --output the text
/// goes to that file instead (WholeFileWriter), opened before the run as '>' opens it and
/// streamed into a temporary file renamed over it once complete, or not at all (a file
/// written in place, a FIFO or device, gets the text as it is made).
int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::filesystem::path& installedData = {}, std::istream& input = std::cin);

}  // namespace zarvel
