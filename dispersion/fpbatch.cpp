// The dispersion corrections of one element at many energies, in blocks of energies.
#include "dispersion/fpbatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "dispersion/constants.h"
#include "dispersion/fpterms.h"
#include "dispersion/orbital.h"
#include "dispersion/scalarmath.h"

// Vector variants of exp and log (glibc's libmvec). glibc declares them only under
// -ffast-math, which would also reorder the sums; declaring them here lets the compiler call
// them from the vectorised loops while every other operation keeps its IEEE meaning.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(ZARVEL_LIBMVEC)
extern "C" {
__attribute__((simd("notinbranch"))) double exp(double) noexcept;
__attribute__((simd("notinbranch"))) double log(double) noexcept;
}
#endif

namespace zarvel {

namespace {

using namespace fpterms;

// Where a node's bracket is within this fraction of its scale (energies within 5e-4 of the
// node energy), the vector mode takes the node's sum again with FPCalc's exp: the term there
// carries the vector functions' error of σ(E) magnified by up to 1e3.
constexpr double kVectorPoleBand = 1e-3;

// Energies per block: the two dozen per-energy work arrays of one block (12 KB) stay in the
// first-level cache, and fewer energies of a block straddle an edge (those take the scalar
// path); 256 was 5-10 % slower.
constexpr std::size_t kBlock = 64;

// exp and log of n values: the core's portable functions (FPCalc's bits) or glibc's vector
// ones.
template <BatchMath M>
void exponentials(const double* x, double* y, std::size_t n) {
    if constexpr (M == BatchMath::exact) {
        scalarExp(x, y, n);
    } else {
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) y[e] = std::exp(x[e]);
    }
}

template <BatchMath M>
void logarithms(const double* x, double* y, std::size_t n) {
    if constexpr (M == BatchMath::exact) {
        scalarLog(x, y, n);
    } else {
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) y[e] = std::log(x[e]);
    }
}

// Per-energy values of one block.
struct Block {
    std::size_t n = 0;
    double kev[kBlock], lnKev[kBlock], rx[kBlock];
    double lnLowest, lnHighest;  // of lnKev[0, n)
    double fp[kBlock], fpp[kBlock], mu[kBlock];
    // Per orbital: ln σ, the quadrature and the closed-form term, and the energies
    // where a quadrature node lies within its band of the pole (fpterms::kPoleBand).
    double lnSigma[kBlock], fpi[kBlock], corr[kBlock], cx[kBlock];
    double arg[kBlock], lg[kBlock], pre[kBlock];  // arguments and values of exp and log
    double x0[kBlock], x1[kBlock], x2[kBlock], y0[kBlock], y1[kBlock], y2[kBlock];
    double singular[kBlock];      // 1 where a node is on its pole, else 0
    std::int64_t window[kBlock];  // first table point of each energy's interpolation window
    // The node that takes its own cross section (NodeSigma; -1: none), its ln σ and σ.
    double ownNode[kBlock], lnOwn[kBlock], cxOwn[kBlock];
};

// True unless the table's energies strictly ascend; Aitken's search and its fallbacks for
// equal energies then need the scalar path.
bool irregular(const OrbRec& orb) {
    if (orb.Nval < 3 || orb.Nval > static_cast<int>(orb.LEner.size())) return true;
    for (int k = 0; k + 1 < orb.Nval; ++k)
        if (!(orb.LEner[k] < orb.LEner[k + 1])) return true;
    return false;
}

// Aitken's parabola through (x0, y0), (x1, y1), (x2, y2) at L, in its order of operations.
inline double parabola(double x0, double x1, double x2, double y0, double y1, double y2, double L) {
    const double t3 = x0 - L, t4 = x1 - L, t5 = x2 - L;
    const double t1 = (y0 * t4 - y1 * t3) / (x1 - x0);
    double t2 = (y0 * t5 - y2 * t3) / (x2 - x0);
    t2 = (t1 * t5 - t2 * t4) / (x2 - x1);
    return t2;
}

// The node that takes its own cross section at every energy of the block (NodeSigma), from
// each energy's window `windowOf(e)` and ln σ: energy by energy, as Aitken does it.
template <class Window>
void ownNodes(const OrbRec& orb, Block& b, Window windowOf) {
    for (std::size_t e = 0; e < b.n; ++e) {
        const NodeSigma own =
            nodeSigmaAt(orb, static_cast<int>(windowOf(e)), b.lnKev[e], b.lnSigma[e]);
        b.ownNode[e] = own.node;
        b.lnOwn[e] = own.lnSigma;
    }
}

