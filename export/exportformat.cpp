// The export formats by name, and the one entry point that writes any of them.
#include "export/exportformat.h"

#include "export/laue.h"
#include "export/npyformat.h"
#include "export/refinementformats.h"
#include "export/tableformats.h"

namespace zarvel {

namespace {

struct FormatInfo {
    ExportFormat format;
    std::string_view name, label, extension;
};

constexpr FormatInfo kInfo[] = {
    {ExportFormat::Tsv, "tsv", "Tab-separated table (TSV)", ".tsv"},
    {ExportFormat::Csv, "csv", "Comma-separated table (CSV)", ".csv"},
    {ExportFormat::Json, "json", "JSON for scripts", ".json"},
    {ExportFormat::Shelxl, "shelxl", "SHELXL DISP lines", ".txt"},
    {ExportFormat::Laue, "laue", "SHELXL LAUE tables", ".txt"},
    {ExportFormat::Cif, "cif", "CIF atom-type loop", ".cif"},
    {ExportFormat::Refmac, "refmac", "REFMAC keywords", ".txt"},
    {ExportFormat::Phenix, "phenix", "Phenix parameters", ".eff"},
    {ExportFormat::Npy, "npy", "NumPy array (.npy)", ".npy"},
};
static_assert(std::size(kInfo) == std::size(kExportFormats), "one entry per format");

const FormatInfo& info(ExportFormat format) {
    for (const FormatInfo& i : kInfo)
        if (i.format == format) return i;
    return kInfo[0];
}

}  // namespace

std::string_view formatName(ExportFormat format) {
    return info(format).name;
}

std::optional<ExportFormat> formatFromName(std::string_view name) {
    for (const FormatInfo& i : kInfo)
        if (i.name == name) return i.format;
    return std::nullopt;
}

std::string_view formatLabel(ExportFormat format) {
    return info(format).label;
}

std::string_view fileExtension(ExportFormat format) {
    return info(format).extension;
}

bool singleWavelengthFormat(ExportFormat format) {
    return format == ExportFormat::Shelxl || format == ExportFormat::Cif ||
           format == ExportFormat::Refmac || format == ExportFormat::Phenix;
}

bool binaryFormat(ExportFormat format) {
    return format == ExportFormat::Npy;
}

bool takesPrecision(ExportFormat format) {
    return format == ExportFormat::Tsv || format == ExportFormat::Csv;
}

bool printsTotalMu(ExportFormat format) {
    return format == ExportFormat::Shelxl || format == ExportFormat::Json;
}

std::string writeFormat(ExportFormat format, std::span<const DispersionRow> rows,
                        const DataSource& source, int precision) {
    switch (format) {
        case ExportFormat::Tsv:
            return writeTsv(rows, precision);
        case ExportFormat::Csv:
            return writeCsv(rows, precision);
        case ExportFormat::Json:
            return writeJson(rows, source);
        case ExportFormat::Shelxl:
            return writeShelxlDisp(rows, source);
        case ExportFormat::Laue:
            return writeLaue(rows, source);
        case ExportFormat::Cif:
            return writeCif(rows, source);
        case ExportFormat::Refmac:
            return writeRefmac(rows, source);
        case ExportFormat::Phenix:
            return writePhenix(rows, source);
        case ExportFormat::Npy:
            return writeNpy(rows);
    }
    return {};
}

}  // namespace zarvel
