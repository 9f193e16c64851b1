// The element tables broadened as an edge is measured, and the text that says so.
#include "calc/calcbroaden.h"

#include <algorithm>

#include "broaden/broadened.h"

namespace zarvel {

void broadenCalcValues(const CalcOptions& opt, const TElement& el, std::span<const double> keV,
                       std::span<double> fp, std::span<double> fpp, std::span<double> mu) {
    if (!opt.broadening) return;
    BroadenedCurves curves(el, *opt.broadening);
    broadenValues(curves, keV, fp, fpp, mu, static_cast<unsigned>(std::max(0, opt.threads)));
}

std::string broadeningText(const CalcOptions& opt) {
    if (!opt.broadening) return {};
    return "; broadened: " + broadeningDescription(*opt.broadening);
}

DataSource calcDataSource(const CalcOptions& opt, DataSource source) {
    if (opt.broadening)
        source.description +=
            source.description.empty() ? broadeningText(opt).substr(2) : broadeningText(opt);
    return source;
}

}  // namespace zarvel
