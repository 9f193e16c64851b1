// Aitken interpolation and Gauss–Legendre quadrature of one orbital.
#include "dispersion/orbital.h"

#include <cmath>

#include "dispersion/constants.h"

namespace zarvel {

double Aitken(const OrbRec& orb, double LKev) {
    const int Nval = orb.Nval;
    if (Nval <= 0) return 0.0;
    if (Nval < 3) return orb.LXSec[0];
    // The last point at or below the argument; none: Nval - 1. The table ascends, so the
    // scan may stop at the first point above.
    int j = -1;
    for (int i = 0; i < Nval && LKev >= orb.LEner[i]; ++i) j = i;
    if (j < 0) j = Nval - 1;
    if (j > Nval - 3) j = Nval - 3;

    double T[6];
    for (int k = 0; k < 3; ++k) {
        T[k] = orb.LXSec[j + k];
        T[k + 3] = orb.LEner[j + k] - LKev;
    }
    const double x0 = orb.LEner[j], x1 = orb.LEner[j + 1], x2 = orb.LEner[j + 2];

    // Equal energies leave no parabola: use the line through the distinct points.
    auto line = [&](int a, int b) {
        return (T[a] * T[b + 3] - T[b] * T[a + 3]) / (orb.LEner[j + b] - orb.LEner[j + a]);
    };
    if (x0 == x1 && x1 == x2) return (T[0] + T[1] + T[2]) / 3.0;
    if (x0 == x1) return line(1, 2);
    if (x1 == x2) return line(0, 1);

    T[1] = (T[0] * T[4] - T[1] * T[3]) / (x1 - x0);
    T[2] = (T[0] * T[5] - T[2] * T[3]) / (x2 - x0);
    T[2] = (T[1] * T[5] - T[2] * T[4]) / (x2 - x1);
    return T[2];
}

namespace {

// Node-dependent factors of the integrands, fixed by the rule.
struct Nodes {
    double X2[5], sqrtX[5];
};
const Nodes kNodes = [] {
    Nodes n{};
    for (int i = 0; i < 5; ++i) {
        n.X2[i] = XLG[i] * XLG[i];
        n.sqrtX[i] = std::sqrt(XLG[i]);
    }
    return n;
}();

// The quadrature as written; `singular` is set when a node's denominator is exactly zero
// (that node's term is then meaningless and the caller takes the principal value).
double gaussSum(const OrbRec& orb, double CX, double RX, int ISig, bool& singular) {
    const double BB = orb.BB;
    const double B2 = BB * BB;
    const double R2 = RX * RX;
    const double* X2 = kNodes.X2;
    const double* XS = orb.XSecIP.data();
    double D = 0.0;
    switch (ISig) {
        case 0:
            for (int i = 0; i < 5; ++i) {
                const double den = R2 * X2[i] - B2;
                singular |= den == 0;
                D += ALG[i] * (BB * (XS[i] * B2 / X2[i] - CX * R2) / den);
            }
            break;
        case 1:
            for (int i = 0; i < 5; ++i) {
                const double den = kNodes.sqrtX[i] * (R2 * X2[i] - XLG[i] * B2);
                singular |= den == 0;
                D += ALG[i] * (0.5 * BB * B2 * XS[i] / den);
            }
            break;
        case 2:
            for (int i = 0; i < 5; ++i) {
                const double T = XLG[i] * X2[i] * R2 - B2 / XLG[i];
                singular |= T == 0;
                D += ALG[i] * (2 * BB * (XS[i] * B2 / (X2[i] * X2[i]) - CX * R2) / T);
            }
            break;
        case 3:
            for (int i = 0; i < 5; ++i) {
                const double den = X2[i] * (X2[i] * R2 - B2);
                singular |= den == 0;
                D += ALG[i] * (BB * B2 * (XS[i] - orb.SEdge * X2[i]) / den);
            }
            break;
        default:
            return 0.0;
    }
    return D;
}

// Relative step either side of a singular photon energy.
constexpr double kSingularStep = 1e-7;

}  // namespace

double DGauss(const OrbRec& orb, double CX, double RX, int ISig) {
    bool singular = false;
    const double D = gaussSum(orb, CX, RX, ISig, singular);
    if (!singular) return D;
    bool ignored = false;
    return 0.5 * (gaussSum(orb, CX, RX * (1 - kSingularStep), ISig, ignored) +
                  gaussSum(orb, CX, RX * (1 + kSingularStep), ISig, ignored));
}

}  // namespace zarvel
