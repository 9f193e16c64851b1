// The texts of a crystal result: summary, SHELXL SFAC/DISP/UNIT, CIF items, TSV and JSON.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "crystal/properties.h"
#include "export/datasource.h"

namespace zarvel {

enum class CrystalFormat { Summary, Shelxl, Cif, Json, Tsv };

/// The command line's name of each format, in the order of CrystalFormat.
inline constexpr std::string_view kCrystalFormatNames[] = {"summary", "shelxl", "cif", "json",
                                                           "tsv"};
static_assert(std::size(kCrystalFormatNames) == static_cast<std::size_t>(CrystalFormat::Tsv) + 1);

/// The format of a name as the command line gives it (kCrystalFormatNames); none for any
/// other.
std::optional<CrystalFormat> crystalFormatFromName(std::string_view name);

/// The text of `r` in `format` (CIF as a whole file). `source` names the data set the
/// element data came from and the library of the scattering cross sections (readDataSource
/// of the data folder); every format says them, with the program's version. The given one of
/// wavelength and energy is written as given (the shortest text that reads back as the same
/// double), the other to six significant digits.
std::string crystalText(const CrystalResult& r, CrystalFormat format, const DataSource& source);

std::string summaryText(const CrystalResult& r, const DataSource& source);
/// REM lines on the sources, SFAC, one DISP per element, UNIT (counts × Z; a REM instead
/// without Z).
std::string shelxlText(const CrystalResult& r, const DataSource& source);
/// A whole CIF file, or the block to paste into an existing CIF (no data_ line).
enum class CifForm { File, Paste };

/// The CIF items (formula, cell, wavelength, density, μ, F(000)) and the _atom_type loop
/// (symbol, description, number in the cell, f', f'', their source, the form factors'
/// source), after comment lines on the sources; as a file, headed by a data_ line.
std::string cifText(const CrystalResult& r, const DataSource& source, CifForm form = CifForm::File);
/// One row per element; the crystal's values repeated on each row.
std::string tsvText(const CrystalResult& r, const DataSource& source);
/// One object; numbers as the shortest text that reads back as the same double.
std::string jsonText(const CrystalResult& r, const DataSource& source);

}  // namespace zarvel
