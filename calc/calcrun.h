// Running zarvel-calc: loading the elements and writing the table.
#pragma once

#include <iostream>
#include <ostream>

#include "calc/calcoptions.h"

namespace zarvel {

/// Writes the header and one row per element, wavelength (and sin θ/λ) to `out`.
/// Returns the exit status: 0, or 1 after a one-line message on `err` (also when `out`
/// cannot be written). Spreads the work over opt.threads threads; the bytes do not depend
/// on their number.
int runCalc(const CalcOptions& opt, std::ostream& out, std::ostream& err);

/// The whole program: parses `args`, prints usage or the table. Returns the exit status.
/// Without --data the files are read from the working directory, or from `installedData`
/// when the working directory has neither of them and that folder has both; --convention
/// picks a set below `installedData`. `-` as an energy or wavelength file reads `input`.
/// A failed write of `out` gives a message on `err` and status 1.
int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::filesystem::path& installedData = {}, std::istream& input = std::cin);

}  // namespace zarvel
