// Parsing the command line of zarvel-calc.
#include "calc/calcoptions.h"

#include <cmath>
#include <fstream>

#include "calc/pointlists.h"

#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"
#include "element/numbers.h"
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
            error = "not a number for " + what + ": '" + item + "'";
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

// The computation is meant for photon energies from 1 eV to 10 MeV.
constexpr double kMinKev = 1e-3, kMaxKev = 1e4;

std::string gText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A positive energy (keV) or wavelength (Å) in the range of the computation; messages quote
// the value as given.
ValueCheck pointCheck(bool energy) {
    return [energy](double v, std::string_view text) -> std::string {
        const std::string what = energy ? "energy" : "wavelength";
        if (!(v > 0)) return what + " must be positive: " + std::string(text);
        const double kev = energy ? v : xkev / v;
        if (kev < kMinKev || kev > kMaxKev) {
            if (energy)
                return "energy must be from " + gText(kMinKev) + " to " + gText(kMaxKev) +
                       " keV: " + std::string(text);
            return "wavelength must be from " + gText(xkev / kMaxKev) + " to " +
                   gText(xkev / kMinKev) + " A: " + std::string(text);
        }
        return {};
    };
}

std::string sthlCheck(double v, std::string_view text) {
    if (v < 0) return "sthl must not be negative: " + std::string(text);
    return {};
}

// Appends `values` (energies in keV or wavelengths in Å) as wavelengths.
bool addPoints(CalcOptions& opt, const std::vector<double>& values, bool energy,
               std::string& error) {
    if (opt.wavelengths.size() + values.size() > kMaxPoints) {
        error = "more than " + std::to_string(kMaxPoints) + " energies and wavelengths in all";
        return false;
    }
    for (double x : values) opt.wavelengths.push_back(energy ? xkev / x : x);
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
           "                   (--wavelength L[,L...] | --energy E[,E...] | --grid |\n"
           "                    --energy-file FILE | --wavelength-file FILE |\n"
           "                    --energy-range FROM:TO:STEP | --wavelength-range FROM:TO:STEP)...\n"
           "                   ELEMENT...\n"
           "\n"
           "Computes f', f'' (electrons) and the photo-absorption cross section mu\n"
           "(barns/atom) by the Cromer-Liberman method, from ATOMDATA.ASC and XSECT.DAT.\n"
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
           "                     from the neutral atom's form-factor fit\n"
           "  --data DIR         folder of the data files (default: the working directory,\n"
           "                     else the installed share/zarvel)\n"
           "  --convention NAME  an installed data set instead of --data: kissel-pratt (the\n"
           "                     default set) or cromer-liberman-1981 (the older energy term)\n"
           "  --comment          start the output with a '# data set: ...' line\n"
           "  --threads N        worker threads (default: one per core); the output is the\n"
           "                     same for every N\n"
           "  --precision N      significant digits (default 6)\n"
           "  --help             this text\n"
           "\n"
           "Output: a header line, then one tab-separated row per element and wavelength:\n"
           "Z symbol wavelength_A energy_keV fp fpp mu_barn [sthl f0 f0_plus_fp]\n";
}

std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error, std::istream& input) {
    CalcOptions opt;
    int sources = 0;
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
                error = "precision must be a whole number from 1 to 17: '" + v + "'";
                return std::nullopt;
            }
            opt.precision = *p;
        } else if (a == "--threads") {
            if (!value(v)) return std::nullopt;
            auto t = parseShort(v);
            if (!t || *t < 1 || *t > 1024) {
                error = "threads must be a whole number from 1 to 1024: '" + v + "'";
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
                error = "unknown convention '" + v + "' (kissel-pratt or cromer-liberman-1981)";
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
                    error = "cannot read " + what + " file '" + v + "'";
                    return std::nullopt;
                }
            }
            auto list = readNumberLines(v == "-" ? input : file, v, what, pointCheck(energy),
                                        kMaxPoints - opt.wavelengths.size(), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            ++sources;
        } else if (a == "--energy-range" || a == "--wavelength-range") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy-range";
            auto list = parseRange(v, energy ? "energy" : "wavelength", pointCheck(energy),
                                   kMaxPoints - opt.wavelengths.size(), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            ++sources;
        } else if (a == "--wavelength" || a == "--energy") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy";
            auto list = parseList(v, energy ? "energy" : "wavelength", pointCheck(energy), error);
            if (!list || !addPoints(opt, *list, energy, error)) return std::nullopt;
            ++sources;
        } else if (a == "--grid") {
            if (!addPoints(opt, gridWavelengths(), false, error)) return std::nullopt;
            ++sources;
        } else if (a == "--sthl") {
            if (!value(v)) return std::nullopt;
            auto list = parseList(v, "sthl", sthlCheck, error);
            if (!list) return std::nullopt;
            opt.sthl = *list;
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            int z = 0;
            if (auto n = parseShort(a))
                z = (*n >= 1 && *n <= kMaxAtomicNumber) ? *n : 0;
            else
                z = atomicNumberOf(a);
            if (z == 0) {
                error = "unknown element '" + a + "'";
                return std::nullopt;
            }
            if (z < 3) {
                error = "No calculation possible for H or He";
                return std::nullopt;
            }
            opt.atomicNumbers.push_back(z);
        }
    }
    if (!opt.convention.empty() && !opt.dataDir.empty()) {
        error = "give either --data or --convention, not both";
        return std::nullopt;
    }
    if (sources == 0) {
        error = "give --wavelength, --energy or --grid (see --help)";
        return std::nullopt;
    }
    if (opt.atomicNumbers.empty()) {
        error = "give at least one element (see --help)";
        return std::nullopt;
    }
    return opt;
}

}  // namespace zarvel
