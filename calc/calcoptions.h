// Command line of zarvel-calc, the command-line companion of the Zarvel window.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "broaden/broadened.h"
#include "calc/calcmirror.h"
#include "calc/calcoptics.h"
#include "calc/calcpoints.h"
#include "calc/linesquery.h"
#include "cli/manpage.h"
#include "crystal/formats.h"
#include "crystal/formula.h"
#include "export/exportformat.h"
#include "export/laue.h"
#include "references/references.h"
#include "scan/analysis.h"

namespace zarvel {

/// What a run computes: tables of elements (ELEMENT arguments), a crystal (--formula),
/// experimental f′ and f″ from a measured scan (--scan), or the edges and lines near an
/// energy (--near) or of one element (--lines, --edges). calcmodes.h gives each its options,
/// checks and run.
enum class CalcMode {
    Elements,
    Crystal,
    Scan,
    Near,
    Lines,
    Edges,
    Material,
    Stack,
    Mirror,
    Multilayer,
    Monochromator
};

struct CalcOptions {
    CalcMode mode = CalcMode::Elements;
    std::filesystem::path dataDir;  ///< empty: the working directory
    int precision = 6;              ///< significant digits
    /// The energies and wavelengths in the order asked for, each made when a task needs it.
    CalcPoints points;
    std::vector<double> sthl;        ///< sin θ/λ in Å⁻¹; empty: no form-factor columns
    std::vector<int> atomicNumbers;  ///< in the order given
    int threads = 0;                 ///< worker threads; 0: defaultBatchThreads()
    bool comment = false;            ///< a leading "# data set: ..." line
    std::string convention;          ///< an installed data set by name; empty: none
    bool help = false;               ///< --help: the usage instead of a run
    bool version = false;            ///< --version: the version and the data set instead of a run

    ExportFormat format = ExportFormat::Tsv;  ///< of the element tables
    /// The range of a LAUE table (from --grid or --wavelength-range), Å.
    std::optional<WavelengthRange> laueRange;
    std::filesystem::path output;  ///< written whole by a rename; empty: standard output

    /// The crystal of --formula, in place of ELEMENT arguments.
    std::optional<Formula> formula;
    std::string
        formulaText;  ///< --formula as given: with --scan, the crystal whose fluorescence is noted
    CrystalFormat crystalFormat = CrystalFormat::Summary;
    std::optional<double> cellVolume;   ///< Å³
    std::optional<int> cellZ;           ///< formula units per cell
    std::optional<double> density;      ///< g/cm³
    std::optional<double> thicknessMm;  ///< mm

    /// --broaden: the element tables' free-atom values with their edges broadened.
    std::optional<BroadeningOptions> broadening;
    /// --references: the published tables shown beside the values, in the order given;
    /// empty: none.
    std::vector<ReferenceSource> references;
    /// --bandwidth, of --broaden and --scan; nothing: Si(111)'s.
    std::optional<Bandwidth> bandwidth;

    /// The scan of --scan, in place of ELEMENT arguments, and the element it is of.
    std::filesystem::path scanFile;
    std::filesystem::path scanReference;  ///< --reference-scan: a foil calibrating the scan
    bool scanShiftGiven = false;          ///< --edge-shift
    std::filesystem::path scanPlot;       ///< --plot: the SVG picture of the scan
    int scanZ = 0;                        ///< --element; 0: not given
    ScanReadOptions scanRead;
    ScanOptions scanAnalysis;

    /// --near, --lines and --edges (calclines.h).
    LinesQuery lines;
    /// --material and --stack (calcoptics.h).
    OpticsOptions optics;
    /// --mirror, --multilayer and --monochromator (calcmirror.h).
    MirrorOptions mirror;
};

/// The names --convention accepts and their folders below the installed data folder.
struct Convention {
    const char* name;
    const char* subfolder;  ///< "" for the default set
};
inline constexpr Convention kConventions[] = {{"kissel-pratt", ""},
                                              {"cromer-liberman-1981", "cromer-liberman-1981"}};

/// Parses the arguments (without the program name) by the option table (calcoptiontable.h)
/// and the checks of the mode they choose (calcmodes.h); `--energy-file -` and
/// `--wavelength-file -` read `input`. --help and --version anywhere win over any fault.
/// On bad input returns nothing and sets `error` to a one-line message.
std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error, std::istream& input);

/// The usage text of --help, generated from the option table and the modes' synopses.
std::string calcUsage();

/// The manual page zarvel-calc(1) from the same table, with `page`'s sections.
std::string calcManPage(const ManPage& page);

}  // namespace zarvel
