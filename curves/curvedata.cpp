// Element copies and FPCalc over a list of energies.
#include "curves/curvedata.h"

#include "dispersion/fpcalc.h"

namespace zarvel {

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

std::vector<CurvePoint> computeCurve(TElement& el, std::span<const double> energiesKeV) {
    std::vector<CurvePoint> pts;
    pts.reserve(energiesKeV.size());
    for (double e : energiesKeV) pts.push_back(computePoint(el, e));
    return pts;
}

}  // namespace zarvel