// ln σ at every energy of the block, and the node that takes its own (NodeSigma), as Aitken
// computes them. On an ascending table Aitken's window starts at the number of points
// 1..Nval-3 at or below the argument (its downward scan stops there), or at Nval - 3 below
// the first point; counted here without branches.
void interpolate(const OrbRec& orb, Block& b) {
    const std::size_t n = b.n;
    if (irregular(orb)) [[unlikely]] {
        for (std::size_t e = 0; e < n; ++e) {
            NodeSigma own;
            b.lnSigma[e] = Aitken(orb, b.lnKev[e], own);
            b.ownNode[e] = own.node;
            b.lnOwn[e] = own.lnSigma;
        }
        return;
    }
    const int last = orb.Nval - 3;
    const double* LE = orb.LEner.data();
    const double* LX = orb.LXSec.data();
    // The window is a non-decreasing function of the argument: when the lowest and highest
    // energies of the block share one, every energy between them has it too (the usual
    // case), and its points are loop constants.
    auto windowOf = [&](double L) {
        int j = 0;
        for (int k = 1; k <= last; ++k) j += LE[k] <= L ? 1 : 0;
        return j;
    };
    const double first = LE[0];
    const int lowest = windowOf(b.lnLowest);
    if (first <= b.lnLowest && lowest == windowOf(b.lnHighest)) {
        const int j = lowest;
        const double x0 = LE[j], x1 = LE[j + 1], x2 = LE[j + 2];
        const double y0 = LX[j], y1 = LX[j + 1], y2 = LX[j + 2];
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e)
            b.lnSigma[e] = parabola(x0, x1, x2, y0, y1, y2, b.lnKev[e]);
        // Only a block that reaches into a node's blend about point j or j+1 has any.
        const bool nodeNear =
            (j >= 1 && orb.NodeAtPoint[j] >= 0 && b.lnLowest < LE[j] + orb.NodeBlend[j]) ||
            (j + 1 <= last && orb.NodeAtPoint[j + 1] >= 0 &&
             b.lnHighest >= LE[j + 1] - orb.NodeBlend[j + 1]);
        if (nodeNear)
            ownNodes(orb, b, [j](std::size_t) { return j; });
        else
            for (std::size_t e = 0; e < n; ++e) b.ownNode[e] = -1;
        return;
    }
    // Else counted a table point at a time: each pass is one vector compare over the block.
    std::int64_t* win = b.window;
    for (std::size_t e = 0; e < n; ++e) win[e] = 0;
    for (int k = 1; k <= last; ++k) {
        const double point = LE[k];
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) win[e] += point <= b.lnKev[e] ? 1 : 0;
    }
    for (std::size_t e = 0; e < n; ++e) {
        const double L = b.lnKev[e];
        const std::int64_t j = L < first ? last : win[e];
        b.x0[e] = LE[j];
        b.x1[e] = LE[j + 1];
        b.x2[e] = LE[j + 2];
        b.y0[e] = LX[j];
        b.y1[e] = LX[j + 1];
        b.y2[e] = LX[j + 2];
    }
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e)
        b.lnSigma[e] = parabola(b.x0[e], b.x1[e], b.x2[e], b.y0[e], b.y1[e], b.y2[e], b.lnKev[e]);
    // Only a block that reaches into some node's blend has any.
    bool nodeNear = false;
    for (int k = 1; k <= last; ++k)
        nodeNear |= orb.NodeAtPoint[k] >= 0 && b.lnLowest < LE[k] + orb.NodeBlend[k] &&
                    b.lnHighest >= LE[k] - orb.NodeBlend[k];
    if (nodeNear)
        ownNodes(orb, b, [&](std::size_t e) { return b.lnKev[e] < first ? last : win[e]; });
    else
        for (std::size_t e = 0; e < n; ++e) b.ownNode[e] = -1;
}

