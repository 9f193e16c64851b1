// zarvel-calc's warnings on standard error: values below the trusted energy or at an edge.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "calc/calcformats.h"
#include "calc/calcoptions.h"
#include "element/element.h"

namespace zarvel {

/// Writes "zarvel-calc: warning: …" lines (pointWarnings, references/trust.h) for each
/// element at the run's energies to `err`; the values are still computed and written.
void warnPoints(const CalcOptions& opt, const CalcElements& elements, std::ostream& err);

}  // namespace zarvel
