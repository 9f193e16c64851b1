// zarvel-calc's command line: the option table parsed, then the checks of the chosen mode.
#include "calc/calcoptions.h"

#include <algorithm>
#include <iostream>
#include <variant>

#include "calc/calcmodes.h"
#include "calc/calcoptiontable.h"
#include "dispersion/wavegrid.h"

namespace zarvel {

namespace {

const char* const kAbout =
    "Computes f', f'' (electrons) and the photo-absorption cross section mu\n"
    "(barns/atom) by the Cromer-Liberman method, from ATOMDATA.ASC and XSECT.DAT;\n"
    "with --broaden, as an edge is measured; with --formula, the crystal's mu,\n"
    "density and F(000); with --scan, experimental f' and f'' from a measured scan\n"
    "and its peak, inflection and remote; with --near, --lines and --edges, the\n"
    "absorption edges and emission lines near an energy or of one element.";

const char* const kFooter =
    "Output (tsv): a header line, then one tab-separated row per element and wavelength:\n"
    "Z symbol wavelength_A energy_keV fp fpp mu_barn [sthl f0 f0_plus_fp]\n"
    "mu_barn is the photo-absorption cross section. The other formats name the data set\n"
    "in use (tsv with --comment).\n"
    "Output of --scan (tsv): '# warning:' lines, '# peak:', '# inflection:' and '# remote:'\n"
    "lines (energy to 0.01 eV, f' and f'' and the free atom's), the curve at the scan's\n"
    "energies (energy_keV wavelength_A fp fpp fpp_free fp_free), then after an empty line\n"
    "the three energies again as a table (energy energy_keV ...). csv: the '#' energy\n"
    "lines and the curve; json: all of it with the fit; shelxl, cif, refmac, phenix: a\n"
    "block for each energy. The remote is --remote's, by default 150 eV above the\n"
    "scan's own inflection.\n"
    "Memory: ranges and the grid cost nothing a point (a file or list of points 8\n"
    "bytes each); Fe at 10^7 energies peaks below 64 MiB in every format, to standard\n"
    "output or --output FILE.\n";

CommandLine calcCommandLine(CalcOptions& opt, ParseNotes& notes, std::istream& input) {
    std::vector<std::string> synopsis;
    for (const CalcModeRow& m : calcModes()) synopsis.push_back(m.synopsis);
    CommandLine cli("zarvel-calc", synopsis, kAbout, kFooter);
    addCalcOptions(cli, opt, notes, input);
    return cli;
}

// A mode's chooser as messages name it: "--formula", "ELEMENT arguments".
std::string chooserText(const CalcModeRow& m) {
    return m.chooser.starts_with("-") ? m.chooser : m.chooser + " arguments";
}

// The mode the given options choose, or the message of what does not fit it: two modes'
// choosers, or an option of another mode.
std::variant<const CalcModeRow*, std::string> chosenMode(const CommandLine& cli) {
    auto lists = [](const CalcModeRow& m, const std::string& option) {
        return std::find(m.options.begin(), m.options.end(), option) != m.options.end();
    };
    const CalcModeRow* chosen = nullptr;
    for (const CalcModeRow& m : calcModes()) {
        if (!cli.wasGiven(m.chooser)) continue;
        // A mode that takes another's chooser as one of its options is the one chosen.
        if (chosen && lists(m, chosen->chooser)) chosen = nullptr;
        if (chosen && lists(*chosen, m.chooser)) continue;
        if (chosen)
            return "give either " + chooserText(*chosen) + " or " + chooserText(m) + ", not both";
        chosen = &m;
    }
    if (!chosen) chosen = &calcModes().front();
    for (const std::string& option : cli.given())
        for (const CalcModeRow& m : calcModes()) {
            // An option of several modes belongs to each of them.
            if (&m == chosen || option == chosen->chooser || !lists(m, option) ||
                lists(*chosen, option))
                continue;
            if (m.chooser.starts_with("-") && cli.wasGiven(m.chooser))
                return option + " is for " + m.what + " of " + m.chooser + ", not " +
                       chooserText(*chosen) + " (which takes " + m.chooser + " alone)";
            if (m.chooser.starts_with("-")) return option + " needs " + m.chooser;
            return option + " is for " + m.what + ", not " + chooserText(*chosen);
        }
    return chosen;
}

}  // namespace

std::string calcUsage() {
    CalcOptions opt;
    ParseNotes notes;
    return calcCommandLine(opt, notes, std::cin).usage();
}

std::string calcManPage(const ManPage& page) {
    CalcOptions opt;
    ParseNotes notes;
    return manPage(calcCommandLine(opt, notes, std::cin), page);
}

std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error, std::istream& input) {
    CalcOptions opt;
    ParseNotes notes;
    CommandLine cli = calcCommandLine(opt, notes, input);
    const ParseResult parsed = cli.parse(args);
    opt.help = parsed.help;
    opt.version = parsed.version;
    if (opt.help || opt.version) return opt;
    error = parsed.error;
    if (error.empty() && !opt.convention.empty() && !opt.dataDir.empty())
        error = "give either --data or --convention, not both";
    if (!error.empty()) return std::nullopt;
    const auto mode = chosenMode(cli);
    if (mode.index() == 1) {
        error = std::get<std::string>(mode);
        return std::nullopt;
    }
    const CalcModeRow& chosen = *std::get<const CalcModeRow*>(mode);
    opt.mode = chosen.mode;
    error = chosen.check(opt, notes);
    if (!error.empty()) return std::nullopt;
    return opt;
}

}  // namespace zarvel
