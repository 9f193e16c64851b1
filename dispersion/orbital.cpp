// Gauss–Legendre quadrature of one orbital.
#include "dispersion/orbital.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dispersion/constants.h"
#include "dispersion/fpterms.h"
#include "element/portablemath.h"

namespace zarvel {

namespace {

// The quadrature; `onAPole` tells whether a node lies within fpterms::kPoleBand of its pole
// (that node's term is then mostly rounding and the caller takes the principal value).
double gaussSum(const OrbRec& orb, double CX, double RX, int ISig, int own, double ownCX,
                bool& onAPole) {
    const double BB = orb.BB;
    const double B2 = BB * BB;
    const double R2 = RX * RX;
    double nearest = std::numeric_limits<double>::infinity();  // least weighted bracket
    const fpterms::Nodes& n = fpterms::kNodes;
    const double* XS = orb.XSecIP.data();
    double D = 0.0, sum;
    switch (ISig) {
        case 0:  // BB·(XS·B2/X2 − CX·R2) / (R2·X2 − B2)
            for (int i = 0; i < 5; ++i) {
                const double den = R2 * n.X2[i] - B2;
                nearest = std::min(nearest, std::fabs(den));
                D += ALG[i] * (XS[i] * B2 * n.invX2[i] - CX * R2) / den;
            }
            if (own >= 0) D += fpterms::ownNodeTerm(0, own, CX, ownCX, R2, B2);
            sum = BB * D;
            break;
        case 1:  // ½·BB·B2·XS / (√X·(R2·X2 − X·B2))
            for (int i = 0; i < 5; ++i) {
                const double bracket = R2 * n.X2[i] - n.X[i] * B2;
                nearest = std::min(nearest, fpterms::poleDistance(bracket, n.invX[i]));
                D += ALG[i] * XS[i] / (n.sqrtX[i] * bracket);
            }
            sum = 0.5 * BB * B2 * D;
            break;
        case 2:  // 2·BB·(XS·B2/X⁴ − CX·R2) / (X³·R2 − B2/X)
            for (int i = 0; i < 5; ++i) {
                const double T = n.X3[i] * R2 - B2 * n.invX[i];
                nearest = std::min(nearest, fpterms::poleDistance(T, n.X[i]));
                D += ALG[i] * (XS[i] * B2 * n.invX4[i] - CX * R2) / T;
            }
            if (own >= 0) D += fpterms::ownNodeTerm(2, own, CX, ownCX, R2, B2);
            sum = 2 * BB * D;
            break;
        case 3:  // BB·B2·(XS − SEdge·X2) / (X2·(X2·R2 − B2))
            for (int i = 0; i < 5; ++i) {
                const double bracket = n.X2[i] * R2 - B2;
                nearest = std::min(nearest, std::fabs(bracket));
                D += ALG[i] * (XS[i] - orb.SEdge * n.X2[i]) / (n.X2[i] * bracket);
            }
            sum = BB * B2 * D;
            break;
        default:
            return 0.0;
    }
    onAPole = nearest <= fpterms::kPoleBand * B2;
    return sum;
}

// Relative steps either side of a node's pole. Where σ is taken out (cases 0 and 2) each
// side interpolates σ, and the table's point near a node energy is rounded to a relative
// 1e-8..1e-7 off it: the smaller step keeps both sides on one parabola, unless the point is
// the node energy itself. Rounding in the node's term grows there as 1e-16/step, for a
// plain pole (cases 1 and 3) as 1e-16/step², which keeps the wider step. Both put the sides
// outside the band of fpterms::kPoleBand.
constexpr double kPoleOutStep = 1e-9;
constexpr double kSingularStep = 1e-7;

// CX as FPCalc computes it at the photon energy RX (atomic units), and the node that takes
// its own: the interpolated cross section in atomic units of area, 0 below the binding
// energy.
struct PoleSigma {
    double cx = 0;
    int own = -1;
    double ownCX = 0;
};

PoleSigma poleCrossSection(const OrbRec& orb, double RX) {
    const double KEv = RX * C1;
    PoleSigma s;
    if (!(KEv >= orb.BindEn)) return s;
    NodeSigma own;
    s.cx = sigmaAU(Aitken(orb, portableLog(KEv), own));
    s.own = own.node;
    if (own.node >= 0) s.ownCX = sigmaAU(own.lnSigma);
    return s;
}

// The photon energy (atomic units) at which node i's bracket vanishes.
double poleEnergy(const OrbRec& orb, int ISig, int i) {
    const fpterms::Nodes& n = fpterms::kNodes;
    if (ISig == 1) return orb.BB / n.sqrtX[i];
    if (ISig == 2) return orb.BB * n.invX2[i];
    return orb.BB / n.X[i];
}

// The pole nearest to the photon energy RX (atomic units): the one whose band holds RX, as
// the node energies lie far apart.
double nearestPole(const OrbRec& orb, double RX, int ISig) {
    double pole = poleEnergy(orb, ISig, 0);
    for (int i = 1; i < 5; ++i) {
        const double p = poleEnergy(orb, ISig, i);
        if (std::fabs(p - RX) < std::fabs(pole - RX)) pole = p;
    }
    return pole;
}

// The principal value where a node lies within its band of the pole: the mean of the
// sums either side of the pole itself, so that an energy a little off the node energy gets
// the same limit (centred on the energy instead, a pole's odd part would survive the mean).
// Where σ is taken out the node's numerator vanishes with its denominator only if σ follows
// the energy, so each side takes the cross section of its own energy; with σ(E) held on
// both, the mean is off by a finite amount (0.55 e for Fe at twice its K edge). The other
// nodes' terms change by 1e-9 relative. Kept out of line: the common path then stays as
// short as it was.
[[gnu::cold, gnu::noinline]] double principalValue(const OrbRec& orb, double CX, double RX,
                                                   int ISig, int own, double ownCX) {
    bool ignored = false;
    const double pole = nearestPole(orb, RX, ISig);
    if (ISig == 0 || ISig == 2) {
        const double lo = pole * (1 - kPoleOutStep), hi = pole * (1 + kPoleOutStep);
        const PoleSigma a = poleCrossSection(orb, lo), b = poleCrossSection(orb, hi);
        return 0.5 * (gaussSum(orb, a.cx, lo, ISig, a.own, a.ownCX, ignored) +
                      gaussSum(orb, b.cx, hi, ISig, b.own, b.ownCX, ignored));
    }
    return 0.5 * (gaussSum(orb, CX, pole * (1 - kSingularStep), ISig, own, ownCX, ignored) +
                  gaussSum(orb, CX, pole * (1 + kSingularStep), ISig, own, ownCX, ignored));
}

}  // namespace

double DGauss(const OrbRec& orb, double CX, double RX, int ISig, int ownNode, double ownCX) {
    bool onAPole = false;
    const double D = gaussSum(orb, CX, RX, ISig, ownNode, ownCX, onAPole);
    if (!onAPole) [[likely]]
        return D;
    return principalValue(orb, CX, RX, ISig, ownNode, ownCX);
}

}  // namespace zarvel
