// One element's computed values at one wavelength, from the core and the attenuation module.
#include "export/dispersionrow.h"

#include <cmath>

#include "attenuation/scattering.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "export/exporterror.h"

namespace zarvel {

namespace {

// Puts an element's FP, FPP and Mu back when it goes out of scope.
class KeptResults {
  public:
    explicit KeptResults(TElement& el) : m_el(el), m_fp(el.FP), m_fpp(el.FPP), m_mu(el.Mu) {}
    ~KeptResults() {
        m_el.FP = m_fp;
        m_el.FPP = m_fpp;
        m_el.Mu = m_mu;
    }
    KeptResults(const KeptResults&) = delete;
    KeptResults& operator=(const KeptResults&) = delete;

  private:
    TElement& m_el;
    double m_fp, m_fpp, m_mu;
};

}  // namespace

DispersionRow dispersionRow(TElement& el, double wavelength, std::span<const double> sthl) {
    DispersionRow row;
    row.z = el.Element.ElZ;
    row.symbol = el.symbol();
    if (!(wavelength > 0) || !std::isfinite(wavelength))
        throw ExportError("the wavelength must be a positive number of Å");
    PValence neutral = nullptr;
    if (!sthl.empty()) {
        neutral = TElement::FindValSym(el.Valences, "  ");
        if (!neutral) throw ExportError(row.symbol + " has no neutral-atom form factor");
    }
    row.wavelength = wavelength;
    row.energy = xkev / wavelength;
    {
        KeptResults kept(el);
        FPCalc(el, row.energy);
        row.fp = el.FP;
        row.fpp = el.FPP;
        row.muPhoto = el.Mu;
    }
    row.muTotal = attenuation(row.z, row.energy, row.muPhoto).total();
    for (double s : sthl) row.formFactors.push_back({s, ScatFac(*neutral, s)});
    return row;
}

std::vector<DispersionRow> dispersionRows(std::span<TElement* const> elements,
                                          std::span<const double> wavelengths,
                                          std::span<const double> sthl) {
    std::vector<DispersionRow> rows;
    rows.reserve(elements.size() * wavelengths.size());
    for (TElement* el : elements)
        for (double lambda : wavelengths) rows.push_back(dispersionRow(*el, lambda, sthl));
    return rows;
}

}  // namespace zarvel
