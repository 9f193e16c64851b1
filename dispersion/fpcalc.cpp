// The dispersion corrections of one element at one energy.
#include "dispersion/fpcalc.h"

#include <algorithm>
#include <cmath>

#include "dispersion/constants.h"
#include "dispersion/fpterms.h"
#include "dispersion/orbital.h"
#include "element/portablemath.h"

namespace zarvel {

using namespace fpterms;

void FPCalc(TElement& el, double KEv) {
    const double LKev = portableLog(KEv);
    const double RX = KEv / C1;
    // Sums in locals: the compiler cannot keep the element's fields in registers while it
    // reads the orbitals.
    double FP = 0, FPP = 0, Mu = 0;

    // The orbitals go in chunks, each in two passes: first the interpolated cross sections
    // of the absorbing ones (independent of each other, so the processor overlaps them),
    // then every orbital's share, in list order.
    constexpr std::size_t kChunk = 32;
    auto next = el.Orbitals.begin();
    const auto end = el.Orbitals.end();
    while (next != end) {
        const OrbRec* orb[kChunk];
        std::size_t n = 0;
        for (; n < kChunk && next != end; ++n, ++next) orb[n] = &(*next)->Orbital;
        double sigma[kChunk];   // cross section in barns, 0 below the binding energy
        NodeSigma own[kChunk];  // the node, if any, that takes its own cross section
        for (std::size_t k = 0; k < n; ++k) {
            sigma[k] = KEv >= orb[k]->BindEn  // the edge energy itself absorbs
                           ? portableExp(std::min(Aitken(*orb[k], LKev, own[k]), kMaxLnXSec))
                           : 0.0;
        }
        for (std::size_t k = 0; k < n; ++k) {
            const OrbRec& AnOrb = *orb[k];
            Mu += sigma[k];
            double CX = sigma[k] * kPerAU;
            double Corr = 0;
            double FPI;
            const double BB = AnOrb.BB;
            // The edge energy itself lies above the edge, for f' and f'' as for μ.
            if (AnOrb.IfBe == 0 && KEv < AnOrb.BindEn) {
                // Below the edge: quadrature less the model σ = SEdge·(BB/E')², plus its
                // edge term.
                CX = 0;
                FPI = DGauss(AnOrb, 0, RX, 3);
                const double gap = std::max(BB - RX, BB * kEdgeGuard);
                Corr = 0.5 * AnOrb.SEdge * BB * BB * portableLog(gap / (BB + RX)) / RX;
            } else {
                const int node = own[k].node;
                FPI = DGauss(AnOrb, CX, RX, AnOrb.IfBe, node,
                             node >= 0 ? sigmaAU(own[k].lnSigma) : 0.0);
                if (CX != 0) {
                    // The pole term of σ(E) taken out of the quadrature, added back in
                    // closed form.
                    const double gap = std::max(RX - BB, BB * kEdgeGuard);
                    Corr = -0.5 * CX * RX * portableLog((RX + BB) / gap);
                }
            }
            FP += (FPI + Corr) * kFpFactor;
            FPP += CX * RX * kFppFactor;
        }
    }
    el.FP = FP - el.Element.ElEterm;
    el.FPP = FPP;
    el.Mu = Mu;
}

}  // namespace zarvel
