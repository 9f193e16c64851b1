// Tables for spreadsheets and scripts: TSV and CSV (the columns of zarvel-calc) and JSON.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export/datasource.h"
#include "export/dispersionrow.h"

namespace zarvel {

/// The columns of zarvel-calc, in order; "sthl", "f0" and "f0_plus_fp" follow when any row
/// holds form factors.
inline constexpr std::string_view kTableColumns[] = {"Z",  "symbol", "wavelength_A", "energy_keV",
                                                     "fp", "fpp",    "mu_barn"};
/// The columns that follow when the rows hold form factors.
inline constexpr std::string_view kFormFactorColumns[] = {"sthl", "f0", "f0_plus_fp"};

/// The tab-separated header line of those columns, without its line end:
/// "Z\tsymbol\t...\tmu_barn", then "\tsthl\tf0\tf0_plus_fp" when `formFactors`.
std::string tableHeader(bool formFactors);

/// Tab-separated: a header line, then one line per row (one per sin θ/λ when the rows hold
/// form factors), numbers as %.*g with `precision` significant digits. mu_barn is the
/// photo-absorption cross section. Byte for byte the output of zarvel-calc.
std::string writeTsv(std::span<const DispersionRow> rows, int precision = 6);

/// The same table as comma-separated values by RFC 4180: CR LF line ends, a field quoted
/// when it holds a comma, a quote or a line break.
std::string writeCsv(std::span<const DispersionRow> rows, int precision = 6);

/// `field` as one CSV field by RFC 4180.
std::string csvField(std::string_view field);

/// A JSON object: program, version, data set, scattering source, the units, and "values",
/// an array of one object per row with every number at full precision (shortest text that
/// reads back as the same double).
std::string writeJson(std::span<const DispersionRow> rows, const DataSource& source);

}  // namespace zarvel
