// The texts of a crystal result: summary, SHELXL SFAC/DISP/UNIT, CIF items, TSV and JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crystal/properties.h"

namespace zarvel {

enum class CrystalFormat { Summary, Shelxl, Cif, Json, Tsv };

/// The format of a name as the command line gives it: "summary", "shelxl", "cif", "json",
/// "tsv"; none for any other.
std::optional<CrystalFormat> crystalFormatFromName(std::string_view name);

/// "Zarvel 1.0": the program and its version (CMake's PROJECT_VERSION).
std::string zarvelVersionText();

/// The text of `r` in `format`. `dataSet` names the data set the element data came from
/// (its DATASET name, or the folder of a user's own set); every format says it, with the
/// program's version and xraylib's.
std::string crystalText(const CrystalResult& r, CrystalFormat format, const std::string& dataSet);

std::string summaryText(const CrystalResult& r, const std::string& dataSet);
/// REM lines on the sources, SFAC, one DISP per element, UNIT (counts × Z; a REM instead
/// without Z).
std::string shelxlText(const CrystalResult& r, const std::string& dataSet);
/// The CIF items and the _atom_type dispersion loop, after comment lines on the sources.
std::string cifText(const CrystalResult& r, const std::string& dataSet);
/// One row per element; the crystal's values repeated on each row.
std::string tsvText(const CrystalResult& r, const std::string& dataSet);
std::string jsonText(const CrystalResult& r, const std::string& dataSet);

/// `v` with `decimals` decimals; never "-0.0000".
std::string fixedText(double v, int decimals);
/// `v` with `digits` significant digits in fixed notation, no exponent: 27699.7 at five
/// digits is "27700", 1.21419 is "1.2142".
std::string significantText(double v, int digits);

/// "DISP $Fe 0.3463 0.8444 1101.9": f' and f'' (electrons) with four decimals, then the
/// total cross section μ (photo-absorption + coherent + incoherent, barns per atom), as
/// SHELXL reads it, with five significant digits.
std::string dispLine(const AtomType& a);

}  // namespace zarvel
