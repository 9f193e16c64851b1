// zarvel-calc --formula: the crystal's μ, density and F(000) and its SHELXL and CIF lines.
#pragma once

#include <ostream>

#include "calc/calcoptions.h"

namespace zarvel {

/// Computes the crystal of opt.formula at the one wavelength of `opt`, its elements loaded
/// through a data index of opt.dataDir's files, and writes it in opt.crystalFormat to `out`
/// (crystal's own texts, naming the data set of opt.dataDir). Returns the exit status: 0, or
/// 1 after a one-line message on `err`.
int runCrystal(const CalcOptions& opt, std::ostream& out, std::ostream& err);

}  // namespace zarvel
