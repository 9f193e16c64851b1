// Cromer–Mann form of the atomic form factor.
#include "dispersion/scatfac.h"

#include <algorithm>
#include <cmath>

#include "detmath/detmath.h"

namespace zarvel {

namespace {
// The atom data file's fixed fields take any number up to about 1.8e308, so a fit may hold
// coefficients no real fit has. The exponent is capped where exp is still finite and each
// of the five summands is limited to ±1e300, so f0 stays finite; real fits at any sin θ/λ
// of the plots come nowhere near either bound.
constexpr double kMaxExponent = 700;  // exp(700) ≈ 1.0e304
constexpr double kMaxTerm = 1e300;    // electrons
}  // namespace

double ScatFac(const TValence& ValObj, double SThL) {
    const Vec9& a = ValObj.Valence.ValCoff;
    double f = std::clamp(a[8], -kMaxTerm, kMaxTerm);
    for (int i = 0; i < 4; ++i) {
        const double t = -a[2 * i + 1] * SThL * SThL;
        if (t > -35)
            f +=
                std::clamp(a[2 * i] * detmath::exp(std::min(t, kMaxExponent)), -kMaxTerm, kMaxTerm);
    }
    return f;
}

}  // namespace zarvel
