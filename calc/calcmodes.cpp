// zarvel-calc's modes: the checks of each one's options together, and the table of modes.
#include "calc/calcmodes.h"

#include <iterator>

#include "calc/calccrystal.h"
#include "calc/calclines.h"
#include "calc/calcmirror.h"
#include "calc/calcoptics.h"
#include "calc/calcrun.h"
#include "calc/calcscan.h"
#include "crystal/formats.h"
#include "dispersion/wavegrid.h"
#include "element/quoting.h"
#include "export/exporterror.h"

namespace zarvel {

namespace {

bool formatTakesSthl(ExportFormat f) {
    return f == ExportFormat::Tsv || f == ExportFormat::Csv || f == ExportFormat::Json ||
           f == ExportFormat::Npy;
}

std::vector<std::string> elementFormatNames() {
    std::vector<std::string> names;
    for (ExportFormat f : kExportFormats) names.emplace_back(formatName(f));
    return names;
}

std::vector<std::string> crystalFormatNames() {
    return {std::begin(kCrystalFormatNames), std::end(kCrystalFormatNames)};
}

const char* const kNoPoints = "give --wavelength, --energy or --grid (see --help)";

// The formats of --scan: export's, but LAUE's table over a range and the binary table.
std::vector<std::string> scanFormatNames() {
    std::vector<std::string> names;
    for (ExportFormat f : kExportFormats)
        if (f != ExportFormat::Laue && !binaryFormat(f)) names.emplace_back(formatName(f));
    return names;
}

// --precision with a format that fixes its digits.
std::string precisionRefusal(ExportFormat format, const ParseNotes& notes) {
    if (!notes.precision || format == ExportFormat::Tsv || format == ExportFormat::Csv) return {};
    return "--precision works with --format tsv or csv; " + std::string(formatName(format)) +
           " fixes its digits";
}

// ELEMENT tables: a format of export's, and what it takes.
std::string checkTables(CalcOptions& opt, const ParseNotes& notes) {
    if (notes.sources.empty()) return kNoPoints;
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
        return "--sthl works with --format tsv, csv, json or npy, not " + name;
    const bool table = opt.format == ExportFormat::Tsv || opt.format == ExportFormat::Csv;
    if (opt.comment && opt.format == ExportFormat::Csv)
        return "--comment works with --format tsv only: RFC 4180 has no comment lines, and a CSV "
               "reader would take it for a row";
    if ((notes.precision || opt.comment) && !table)
        return std::string(notes.precision ? "--precision works with --format tsv or csv; "
                                           : "--comment works with --format tsv; ") +
               name + (notes.precision ? " fixes its digits" : " names its data set itself");
    if (singleWavelengthFormat(opt.format) && opt.points.size() != 1)
        return "--format " + name + " holds one wavelength: give one --wavelength or --energy (" +
               std::to_string(opt.points.size()) + " given)";
    if (!opt.references.empty() && !table && opt.format != ExportFormat::Json)
        return "--references works with --format tsv, csv or json, not " + name;
    if (opt.bandwidth && !opt.broadening)
        return "--bandwidth works with --broaden (the element tables) or --scan";
    if (opt.broadening) {
        if (opt.format == ExportFormat::Laue)
            return "--broaden works with --format tsv, csv, json, shelxl, cif, refmac, phenix or "
                   "npy, "
                   "not laue";
        opt.broadening->bandwidth = opt.bandwidth.value_or(Bandwidth{});
    }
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
    if (notes.sources.empty()) return kNoPoints;
    if (!notes.format.empty()) {
        const auto f = crystalFormatFromName(notes.format);
        if (!f)
            return "unknown format " + quotedText(notes.format) + " with --formula (" +
                   orList(crystalFormatNames()) + ")";
        opt.crystalFormat = *f;
    }
    if (opt.points.size() != 1)
        return "--formula takes one wavelength or energy (--wavelength L or --energy E)";
    if (opt.cellVolume && opt.density)
        return "give either --cell-volume (with --z) or --density, not both";
    if (!opt.cellVolume && !opt.density)
        return "--formula needs --cell-volume with --z, or --density";
    if (opt.cellVolume && !opt.cellZ) return "--cell-volume needs --z, the formula units per cell";
    return {};
}

// The scan of --scan: its element, a format of export's but LAUE, the scan's own energies, and
// the analysis's choices by the core's rule.
std::string checkScan(CalcOptions& opt, const ParseNotes& notes) {
    if (!notes.sources.empty())
        return notes.sources.front() +
               " is for ELEMENT tables and --formula: --scan gives "
               "the scan's own energies";
    if (!notes.format.empty()) {
        const auto f = formatFromName(notes.format);
        if (!f || *f == ExportFormat::Laue)
            return "unknown format " + quotedText(notes.format) + " with --scan (" +
                   orList(scanFormatNames()) + ")";
        opt.format = *f;
    }
    if (std::string refusal = precisionRefusal(opt.format, notes); !refusal.empty()) return refusal;
    if (opt.scanShiftGiven && !opt.scanReference.empty())
        return "--edge-shift and --reference-scan both calibrate the energies: give one";
    opt.scanAnalysis.broadening.bandwidth = opt.bandwidth.value_or(Bandwidth{});
    return scanOptionsRefusal(opt.scanAnalysis);
}

}  // namespace

const std::vector<CalcModeRow>& calcModes() {
    static const std::vector<CalcModeRow> modes = {
        {CalcMode::Elements,
         "ELEMENT tables",
         "ELEMENT",
         "[--data DIR] [--precision N] [--sthl S[,S...]]\n"
         "[--convention NAME] [--threads N] [--comment]\n"
         "[--broaden [--bandwidth BW]] [--references[=LIST]]\n"
         "[--format FORMAT] [--output FILE]\n"
         "(--wavelength L[,L...] | --energy E[,E...] | --grid |\n"
         " --energy-file FILE | --wavelength-file FILE |\n"
         " --energy-range FROM:TO:STEP | --wavelength-range FROM:TO:STEP)...\n"
         "ELEMENT...",
         {"--sthl", "--precision", "--comment", "--broaden", "--bandwidth", "--references"},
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
        {CalcMode::Scan,
         "the scan",
         "--scan",
         "[--data DIR | --convention NAME] --scan FILE --element ELEMENT\n"
         "[--formula FORMULA] [--edge EDGE] [--signal fluorescence|transmission]\n"
         "[--column ROLE=COLUMN]... [--remote EV] [--pre-edge FROM:TO]\n"
         "[--post-edge FROM:TO] [--smooth EV] [--bandwidth BW]\n"
         "[--format FORMAT] [--precision N] [--output FILE]",
         {"--element", "--formula", "--edge", "--signal", "--column", "--remote", "--pre-edge",
          "--post-edge", "--smooth", "--bandwidth", "--precision"},
         checkScan,
         runScan},
        {CalcMode::Near,
         "the lines and edges near an energy",
         "--near",
         "--near ENERGY [--within EV] [--elements EL[,EL...]]\n"
         "[--format tsv|csv|json] [--output FILE]",
         {"--within", "--elements"},
         checkLines,
         runNear},
        {CalcMode::Lines,
         "an element's lines",
         "--lines",
         "--lines ELEMENT [--format tsv|csv|json] [--output FILE]",
         {},
         checkLines,
         runLines},
        {CalcMode::Edges,
         "an element's edges",
         "--edges",
         "--edges ELEMENT [--format tsv|csv|json] [--output FILE]",
         {},
         checkLines,
         runEdges},
        {CalcMode::Material,
         "the material",
         "--material",
         "[--data DIR | --convention NAME] --material MATERIAL\n"
         "[--density D | --pressure BAR --temperature K] [--threads N]\n"
         "[--format tsv|csv|json] [--precision N] [--comment] [--output FILE]\n"
         "(--energy E[,E...] | --wavelength L[,L...] | ranges | files)...",
         {"--pressure", "--temperature", "--density", "--precision", "--comment"},
         checkMaterial,
         runMaterial},
        {CalcMode::Stack,
         "the stack",
         "--stack",
         "[--data DIR | --convention NAME] --stack MATERIAL:THICKNESS[,...]\n"
         "[--detector MATERIAL:THICKNESS] [--harmonics] [--threads N]\n"
         "[--format tsv|csv|json] [--precision N] [--comment] [--output FILE]\n"
         "(--energy E[,E...] | --wavelength L[,L...] | ranges | files)...",
         {"--detector", "--harmonics", "--precision", "--comment"},
         checkStack,
         runStack},
        {CalcMode::Mirror,
         "the mirror",
         "--mirror",
         "[--data DIR | --convention NAME] --mirror COATING:THICKNESS,...,SUBSTRATE\n"
         "(--angle MRAD | --angle-range FROM:TO:STEP) [--roughness A]\n"
         "[--polarization s|p|unpolarized] [--threads N]\n"
         "[--format tsv|csv|json] [--precision N] [--comment] [--output FILE]\n"
         "(--energy E[,E...] | --wavelength L[,L...] | ranges | files)...",
         {"--angle", "--angle-range", "--roughness", "--polarization", "--precision", "--comment"},
         checkMirror,
         runMirror},
        {CalcMode::Multilayer,
         "the multilayer",
         "--multilayer",
         "[--data DIR | --convention NAME] --multilayer A:B:PERIOD_NM:GAMMA:N\n"
         "[--substrate MATERIAL] [--capping MATERIAL:THICKNESS]\n"
         "(--angle MRAD | --angle-range FROM:TO:STEP) [--roughness A]\n"
         "[--polarization s|p|unpolarized] [--threads N]\n"
         "[--format tsv|csv|json] [--precision N] [--comment] [--output FILE]\n"
         "(--energy E[,E...] | --wavelength L[,L...] | ranges | files)...",
         {"--angle", "--angle-range", "--roughness", "--polarization", "--substrate", "--capping",
          "--precision", "--comment"},
         checkMirror,
         runMirror},
        {CalcMode::Monochromator,
         "the monochromator",
         "--monochromator",
         "[--data DIR | --convention NAME] --monochromator CRYSTAL\n"
         "[--temperature K] [--polarization s|p|unpolarized] [--threads N]\n"
         "[--format tsv|csv|json] [--precision N] [--comment] [--output FILE]\n"
         "(--energy E[,E...] | --wavelength L[,L...] | ranges | files)...",
         {"--temperature", "--polarization", "--precision", "--comment"},
         checkMonochromator,
         runMonochromator},
    };
    return modes;
}

const CalcModeRow& calcMode(CalcMode mode) {
    for (const CalcModeRow& row : calcModes())
        if (row.mode == mode) return row;
    return calcModes().front();
}

}  // namespace zarvel
