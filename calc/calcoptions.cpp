// Parsing the command line of zarvel-calc.
#include "calc/calcoptions.h"

#include <cmath>
#include <fstream>

#include "calc/pointlists.h"
#include "crystal/properties.h"
#include "export/exporterror.h"

#include "dispersion/constants.h"
#include "dispersion/inputlimits.h"
#include "dispersion/wavegrid.h"
#include "element/numbers.h"
#include "element/quoting.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

// A comma-separated list of finite reals, each passing `check`, or nothing with `error` set.
std::optional<std::vector<double>> parseList(const std::string& text, const std::string& what,
                                             const ValueCheck& check, std::string& error) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        auto v = parseReal(item);
        if (!v || !std::isfinite(*v)) {
            error = "not a number for " + what + ": " + quotedText(item);
            return std::nullopt;
        }
        if (std::string e = check(*v, item); !e.empty()) {
            error = e;
            return std::nullopt;
        }
        values.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

// The core's check of an energy (keV) or wavelength (Å); messages quote the value as given.
ValueCheck pointCheck(bool energy) {
    return [energy](double v, std::string_view text) {
        return pointRefusal(energy ? PointKind::Energy : PointKind::Wavelength, v, shownText(text));
    };
}

std::string sthlCheck(double v, std::string_view text) {
    return sthlRefusal(v, shownText(text));
}

// Appends `values` (energies in keV or wavelengths in Å) as wavelengths.
bool addPoints(CalcOptions& opt, const std::vector<double>& values, bool energy,
               std::string& error) {
    if (opt.wavelengths.size() + values.size() > kMaxPoints) {
        error = "more than " + std::to_string(kMaxPoints) + " energies and wavelengths in all";
        return false;
    }
    for (double x : values) {
        opt.wavelengths.push_back(energy ? xkev / x : x);
        opt.energies.push_back(energy ? x : xkev / x);
        opt.energyGiven.push_back(energy);
    }
    return true;
}

// A number from `min` to `max` (the crystal calculation's ranges), or nothing with `error`
// set.
std::optional<double> parseQuantity(const std::string& option, const std::string& text, double min,
                                    double max, const char* unit, std::string& error) {
    auto v = parseReal(text);
    if (!v || !(*v >= min && *v <= max)) {
        error = option + " must be from " + limitText(min) + " to " + limitText(max) + " " + unit +
                ": " + quotedText(text);
        return std::nullopt;
    }
    return v;
}

// What the loop over the arguments saw, beyond the options themselves.
struct Seen {
    std::vector<std::string> sources;      ///< the point options, in order
    std::optional<WavelengthRange> range;  ///< of the last --wavelength-range
    std::string format;                    ///< as given; empty: the default
    bool precision = false;
    std::string crystalOption;  ///< the first of --cell-volume, --z, --density, --thickness-mm
};

bool formatTakesSthl(ExportFormat f) {
    return f == ExportFormat::Tsv || f == ExportFormat::Csv || f == ExportFormat::Json;
}

