// zarvel-calc's modes: the checks of each one's options together, and the table of modes.
#include "calc/calcmodes.h"

#include <iterator>

#include "calc/calccrystal.h"
#include "calc/calcrun.h"
#include "crystal/formats.h"
#include "dispersion/wavegrid.h"
#include "element/quoting.h"
#include "export/exporterror.h"

namespace zarvel {

namespace {

bool formatTakesSthl(ExportFormat f) {
    return f == ExportFormat::Tsv || f == ExportFormat::Csv || f == ExportFormat::Json;
}

std::vector<std::string> elementFormatNames() {
    std::vector<std::string> names;
    for (ExportFormat f : kExportFormats) names.emplace_back(formatName(f));
    return names;
}

std::vector<std::string> crystalFormatNames() {
    return {std::begin(kCrystalFormatNames), std::end(kCrystalFormatNames)};
}

// ELEMENT tables: a format of export's, and what it takes.
std::string checkTables(CalcOptions& opt, const ParseNotes& notes) {
    if (opt.atomicNumbers.empty()) return "give at least one element (see --help)";
    if (!notes.format.empty()) {
        const auto f = formatFromName(notes.format);
        if (!f)
            return "unknown format " + quotedText(notes.format) +
                   (crystalFormatFromName(notes.format) ? " without --formula" : "") + " (" +
                   orList(elementFormatNames()) + ")";
        opt.format = *f;
    }
    const std::string name(formatName(opt.format));
    if (!opt.sthl.empty() && !formatTakesSthl(opt.format))
        return "--sthl works with --format tsv, csv or json, not " + name;
    const bool table = opt.format == ExportFormat::Tsv || opt.format == ExportFormat::Csv;
    if (opt.comment && opt.format == ExportFormat::Csv)
        return "--comment works with --format tsv only: RFC 4180 has no comment lines, and a CSV "
               "reader would take it for a row";
    if ((notes.precision || opt.comment) && !table)
        return std::string(notes.precision ? "--precision works with --format tsv or csv; "
                                           : "--comment works with --format tsv; ") +
               name + (notes.precision ? " fixes its digits" : " names its data set itself");
    if (singleWavelengthFormat(opt.format) && opt.wavelengths.size() != 1)
        return "--format " + name + " holds one wavelength: give one --wavelength or --energy (" +
               std::to_string(opt.wavelengths.size()) + " given)";
    if (opt.format == ExportFormat::Laue) {
        if (notes.sources.size() != 1 ||
            (notes.sources[0] != "--grid" && notes.sources[0] != "--wavelength-range"))
            return "--format laue takes one range: --grid or --wavelength-range FROM:TO:STEP (A)";
        opt.laueRange = notes.sources[0] == "--grid"
                            ? WavelengthRange{kGridLMin, kGridLMax, kGridStep}
                            : *notes.range;
        try {
            laueWavelengths(*opt.laueRange, {});
        } catch (const ExportError& e) {
            return std::string("--format laue: ") + e.what();
        }
    }
    return {};
}

// The crystal of --formula: a format of its own, one point, a cell or a density.
std::string checkCrystal(CalcOptions& opt, const ParseNotes& notes) {
    if (!notes.format.empty()) {
        const auto f = crystalFormatFromName(notes.format);
        if (!f)
            return "unknown format " + quotedText(notes.format) + " with --formula (" +
                   orList(crystalFormatNames()) + ")";
        opt.crystalFormat = *f;
    }
    if (opt.wavelengths.size() != 1)
        return "--formula takes one wavelength or energy (--wavelength L or --energy E)";
    if (opt.cellVolume && opt.density)
        return "give either --cell-volume (with --z) or --density, not both";
    if (!opt.cellVolume && !opt.density)
        return "--formula needs --cell-volume with --z, or --density";
    if (opt.cellVolume && !opt.cellZ) return "--cell-volume needs --z, the formula units per cell";
    return {};
}

}  // namespace

const std::vector<CalcModeRow>& calcModes() {
    static const std::vector<CalcModeRow> modes = {
        {CalcMode::Elements,
         "ELEMENT tables",
         "ELEMENT",
         "[--data DIR] [--precision N] [--sthl S[,S...]]\n"
         "[--convention NAME] [--threads N] [--comment]\n"
         "[--format FORMAT] [--output FILE]\n"
         "(--wavelength L[,L...] | --energy E[,E...] | --grid |\n"
         " --energy-file FILE | --wavelength-file FILE |\n"
         " --energy-range FROM:TO:STEP | --wavelength-range FROM:TO:STEP)...\n"
         "ELEMENT...",
         {"--sthl", "--precision", "--comment"},
         checkTables,
         runTables},
        {CalcMode::Crystal,
         "the crystal",
         "--formula",
         "[--data DIR | --convention NAME] --formula FORMULA\n"
         "(--cell-volume V --z Z | --density D) [--thickness-mm T]\n"
         "(--wavelength L | --energy E) [--format FORMAT] [--output FILE]",
         {"--cell-volume", "--z", "--density", "--thickness-mm"},
         checkCrystal,
         runCrystal},
    };
    return modes;
}

const CalcModeRow& calcMode(CalcMode mode) {
    for (const CalcModeRow& row : calcModes())
        if (row.mode == mode) return row;
    return calcModes().front();
}

}  // namespace zarvel