// One orbital's quadrature (integration case `ISig`) and closed-form term at the energies
// [0, n) of the block; `below` selects the case-0 form under the edge (case 3 with the model
// edge term). The expressions are DGauss's and FPCalc's, in the same order.
template <BatchMath M, int ISig, bool below>
void shares(const OrbRec& orb, Block& b) {
    const Nodes& nd = kNodes;
    const double BB = orb.BB, B2 = BB * BB, SEdge = orb.SEdge;
    const double band = kPoleBand * B2;  // DGauss's test of a node on its pole
    // Vector exp: near a pole the node's term magnifies the last-place error of σ(E) (a few
    // units) by B2/|bracket|; within this band the term is taken again with FPCalc's σ.
    const double nearBand = kVectorPoleBand * B2;
    const double* XS = orb.XSecIP.data();
    const std::size_t n = b.n;
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e) {
        const double RX = b.rx[e], R2 = RX * RX;
        const double CX = below ? 0.0 : b.cx[e];
        double nearest = std::numeric_limits<double>::infinity();
        double D = 0.0;
#pragma GCC unroll 5
        for (int i = 0; i < 5; ++i) {
            if constexpr (ISig == 0) {
                const double den = R2 * nd.X2[i] - B2;
                nearest = std::min(nearest, std::fabs(den));
                D += ALG[i] * (XS[i] * B2 * nd.invX2[i] - CX * R2) / den;
            } else if constexpr (ISig == 1) {
                const double bracket = R2 * nd.X2[i] - nd.X[i] * B2;
                nearest = std::min(nearest, poleDistance(bracket, nd.invX[i]));
                D += ALG[i] * XS[i] / (nd.sqrtX[i] * bracket);
            } else if constexpr (ISig == 2) {
                const double T = nd.X3[i] * R2 - B2 * nd.invX[i];
                nearest = std::min(nearest, poleDistance(T, nd.X[i]));
                D += ALG[i] * (XS[i] * B2 * nd.invX4[i] - CX * R2) / T;
            } else {
                const double bracket = nd.X2[i] * R2 - B2;
                nearest = std::min(nearest, std::fabs(bracket));
                D += ALG[i] * (XS[i] - SEdge * nd.X2[i]) / (nd.X2[i] * bracket);
            }
        }
        // The closed-form term is pre·ln(arg) (/RX below the edge), FPCalc's product in
        // FPCalc's order; the logarithms follow in a pass of their own.
        if constexpr (below) {
            const double d = BB - RX, guard = BB * kEdgeGuard;
            const double gap = d < guard ? guard : d;
            b.arg[e] = gap / (BB + RX);
            b.pre[e] = 0.5 * SEdge * BB * BB;
        } else {
            const double d = RX - BB, guard = BB * kEdgeGuard;
            const double gap = d < guard ? guard : d;
            b.arg[e] = (RX + BB) / gap;
            b.pre[e] = -0.5 * CX * RX;
        }
        b.fpi[e] = D;  // the sum; its factor follows
        b.singular[e] = nearest <= (M == BatchMath::exact ? band : nearBand) ? 1.0 : 0.0;
    }
    if constexpr (!below && (ISig == 0 || ISig == 2)) {
        // The node that takes its own cross section, energy by energy (rare), as DGauss adds it.
        for (std::size_t e = 0; e < n; ++e)
            if (b.ownNode[e] >= 0) [[unlikely]]
                b.fpi[e] += ownNodeTerm(ISig, static_cast<int>(b.ownNode[e]), b.cx[e], b.cxOwn[e],
                                        b.rx[e] * b.rx[e], B2);
    }
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e) {
        const double D = b.fpi[e];
        if constexpr (ISig == 0)
            b.fpi[e] = BB * D;
        else if constexpr (ISig == 1)
            b.fpi[e] = 0.5 * BB * B2 * D;
        else if constexpr (ISig == 2)
            b.fpi[e] = 2 * BB * D;
        else
            b.fpi[e] = BB * B2 * D;
    }
    if (!below) {
        // Above the edge the closed-form term needs σ > 0: without any, no logarithms.
        std::size_t absorbing = 0;
#pragma omp simd reduction(+ : absorbing)
        for (std::size_t e = 0; e < n; ++e) absorbing += b.cx[e] != 0 ? 1 : 0;
        if (absorbing == 0) {
            for (std::size_t e = 0; e < n; ++e) b.corr[e] = 0;
            return;
        }
    }
    logarithms<M>(b.arg, b.lg, n);
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e) {
        if constexpr (below)
            b.corr[e] = b.pre[e] * b.lg[e] / b.rx[e];
        else
            b.corr[e] = b.cx[e] != 0 ? b.pre[e] * b.lg[e] : 0.0;
    }
}

