// The export formats by name: their command-line names, labels, file extensions and writers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "export/datasource.h"
#include "export/dispersionrow.h"

namespace zarvel {

enum class ExportFormat { Tsv, Csv, Json, Shelxl, Laue, Cif, Refmac, Phenix, Npy };

/// Every format, in the order a menu lists them.
inline constexpr ExportFormat kExportFormats[] = {
    ExportFormat::Tsv,    ExportFormat::Csv,    ExportFormat::Json,
    ExportFormat::Shelxl, ExportFormat::Laue,   ExportFormat::Cif,
    ExportFormat::Refmac, ExportFormat::Phenix, ExportFormat::Npy};

/// "tsv", "csv", "json", "shelxl", "laue", "cif", "refmac", "phenix", "npy": the --format
/// names.
std::string_view formatName(ExportFormat format);

/// The format of a --format name (lower case); nothing for an unknown name.
std::optional<ExportFormat> formatFromName(std::string_view name);

/// What a format list shows: "SHELXL DISP lines", "CIF atom-type loop", ...
std::string_view formatLabel(ExportFormat format);

/// The format's usual file extension with its dot: ".tsv", ".csv", ".json", ".txt" (SHELXL
/// DISP and LAUE lines: fragments to paste, so that saving one never replaces an instruction
/// file), ".cif", ".txt" (REFMAC keywords), ".eff" (Phenix parameters), ".npy".
std::string_view fileExtension(ExportFormat format);

/// Whether the format holds the values of one wavelength only (SHELXL DISP, CIF, REFMAC,
/// Phenix); the tables hold any, LAUE a range.
bool singleWavelengthFormat(ExportFormat format);

/// Whether the format is binary (NumPy's .npy): for files and scripts, never shown as text (the
/// Export dialog and the page list the text formats only) nor written to a terminal.
bool binaryFormat(ExportFormat format);

/// Whether the format's numbers take a precision (significant digits): TSV and CSV.
bool takesPrecision(ExportFormat format);

/// Whether the format prints the total cross section (SHELXL DISP's μ, JSON's
/// mu_total_barn): only then are rows computed with it, since xraylib's scattering tables
/// cover 0.1 to 800 keV only.
bool printsTotalMu(ExportFormat format);

/// The text of `rows` in `format`: TSV and CSV with `precision` significant digits, CIF as a
/// whole file. Throws ExportError as the format's writer does.
std::string writeFormat(ExportFormat format, std::span<const DispersionRow> rows,
                        const DataSource& source, int precision = 6);

}  // namespace zarvel
