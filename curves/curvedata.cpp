// Element copies, FPCalc at one energy and the batch path over many.
#include "curves/curvedata.h"

#include "dispersion/fpbatch.h"
#include "dispersion/fpcalc.h"

namespace zarvel {

// Copies elements and evaluates them, either at one energy through FPCalc, which writes into the
// element, or at many through the batch routine, which leaves it unchanged.
std::unique_ptr<TElement> copyForComputation(const TElement& el) {
    auto copy = std::make_unique<TElement>(el.Element);
    for (const auto& o : el.Orbitals) copy->AddOrbital(o->Orbital);
    for (const auto& v : el.Valences) copy->AddValence(v->Valence);
    return copy;
}

CurvePoint computePoint(TElement& el, double keV) {
    FPCalc(el, keV);
    return {keV, el.FP, el.FPP, el.Mu};
}

std::vector<CurvePoint> computeCurve(const TElement& el, std::span<const double> energiesKeV) {
    const std::size_t n = energiesKeV.size();
    // Sized before the call, one slot per energy, so that index i means the same energy in all the
    // arrays.
    std::vector<double> fp(n), fpp(n), mu(n);
    fpCalcBatch(el, energiesKeV, fp, fpp, mu);
    std::vector<CurvePoint> pts(n);
    for (std::size_t i = 0; i < n; ++i) pts[i] = {energiesKeV[i], fp[i], fpp[i], mu[i]};
    return pts;
}

}  // namespace zarvel