// The checks of options that work only together or only apart; false with `error` set.
bool checkCombinations(CalcOptions& opt, const Seen& seen, std::string& error) {
    if (opt.formula) {
        if (!opt.atomicNumbers.empty()) {
            error = "give either ELEMENT arguments or --formula, not both";
            return false;
        }
        if (!seen.format.empty()) {
            auto f = crystalFormatFromName(seen.format);
            if (!f) {
                error = "unknown format " + quotedText(seen.format) +
                        " with --formula (summary, shelxl, cif, json or tsv)";
                return false;
            }
            opt.crystalFormat = *f;
        }
        if (!opt.sthl.empty() || seen.precision || opt.comment) {
            error = std::string(!opt.sthl.empty() ? "--sthl"
                                : seen.precision  ? "--precision"
                                                  : "--comment") +
                    " is for ELEMENT tables, not --formula";
            return false;
        }
        if (opt.wavelengths.size() != 1) {
            error = "--formula takes one wavelength or energy (--wavelength L or --energy E)";
            return false;
        }
        if (opt.cellVolume && opt.density) {
            error = "give either --cell-volume (with --z) or --density, not both";
            return false;
        }
        if (!opt.cellVolume && !opt.density) {
            error = "--formula needs --cell-volume with --z, or --density";
            return false;
        }
        if (opt.cellVolume && !opt.cellZ) {
            error = "--cell-volume needs --z, the formula units per cell";
            return false;
        }
        return true;
    }
    if (!seen.crystalOption.empty()) {
        error = seen.crystalOption + " needs --formula";
        return false;
    }
    if (!seen.format.empty()) {
        auto f = formatFromName(seen.format);
        if (!f) {
            error = "unknown format " + quotedText(seen.format) +
                    (crystalFormatFromName(seen.format) ? " without --formula" : "") +
                    " (tsv, csv, json, shelxl, cif, refmac, phenix or laue)";
            return false;
        }
        opt.format = *f;
    }
    const std::string name(formatName(opt.format));
    if (!opt.sthl.empty() && !formatTakesSthl(opt.format)) {
        error = "--sthl works with --format tsv, csv or json, not " + name;
        return false;
    }
    const bool table = opt.format == ExportFormat::Tsv || opt.format == ExportFormat::Csv;
    if (opt.comment && opt.format == ExportFormat::Csv) {
        error =
            "--comment works with --format tsv only: RFC 4180 has no comment lines, and a CSV "
            "reader would take it for a row";
        return false;
    }
    if ((seen.precision || opt.comment) && !table) {
        error = std::string(seen.precision ? "--precision works with --format tsv or csv; "
                                           : "--comment works with --format tsv; ") +
                name + (seen.precision ? " fixes its digits" : " names its data set itself");
        return false;
    }
    if (singleWavelengthFormat(opt.format) && opt.wavelengths.size() != 1) {
        error = "--format " + name + " holds one wavelength: give one --wavelength or --energy (" +
                std::to_string(opt.wavelengths.size()) + " given)";
        return false;
    }
    if (opt.format == ExportFormat::Laue) {
        if (seen.sources.size() != 1 ||
            (seen.sources[0] != "--grid" && seen.sources[0] != "--wavelength-range")) {
            error = "--format laue takes one range: --grid or --wavelength-range FROM:TO:STEP (A)";
            return false;
        }
        opt.laueRange = seen.sources[0] == "--grid"
                            ? WavelengthRange{kGridLMin, kGridLMax, kGridStep}
                            : *seen.range;
        try {
            laueWavelengths(*opt.laueRange, {});
        } catch (const ExportError& e) {
            error = std::string("--format laue: ") + e.what();
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<double> gridWavelengths() {
    std::vector<double> w(kGridPoints);
    for (int i = 0; i < kGridPoints; ++i) w[i] = gridWavelength(i);
    return w;
}

std::string calcUsage() {
    return "Usage: zarvel-calc [--data DIR] [--precision N] [--sthl S[,S...]]\n"
           "                   [--convention NAME] [--threads N] [--comment]\n"
           "                   [--format FORMAT] [--output FILE]\n"
           "                   (--wavelength L[,L...] | --energy E[,E...] | --grid |\n"
           "                    --energy-file FILE | --wavelength-file FILE |\n"
           "                    --energy-range FROM:TO:STEP | --wavelength-range FROM:TO:STEP)...\n"
           "                   ELEMENT...\n"
           "       zarvel-calc [--data DIR | --convention NAME] --formula FORMULA\n"
           "                   (--cell-volume V --z Z | --density D) [--thickness-mm T]\n"
           "                   (--wavelength L | --energy E) [--format FORMAT] [--output FILE]\n"
           "\n"
           "Computes f', f'' (electrons) and the photo-absorption cross section mu\n"
           "(barns/atom) by the Cromer-Liberman method, from ATOMDATA.ASC and XSECT.DAT;\n"
           "with --formula, the crystal's mu, density and F(000).\n"
           "\n"
           "  ELEMENT            symbol (Fe, fe) or atomic number (26), Li to Cf\n"
           "  --wavelength L     wavelengths in angstrom, comma-separated\n"
           "  --energy E         photon energies in keV, comma-separated\n"
           "  --grid             the 541 wavelengths 0.16 + i*(2.84/540) A of the window's curves\n"
           "  --energy-file F    energies in keV, one a line ('#' starts a comment; - reads\n"
           "                     standard input)\n"
           "  --wavelength-file F  wavelengths in angstrom, one a line, the same way\n"
           "  --energy-range FROM:TO:STEP\n"
           "                     energies FROM + i*STEP keV up to TO (TO included within\n"
           "                     rounding)\n"
           "  --wavelength-range FROM:TO:STEP\n"
           "                     wavelengths FROM + i*STEP A, the same way\n"
           "                     Sources may be repeated; rows follow their order. Energies\n"
           "                     from 0.001 to 10000 keV; at most 10000000 points in all.\n"
           "  --sthl S           adds sthl, f0 and f0_plus_fp at sin(theta)/lambda S (1/A, >= 0),\n"
           "                     from the neutral atom's form-factor fit (tsv, csv; json: an\n"
           "                     f0 array per row; no other format)\n"
           "  --data DIR         folder of the data files (default: the working directory,\n"
           "                     else the installed share/zarvel)\n"
           "  --convention NAME  an installed data set instead of --data: kissel-pratt (the\n"
           "                     default set) or cromer-liberman-1981 (the older energy term)\n"
           "  --comment          start a tsv table with a '# data set: ...' line\n"
           "                     (the other formats name their data set themselves)\n"
           "  --threads N        worker threads of tsv (default: one per core); the output is\n"
           "                     the same for every N\n"
           "  --precision N      significant digits of tsv and csv (default 6); the other\n"
           "                     formats fix their own\n"
           "  --format FORMAT    of the element table (default tsv):\n"
           "                     tsv     the table below, tab-separated\n"
           "                     csv     the same columns by RFC 4180 (CR LF line ends)\n"
           "                     json    an object naming the program, data set and units,\n"
           "                             and a row object per element and wavelength with\n"
           "                             mu_photo_barn and mu_total_barn (needs the scattering\n"
           "                             table's 0.1 to 800 keV), full precision\n"
           "                     shelxl  DISP $Fe f' f'' mu lines; mu the total cross section\n"
           "                             (photo-absorption + coherent + incoherent), barns/atom\n"
           "                     cif     a data block with the _atom_type dispersion loop\n"
           "                     refmac  ANOMALOUS FORMFACTOR lines\n"
           "                     phenix  a refinement.refine.anomalous_scatterers block\n"
           "                     laue    a SHELXL LAUE table per element over --grid or one\n"
           "                             --wavelength-range FROM:TO:STEP (A, 0.001 to 999.999,\n"
           "                             STEP >= 0.001): the wavelengths are put on the\n"
           "                             0.001 A grid that F7.3 prints, and points are added\n"
           "                             every max(0.001 A, STEP/10) within two steps of each\n"
           "                             absorption edge, the grid points either side of the\n"
           "                             edge among them\n"
           "                     shelxl, cif, refmac and phenix take one wavelength or energy.\n"
           "                     With --formula: summary (default), shelxl (SFAC, DISP,\n"
           "                     UNIT), cif (the report's items and the _atom_type loop),\n"
           "                     json or tsv.\n"
           "  --output FILE      write to FILE instead of standard output, as '>' would but\n"
           "                     whole or not at all: a new or regular FILE gets a temporary\n"
           "                     file in its folder renamed over it (a symbolic link: in its\n"
           "                     target's folder, the link kept); a device, FIFO or socket\n"
           "                     is written in place. On failure nothing is written;\n"
           "                     SIGINT and SIGTERM remove the temporary file, SIGKILL can\n"
           "                     leave it (.FILE.XXXXXX). The whole text is held in memory\n"
           "                     first (up to twice its size; about 50 bytes a tsv row, 250\n"
           "                     a json row): redirect standard output for tables larger\n"
           "                     than memory.\n"
           "  --formula FORMULA  the crystal's formula (C12H10FeN2O4, Ca3(PO4)2, CuSO4.5H2O;\n"
           "                     see docs/formula.md), in place of ELEMENT arguments\n"
           "  --cell-volume V    cell volume in A^3 (1 to 1e7), with --z Z formula units per\n"
           "                     cell (1 to 32767)\n"
           "  --density D        density in g/cm^3 (1e-6 to 30), in place of the cell (--z\n"
           "                     optional)\n"
           "  --thickness-mm T   crystal thickness for the transmission, mm (0 to 1000)\n"
           "  --help             this text\n"
           "\n"
           "Output (tsv): a header line, then one tab-separated row per element and wavelength:\n"
           "Z symbol wavelength_A energy_keV fp fpp mu_barn [sthl f0 f0_plus_fp]\n"
           "mu_barn is the photo-absorption cross section. The other formats name the data set\n"
           "in use (tsv with --comment).\n";
}

std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error, std::istream& input) {
    CalcOptions opt;
    Seen seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            opt.help = true;
            return opt;
        } else if (a == "--data") {
            if (!value(v)) return std::nullopt;
            opt.dataDir = v;
        } else if (a == "--precision") {
            if (!value(v)) return std::nullopt;
            auto p = parseShort(v);
            if (!p || *p < 1 || *p > 17) {
                error = "precision must be a whole number from 1 to 17: " + quotedText(v);
                return std::nullopt;
            }
            opt.precision = *p;
            seen.precision = true;
        } else if (a == "--threads") {
            if (!value(v)) return std::nullopt;
            auto t = parseShort(v);
            if (!t || *t < 1 || *t > 1024) {
                error = "threads must be a whole number from 1 to 1024: " + quotedText(v);
                return std::nullopt;
            }
            opt.threads = *t;
        } else if (a == "--comment") {
            opt.comment = true;
        } else if (a == "--convention") {
            if (!value(v)) return std::nullopt;
            bool known = false;
            for (const auto& c : kConventions) known |= v == c.name;
            if (!known) {
                error = "unknown convention " + quotedText(v) +
                        " (kissel-pratt or cromer-liberman-1981)";
                return std::nullopt;
            }
            opt.convention = v;
        } else if (a == "--energy-file" || a == "--wavelength-file") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy-file";
            const std::string what = energy ? "energy" : "wavelength";
            std::ifstream file;
            if (v != "-") {
                file.open(v);
                if (!file) {
                    error = "cannot read " + what + " file " + quotedText(v, kShownPathChars);
                    return std::nullopt;
                }
            }
            auto list = readNumberLines(v == "-" ? input : file, v, what, pointCheck(energy),
                                        kMaxPoints - opt.wavelengths.size(), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            seen.sources.push_back(a);
        } else if (a == "--energy-range" || a == "--wavelength-range") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy-range";
            const std::string what = energy ? "energy" : "wavelength";
            const auto parts = parseRangeText(v, what, error);
            if (!parts) return std::nullopt;
            auto list = rangeValues(*parts, v, what, pointCheck(energy),
                                    kMaxPoints - opt.wavelengths.size(), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            if (!energy) seen.range = WavelengthRange{parts->from, parts->to, parts->step};
            seen.sources.push_back(a);
        } else if (a == "--wavelength" || a == "--energy") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy";
            auto list = parseList(v, energy ? "energy" : "wavelength", pointCheck(energy), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            seen.sources.push_back(a);
        } else if (a == "--grid") {
            if (!addPoints(opt, gridWavelengths(), false, error)) return std::nullopt;
            seen.sources.push_back(a);
        } else if (a == "--format") {
            if (!value(v)) return std::nullopt;
            seen.format = v;
        } else if (a == "--output") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) {
                error = "--output needs a file name";
                return std::nullopt;
            }
            opt.output = v;
        } else if (a == "--formula") {
            if (!value(v)) return std::nullopt;
            try {
                opt.formula = parseFormula(v);
            } catch (const FormulaError& e) {
                error = "formula " + quotedText(v) + " at " + e.what();
                return std::nullopt;
            }
        } else if (a == "--cell-volume" || a == "--density" || a == "--thickness-mm") {
            if (!value(v)) return std::nullopt;
            auto q = a == "--cell-volume"
                         ? parseQuantity(a, v, kMinCellVolume, kMaxCellVolume, "A^3", error)
                     : a == "--density"
                         ? parseQuantity(a, v, kMinDensity, kMaxDensity, "g/cm^3", error)
                         : parseQuantity(a, v, kMinThicknessMm, kMaxThicknessMm, "mm", error);
            if (!q) return std::nullopt;
            (a == "--cell-volume" ? opt.cellVolume
             : a == "--density"   ? opt.density
                                  : opt.thicknessMm) = q;
            if (seen.crystalOption.empty()) seen.crystalOption = a;
        } else if (a == "--z") {
            if (!value(v)) return std::nullopt;
            auto n = parseShort(v);
            if (!n || *n < kMinCellZ || *n > kMaxCellZ) {
                error = "--z must be a whole number of formula units per cell from 1 to " +
                        std::to_string(kMaxCellZ) + ": " + quotedText(v);
                return std::nullopt;
            }
            opt.cellZ = *n;
            if (seen.crystalOption.empty()) seen.crystalOption = a;
        } else if (a == "--sthl") {
            if (!value(v)) return std::nullopt;
            auto list = parseList(v, "sthl", sthlCheck, error);
            if (!list) return std::nullopt;
            opt.sthl = *list;
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            error = "unknown option " + shownText(a);
            return std::nullopt;
        } else {
            const auto z = computableElement(a);
            if (z.index() == 1) {
                error = std::get<std::string>(z);
                return std::nullopt;
            }
            opt.atomicNumbers.push_back(std::get<int>(z));
        }
    }
    if (!opt.convention.empty() && !opt.dataDir.empty()) {
        error = "give either --data or --convention, not both";
        return std::nullopt;
    }
    if (seen.sources.empty()) {
        error = "give --wavelength, --energy or --grid (see --help)";
        return std::nullopt;
    }
    if (opt.atomicNumbers.empty() && !opt.formula) {
        error = "give at least one element (see --help)";
        return std::nullopt;
    }
    if (!checkCombinations(opt, seen, error)) return std::nullopt;
    return opt;
}

}  // namespace zarvel
