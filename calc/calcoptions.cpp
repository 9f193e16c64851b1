// Parsing the command line of zarvel-calc.
#include "calc/calcoptions.h"

#include <cmath>

#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"
#include "element/numbers.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

// A comma-separated list of finite reals, or nothing with `error` set.
std::optional<std::vector<double>> parseList(const std::string& text, const std::string& what,
                                             std::string& error) {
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
        values.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

bool requirePositive(const std::vector<double>& values, const std::string& what,
                     std::string& error) {
    for (double v : values) {
        if (!(v > 0)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", v);
            error = what + " must be positive: " + buf;
            return false;
        }
    }
    return true;
}

// The computation is meant for photon energies from 1 eV to 10 MeV.
constexpr double kMinKev = 1e-3, kMaxKev = 1e4;

bool requireInRange(const std::vector<double>& values, bool energy, std::string& error) {
    for (double v : values) {
        const double kev = energy ? v : xkev / v;
        if (kev < kMinKev || kev > kMaxKev) {
            char buf[96];
            if (energy)
                std::snprintf(buf, sizeof buf, "energy must be from %g to %g keV: %g", kMinKev,
                              kMaxKev, v);
            else
                std::snprintf(buf, sizeof buf, "wavelength must be from %g to %g A: %g",
                              xkev / kMaxKev, xkev / kMinKev, v);
            error = buf;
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
           "                   (--wavelength L[,L...] | --energy E[,E...] | --grid) ELEMENT...\n"
           "\n"
           "Computes f', f'' (electrons) and the photo-absorption cross section mu\n"
           "(barns/atom) by the Cromer-Liberman method, from ATOMDATA.ASC and XSECT.DAT.\n"
           "\n"
           "  ELEMENT            symbol (Fe, fe) or atomic number (26), Li to Cf\n"
           "  --wavelength L     wavelengths in angstrom, comma-separated\n"
           "  --energy E         photon energies in keV, comma-separated\n"
           "  --grid             the 541 wavelengths 0.16 + i*(2.84/540) A of the window's curves\n"
           "  --sthl S           adds sthl, f0 and f0_plus_fp at sin(theta)/lambda S (1/A),\n"
           "                     from the neutral atom's form-factor fit\n"
           "  --data DIR         folder of the data files (default: the working directory,\n"
           "                     else the installed share/zarvel)\n"
           "  --precision N      significant digits (default 6)\n"
           "  --help             this text\n"
           "\n"
           "Output: a header line, then one tab-separated row per element and wavelength:\n"
           "Z symbol wavelength_A energy_keV fp fpp mu_barn [sthl f0 f0_plus_fp]\n";
}

std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error) {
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
        } else if (a == "--wavelength" || a == "--energy") {
            if (!value(v)) return std::nullopt;
            const bool energy = a == "--energy";
            auto list = parseList(v, energy ? "energy" : "wavelength", error);
            if (!list || !requirePositive(*list, energy ? "energy" : "wavelength", error) ||
                !requireInRange(*list, energy, error))
                return std::nullopt;
            for (double x : *list) opt.wavelengths.push_back(energy ? xkev / x : x);
            ++sources;
        } else if (a == "--grid") {
            auto g = gridWavelengths();
            opt.wavelengths.insert(opt.wavelengths.end(), g.begin(), g.end());
            ++sources;
        } else if (a == "--sthl") {
            if (!value(v)) return std::nullopt;
            auto list = parseList(v, "sthl", error);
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
