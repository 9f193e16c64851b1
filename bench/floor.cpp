// The floor's arithmetic, in blocks of 64 energies, once for plain x86-64 and once for AVX2.
#include "floor.h"

#include <algorithm>
#include <cmath>

#include "detmath/detmath.h"
#include "detmath/kernels.h"
#include "dispersion/constants.h"
#include "dispersion/fpterms.h"

namespace zarvel::bench {

namespace {

using namespace fpterms;
using detmath::expKernel;
using detmath::logKernel;

constexpr std::size_t kBlock = 64;

// The window of Aitken's interpolation at ln(E / keV) = L: as the batch path finds it.
int windowOf(const OrbRec& orb, double L) {
    const int last = orb.Nval - 3;
    int j = 0;
    for (int k = 1; k <= last; ++k) j += orb.LEner[k] <= L ? 1 : 0;
    return L < orb.LEner[0] ? last : j;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZARVEL_FLOOR_AVX2 1
#endif

inline void block(const TElement& el, const double* kev, double* fp, double* fpp, double* mu,
                  std::size_t n) {
    double lnKev[kBlock], rx[kBlock];
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e) {
        lnKev[e] = logKernel(kev[e]);
        rx[e] = kev[e] / C1;
        fp[e] = fpp[e] = mu[e] = 0;
    }
    const Nodes& nd = kNodes;
    for (const auto& orbital : el.Orbitals) {
        const OrbRec& orb = orbital->Orbital;
        const int j = orb.Nval >= 3 ? windowOf(orb, lnKev[0]) : 0;
        const double x0 = orb.LEner[j], x1 = orb.LEner[j + 1], x2 = orb.LEner[j + 2];
        const double y0 = orb.LXSec[j], y1 = orb.LXSec[j + 1], y2 = orb.LXSec[j + 2];
        const double BB = orb.BB, B2 = BB * BB, bind = orb.BindEn;
        const double* XS = orb.XSecIP.data();
        double cx[kBlock], lnArg[kBlock];
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) {
            const double L = lnKev[e];
            const double t3 = x0 - L, t4 = x1 - L, t5 = x2 - L;
            const double t1 = (y0 * t4 - y1 * t3) / (x1 - x0);
            double t2 = (y0 * t5 - y2 * t3) / (x2 - x0);
            t2 = (t1 * t5 - t2 * t4) / (x2 - x1);
            const double capped = kMaxLnXSec < t2 ? kMaxLnXSec : t2;
            const double sigma = kev[e] >= bind ? expKernel(capped) : 0.0;
            mu[e] += sigma;
            cx[e] = sigma * kPerAU;
            const double RX = rx[e];
            const double d = RX - BB, guard = BB * kEdgeGuard;
            const double gap = d < guard ? guard : d;
            lnArg[e] = logKernel((RX + BB) / gap);
        }
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) {
            const double CX = cx[e];
            const double RX = rx[e], R2 = RX * RX;
            double D = 0, nearest = 1e300;
#pragma GCC unroll 5
            for (int i = 0; i < 5; ++i) {
                const double den = R2 * nd.X2[i] - B2;
                nearest = std::min(nearest, std::fabs(den));
                D += ALG[i] * (XS[i] * B2 * nd.invX2[i] - CX * R2) / den;
            }
            const double corr = -0.5 * CX * RX * lnArg[e];
            // the pole test's outcome joins the sum, so that its work is not dropped
            const double FPI = nearest <= kPoleBand * B2 ? 0.0 : BB * D;
            fp[e] += (FPI + corr) * kFpFactor;
            fpp[e] += CX * RX * kFppFactor;
        }
    }
    const double eterm = el.Element.ElEterm;
    for (std::size_t e = 0; e < n; ++e) fp[e] -= eterm;
}

// As the batch path: the block once for plain x86-64 and once for AVX2.
[[gnu::flatten]] void blockBaseline(const TElement& el, const double* kev, double* fp, double* fpp,
                                    double* mu, std::size_t n) {
    block(el, kev, fp, fpp, mu, n);
}

#if ZARVEL_FLOOR_AVX2
[[gnu::flatten, gnu::target("avx2")]] void blockAvx2(const TElement& el, const double* kev,
                                                     double* fp, double* fpp, double* mu,
                                                     std::size_t n) {
    block(el, kev, fp, fpp, mu, n);
}
#endif

}  // namespace

void floorBatch(const TElement& el, const double* kev, double* fp, double* fpp, double* mu,
                std::size_t n) {
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t m = std::min(kBlock, n - start);
#if ZARVEL_FLOOR_AVX2
        if (detmath::activeIsa() == detmath::Isa::avx2) {
            blockAvx2(el, kev + start, fp + start, fpp + start, mu + start, m);
            continue;
        }
#endif
        blockBaseline(el, kev + start, fp + start, fpp + start, mu + start, m);
    }
}

}  // namespace zarvel::bench
