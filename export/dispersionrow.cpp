// One element's computed values at one wavelength, from the core and the attenuation module.
#include "export/dispersionrow.h"

#include <cmath>

#include "attenuation/scattering.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "export/exporterror.h"
#include "export/textformat.h"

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

double totalCrossSection(int z, const std::string& symbol, double kev, double photo) {
    try {
        return attenuation(z, kev, photo).total();
    } catch (const AttenuationError& e) {
        throw AttenuationError("no scattering cross sections of " + symbol + " at " +
                               shortestNumber(kev) + " keV for the total mu (" + e.what() + ")");
    }
}

std::string wavelengthText(const DispersionRow& r) {
    return r.given == Given::Wavelength ? shortestNumber(r.wavelength)
                                        : generalNumber(r.wavelength, 6);
}

std::string energyText(const DispersionRow& r) {
    return r.given == Given::Energy ? shortestNumber(r.energy) : generalNumber(r.energy, 6);
}

std::string wavelengthNote(const DispersionRow& r) {
    return wavelengthText(r) + " A" +
           (r.given == Given::Energy ? " (" + energyText(r) + " keV)" : "");
}

namespace {

DispersionRow rowAt(TElement& el, double wavelength, double kev, Given given,
                    std::span<const double> sthl, bool total) {
    DispersionRow row;
    row.z = el.Element.ElZ;
    row.symbol = el.symbol();
    if (!(wavelength > 0) || !std::isfinite(wavelength) || !(kev > 0) || !std::isfinite(kev))
        throw ExportError("the wavelength must be a positive number of Å");
    PValence neutral = nullptr;
    if (!sthl.empty()) {
        neutral = TElement::FindValSym(el.Valences, "  ");
        if (!neutral) throw ExportError(row.symbol + " has no neutral-atom form factor");
    }
    row.wavelength = wavelength;
    row.energy = kev;
    row.given = given;
    {
        KeptResults kept(el);
        FPCalc(el, row.energy);
        row.fp = el.FP;
        row.fpp = el.FPP;
        row.muPhoto = el.Mu;
    }
    if (total) row.muTotal = totalCrossSection(row.z, row.symbol, row.energy, row.muPhoto);
    for (double s : sthl) row.formFactors.push_back({s, ScatFac(*neutral, s)});
    return row;
}

}  // namespace

DispersionRow dispersionRow(TElement& el, double wavelength, std::span<const double> sthl,
                            bool total) {
    return rowAt(el, wavelength, xkev / wavelength, Given::Wavelength, sthl, total);
}

DispersionRow dispersionRowAtEnergy(TElement& el, double kev, std::span<const double> sthl,
                                    bool total) {
    return rowAt(el, xkev / kev, kev, Given::Energy, sthl, total);
}

std::vector<DispersionRow> dispersionRows(std::span<TElement* const> elements,
                                          std::span<const double> wavelengths,
                                          std::span<const double> sthl, bool total) {
    std::vector<DispersionRow> rows;
    rows.reserve(elements.size() * wavelengths.size());
    for (TElement* el : elements)
        for (double lambda : wavelengths) rows.push_back(dispersionRow(*el, lambda, sthl, total));
    return rows;
}

}  // namespace zarvel