template <BatchMath M, bool below>
void sharesOfCase(const OrbRec& orb, Block& b) {
    if constexpr (below)
        shares<M, 3, true>(orb, b);
    else if (orb.IfBe == 0)
        shares<M, 0, false>(orb, b);
    else if (orb.IfBe == 1)
        shares<M, 1, false>(orb, b);
    else if (orb.IfBe == 2)
        shares<M, 2, false>(orb, b);
    else
        for (std::size_t e = 0; e < b.n; ++e) {
            b.fpi[e] = 0;  // DGauss gives 0 for an unknown case
            const double d = b.rx[e] - orb.BB, guard = orb.BB * kEdgeGuard;
            const double gap = d < guard ? guard : d;
            b.corr[e] =
                b.cx[e] != 0 ? -0.5 * b.cx[e] * b.rx[e] * scalarLog((b.rx[e] + orb.BB) / gap) : 0.0;
            b.singular[e] = 0;
        }
}

// The node that takes its own cross section at energy e, for DGauss.
inline int ownOf(const Block& b, std::size_t e) {
    return static_cast<int>(b.ownNode[e]);
}

template <BatchMath M>
inline void addOrbital(const OrbRec& orb, Block& b) {
    const std::size_t n = b.n;
    const double bind = orb.BindEn;
    std::size_t nAbsorbing = 0;  // the edge energy itself absorbs
    for (std::size_t e = 0; e < n; ++e) nAbsorbing += b.kev[e] >= bind;
    if (nAbsorbing == 0) {
        // Below the edge at every energy: σ = 0, nothing to interpolate.
        for (std::size_t e = 0; e < n; ++e) {
            b.cx[e] = 0;
            b.ownNode[e] = -1;
            b.cxOwn[e] = 0;
        }
    } else {
        interpolate(orb, b);
        std::size_t owners = 0;  // energies where a node takes its own cross section
#pragma omp simd reduction(+ : owners)
        for (std::size_t e = 0; e < n; ++e) {
            const bool absorbs = b.kev[e] >= bind;
            const double l = b.lnSigma[e];
            const double capped = kMaxLnXSec < l ? kMaxLnXSec : l;
            b.arg[e] = absorbs ? capped : 0.0;
            b.ownNode[e] = absorbs ? b.ownNode[e] : -1.0;
            owners += b.ownNode[e] >= 0 ? 1 : 0;
        }
        exponentials<M>(b.arg, b.lg, n);
#pragma omp simd
        for (std::size_t e = 0; e < n; ++e) {
            const double sigma = b.kev[e] >= bind ? b.lg[e] : 0.0;
            b.mu[e] += sigma;
            b.cx[e] = sigma * kPerAU;
        }
        // Always FPCalc's exp for the node's own cross section: near its pole the node's term
        // magnifies an error of it as 1/(distance to the pole), and it cancels against XSecIP.
        for (std::size_t e = 0; owners != 0 && e < n; ++e)
            b.cxOwn[e] = b.ownNode[e] >= 0 ? sigmaAU(b.lnOwn[e]) : 0.0;
    }
    // Case 0 takes its form below the edge at KEv < BindEn (the edge energy lies above, as
    // for μ); a block is usually on one side.
    std::size_t nBelow = 0;
    if (orb.IfBe == 0)
        for (std::size_t e = 0; e < n; ++e) nBelow += b.kev[e] < bind;
    if (nBelow == 0) {
        sharesOfCase<M, false>(orb, b);
    } else if (nBelow == n) {
        shares<M, 3, true>(orb, b);
        for (std::size_t e = 0; e < n; ++e) b.cx[e] = 0;
    } else {
        // Mixed: each energy on its own, as FPCalc does it (scalar log, and FPCalc's σ(E) for
        // the quadrature, where a node near its pole would magnify the vector exp's error).
        for (std::size_t e = 0; e < n; ++e) {
            const double RX = b.rx[e], BB = orb.BB;
            if (b.kev[e] < bind) {
                b.cx[e] = 0;
                b.fpi[e] = DGauss(orb, 0, RX, 3);
                const double d = BB - RX, guard = BB * kEdgeGuard;
                const double gap = d < guard ? guard : d;
                b.corr[e] = 0.5 * orb.SEdge * BB * BB * scalarLog(gap / (BB + RX)) / RX;
            } else {
                const double cx = b.kev[e] >= bind ? sigmaAU(b.lnSigma[e]) : 0.0;
                b.fpi[e] = DGauss(orb, cx, RX, orb.IfBe, ownOf(b, e), b.cxOwn[e]);
                const double d = RX - BB, guard = BB * kEdgeGuard;
                const double gap = d < guard ? guard : d;
                b.corr[e] = b.cx[e] != 0 ? -0.5 * b.cx[e] * RX * scalarLog((RX + BB) / gap) : 0.0;
            }
            b.singular[e] = 0;
        }
    }
    // A node on or near its pole (DGauss's test; in the vector mode the wider band of
    // kVectorPoleBand): DGauss, with FPCalc's σ(E), energy by energy (rare). The flags are 0
    // or 1, so their sum is exact in any order.
    double poles = 0;
#pragma omp simd reduction(+ : poles)
    for (std::size_t e = 0; e < n; ++e) poles += b.singular[e];
    for (std::size_t e = 0; poles != 0 && e < n; ++e)
        if (b.singular[e] != 0) [[unlikely]] {
            const bool under = orb.IfBe == 0 && b.kev[e] < bind;
            const double cx = b.kev[e] >= bind ? sigmaAU(b.lnSigma[e]) : 0.0;
            b.fpi[e] = under ? DGauss(orb, 0, b.rx[e], 3)
                             : DGauss(orb, cx, b.rx[e], orb.IfBe, ownOf(b, e), b.cxOwn[e]);
        }
#pragma omp simd
    for (std::size_t e = 0; e < n; ++e) {
        b.fp[e] += (b.fpi[e] + b.corr[e]) * kFpFactor;
        b.fpp[e] += b.cx[e] * b.rx[e] * kFppFactor;
    }
}

