// Running zarvel-calc: loading the elements and writing the table.
#pragma once

#include <ostream>

#include "calc/calcoptions.h"

namespace zarvel {

/// Writes the header and one row per element, wavelength (and sin θ/λ) to `out`.
/// Returns the exit status: 0, or 1 after a one-line message on `err`.
int runCalc(const CalcOptions& opt, std::ostream& out, std::ostream& err);

/// The whole program: parses `args`, prints usage or the table. Returns the exit status.
/// Without --data the files are read from the working directory, or from `installedData`
/// when the working directory has neither of them and that folder has both.
int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::filesystem::path& installedData = {});

}  // namespace zarvel
