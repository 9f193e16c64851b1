// zarvel-calc --broaden: the element tables' free-atom values with their edges broadened.
#pragma once

#include <span>

#include "calc/calcoptions.h"
#include "element/element.h"
#include "export/datasource.h"

namespace zarvel {

/// With opt.broadening, replaces f′, f″ (electrons) and μ (barns per atom) of `el` at the
/// energies `keV` by the broadened values (broadenValues); else leaves them. Safe on any
/// thread: each call broadens on a copy of `el`.
void broadenCalcValues(const CalcOptions& opt, const TElement& el, std::span<const double> keV,
                       std::span<double> fp, std::span<double> fpp, std::span<double> mu);

/// "; broadened: core-hole widths of …, bandwidth 1.3e-4 (relative)" with opt.broadening, else
/// empty: what a table's data-set text adds.
std::string broadeningText(const CalcOptions& opt);

/// `source` with broadeningText added to its description (the comment and source lines of
/// every format).
DataSource calcDataSource(const CalcOptions& opt, DataSource source);

}  // namespace zarvel