// One orbital's shares at every energy of the block, everything inlined, for plain x86-64
// and again for AVX2 (chosen when the program starts); with floating-point contraction off
// both give the same bits.
#if defined(ZARVEL_LIBMVEC)
#define ZARVEL_BATCH_CLONES [[gnu::flatten, gnu::target_clones("avx2", "default")]]
#else
#define ZARVEL_BATCH_CLONES [[gnu::flatten]]
#endif
ZARVEL_BATCH_CLONES void addOrbitalExact(const OrbRec& orb, Block& b) {
    addOrbital<BatchMath::exact>(orb, b);
}
ZARVEL_BATCH_CLONES void addOrbitalVector(const OrbRec& orb, Block& b) {
    addOrbital<BatchMath::vector>(orb, b);
}

}  // namespace

void fpCalcBatch(const TElement& el, std::span<const double> kev, std::span<double> fp,
                 std::span<double> fpp, std::span<double> muBarn, BatchMath math) {
    if (fp.size() != kev.size() || fpp.size() != kev.size() || muBarn.size() != kev.size())
        throw std::invalid_argument("fpCalcBatch: the result spans must match the energies");
    Block b;
    for (std::size_t start = 0; start < kev.size(); start += kBlock) {
        b.n = std::min(kBlock, kev.size() - start);
        for (std::size_t e = 0; e < b.n; ++e) {
            const double k = kev[start + e];
            b.kev[e] = k;
            b.rx[e] = k / C1;
            b.fp[e] = b.fpp[e] = b.mu[e] = 0;
        }
        scalarLog(b.kev, b.lnKev, b.n);  // the window search must see FPCalc's values
        b.lnLowest = b.lnHighest = b.lnKev[0];
        for (std::size_t e = 1; e < b.n; ++e) {
            b.lnLowest = std::min(b.lnLowest, b.lnKev[e]);
            b.lnHighest = std::max(b.lnHighest, b.lnKev[e]);
        }
        for (const auto& orbital : el.Orbitals) {
            if (math == BatchMath::exact)
                addOrbitalExact(orbital->Orbital, b);
            else
                addOrbitalVector(orbital->Orbital, b);
        }
        for (std::size_t e = 0; e < b.n; ++e) {
            fp[start + e] = b.fp[e] - el.Element.ElEterm;
            fpp[start + e] = b.fpp[e];
            muBarn[start + e] = b.mu[e];
        }
    }
}

}  // namespace zarvel
