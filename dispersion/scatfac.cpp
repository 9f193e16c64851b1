// Cromer–Mann form of the atomic form factor.
#include "dispersion/scatfac.h"

#include <cmath>

namespace zarvel {

double ScatFac(const TValence& ValObj, double SThL) {
    const Vec9& a = ValObj.Valence.ValCoff;
    double f = a[8];
    for (int i = 0; i < 4; ++i) {
        const double t = -a[2 * i + 1] * SThL * SThL;
        if (t > -35) f += a[2 * i] * std::exp(t);
    }
    return f;
}

}  // namespace zarvel
