// Test orbitals whose cross section follows a power law above the binding energy.
#pragma once

#include <algorithm>
#include <cmath>

#include "dispersion/constants.h"
#include "element/records.h"

namespace zarvel::test {

/// σ(E) = sB·(B/E)^p barns for E >= B keV.
struct PowerLaw {
    double B;
    double sB;
    double p;
    double operator()(double e) const { return sB * std::pow(B / e, p); }
};

/// An orbital of case `ifBe` whose table and node values are filled from `law`, placed as
/// the reader would store them: nodes at B/X, B/√X or B/X², the edge point for case 0.
inline OrbRec powerLawOrbital(int ifBe, const PowerLaw& law) {
    OrbRec o;
    o.IfBe = static_cast<short>(ifBe);
    o.BindEn = law.B;
    o.BB = law.B / C1;
    const double firstPairs[3][5] = {
        {1.1, 1.6, 2.5, 4.0, 30.0}, {1.0, 1.2, 3.0, 6.0, 30.0}, {1.0, 1.3, 2.5, 8.0, 60.0}};
    double energies[11];
    for (int k = 0; k < 5; ++k) {
        energies[k] = law.B * firstPairs[ifBe][k];
        const double x = XLG[k];
        const double node = ifBe == 0 ? 1 / x : ifBe == 1 ? 1 / std::sqrt(x) : 1 / (x * x);
        energies[5 + k] = law.B * node;
        o.XSecIP[k] = law(energies[5 + k]) / AU;
    }
    energies[10] = law.B;
    o.Nval = ifBe == 0 ? 11 : 10;
    o.SEdge = ifBe == 0 ? law.sB / AU : 0.0;
    // Sorted table, as the reader leaves it.
    double sorted[11];
    std::copy(energies, energies + o.Nval, sorted);
    std::sort(sorted, sorted + o.Nval);
    for (int i = 0; i < o.Nval; ++i) {
        o.LEner[i] = std::log(sorted[i]);
        o.LXSec[i] = std::log(law(sorted[i]));
    }
    return o;
}

}  // namespace zarvel::test
