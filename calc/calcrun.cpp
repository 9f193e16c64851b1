// zarvel-calc: the same core and data files as the window, as a tab-separated table.
#include "calc/calcrun.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/symbols.h"

namespace zarvel {

namespace {

std::string num(double v, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    return buf;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

int runCalc(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const DataFiles files = opt.dataDir.empty() ? DataFiles{} : DataFiles::inFolder(opt.dataDir);
    std::vector<std::unique_ptr<TElement>> elements;
    try {
        for (int z : opt.atomicNumbers) {
            ElementLookup found = lookupElement(z, files);
            if (!found) {
                err << "zarvel-calc: " << found.file.string() << " has no "
                    << (found.missing == MissingData::XSect ? "block" : "record") << " for "
                    << elementSymbol(z) << " (Z = " << z << ")\n";
                return 1;
            }
            auto el = std::move(found.element);
            if (!opt.sthl.empty() && !TElement::FindValSym(el->Valences, "  ")) {
                err << "zarvel-calc: " << elementSymbol(z) << " has no neutral-atom form factor in "
                    << files.atomData.string() << "\n";
                return 1;
            }
            elements.push_back(std::move(el));
        }
    } catch (const DataFileError& e) {
        err << "zarvel-calc: " << e.runtimeMessage() << " " << e.what() << "\n";
        return 1;
    }

    const int p = opt.precision;
    out << "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn";
    if (!opt.sthl.empty()) out << "\tsthl\tf0\tf0_plus_fp";
    out << "\n";
    for (const auto& el : elements) {
        const std::string sym = trimmed(el->Element.ElSym.view());
        const PValence neutral = TElement::FindValSym(el->Valences, "  ");
        for (double lambda : opt.wavelengths) {
            const double kev = xkev / lambda;
            FPCalc(*el, kev);
            std::string row = std::to_string(el->Element.ElZ) + "\t" + sym + "\t" + num(lambda, p) +
                              "\t" + num(kev, p) + "\t" + num(el->FP, p) + "\t" + num(el->FPP, p) +
                              "\t" + num(el->Mu, p);
            if (opt.sthl.empty()) {
                out << row << "\n";
                continue;
            }
            for (double s : opt.sthl) {
                const double f0 = ScatFac(*neutral, s);
                out << row << "\t" << num(s, p) << "\t" << num(f0, p) << "\t" << num(f0 + el->FP, p)
                    << "\n";
            }
        }
    }
    return 0;
}

int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::filesystem::path& installedData) {
    std::string error;
    auto opt = parseCalcOptions(args, error);
    if (!opt) {
        err << "zarvel-calc: " << error << "\n";
        return 2;
    }
    if (opt->help) {
        out << calcUsage();
        return 0;
    }
    namespace fs = std::filesystem;
    const DataFiles here;
    if (opt->dataDir.empty() && !installedData.empty() && !fs::exists(here.atomData) &&
        !fs::exists(here.xsect)) {
        const DataFiles installed = DataFiles::inFolder(installedData);
        if (fs::exists(installed.atomData) && fs::exists(installed.xsect))
            opt->dataDir = installedData;
    }
    return runCalc(*opt, out, err);
}

}  // namespace zarvel
