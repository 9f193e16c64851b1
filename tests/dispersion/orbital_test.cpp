// Aitken interpolation and the Gauss–Legendre quadrature of one orbital.
#include "dispersion/orbital.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dispersion/constants.h"

namespace zarvel {
namespace {

// An orbital whose table is ln σ = f(ln E) at ln E = 0, 1, ..., n-1.
template <class F>
OrbRec table(int n, F f) {
    OrbRec o;
    o.Nval = static_cast<short>(n);
    for (int i = 0; i < n; ++i) {
        o.LEner[i] = i;
        o.LXSec[i] = f(double(i));
    }
    return o;
}

// The parabola through three points, in Lagrange form.
double lagrange(double x0, double y0, double x1, double y1, double x2, double y2, double x) {
    return y0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2)) +
           y1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) +
           y2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
}

TEST(Aitken, ReturnsTablePointsAndInterpolatesTheParabola) {
    auto cubic = [](double x) { return x * x * x - 2 * x; };
    OrbRec o = table(10, cubic);
    for (int k = 0; k <= 9; ++k) EXPECT_NEAR(Aitken(o, k), cubic(k), 1e-12) << k;
    // Between points 3 and 4 the window is 3, 4, 5.
    EXPECT_NEAR(Aitken(o, 3.5), lagrange(3, cubic(3), 4, cubic(4), 5, cubic(5), 3.5), 1e-12);
    // At and above point Nval-3 = 7 the last three points serve, also beyond the table.
    EXPECT_NEAR(Aitken(o, 7.5), lagrange(7, cubic(7), 8, cubic(8), 9, cubic(9), 7.5), 1e-12);
    EXPECT_NEAR(Aitken(o, 12), lagrange(7, cubic(7), 8, cubic(8), 9, cubic(9), 12), 1e-9);
    // Below the first point, too, it extrapolates the parabola of the LAST three points.
    EXPECT_NEAR(Aitken(o, -1), lagrange(7, cubic(7), 8, cubic(8), 9, cubic(9), -1), 1e-9);
}

TEST(Aitken, HandValues) {
    // ln σ = (ln E)² through (0,0), (1,1), (2,4): 2.25 at 1.5, exactly a parabola.
    OrbRec o = table(3, [](double x) { return x * x; });
    EXPECT_NEAR(Aitken(o, 1.5), 2.25, 1e-15);
    EXPECT_NEAR(Aitken(o, -1), 1.0, 1e-15);
    OrbRec flat = table(11, [](double) { return 4.2; });
    for (double x : {-3.0, 0.3, 5.5, 20.0}) EXPECT_NEAR(Aitken(flat, x), 4.2, 1e-12);
}

TEST(Aitken, EqualEnergiesGiveNoNaN) {
    OrbRec o = table(4, [](double x) { return 2 * x; });
    o.LEner[1] = o.LEner[0];  // points 0 and 1 at one energy
    EXPECT_TRUE(std::isfinite(Aitken(o, 0.5)));
    o.LEner[2] = o.LEner[3];
    EXPECT_TRUE(std::isfinite(Aitken(o, 2.5)));
    for (int i = 0; i < 4; ++i) o.LEner[i] = 1.0;
    EXPECT_TRUE(std::isfinite(Aitken(o, 1.0)));
}

OrbRec nodes(double bb, Vec5 xs, double sedge = 0) {
    OrbRec o;
    o.BB = bb;
    o.XSecIP = xs;
    o.SEdge = sedge;
    return o;
}

TEST(DGauss, IntegrandsAsWritten) {
    const OrbRec o = nodes(40.0, {1e-4, 3e-4, 7e-4, 2e-3, 4e-3}, 5e-3);
    const double RX = 25.0, B2 = 1600.0, R2 = 625.0;
    double sum0 = 0, sum3 = 0, sum3NoEdge = 0;
    for (int i = 0; i < 5; ++i) {
        const double X = XLG[i], X2 = X * X, XS = o.XSecIP[i];
        sum0 += ALG[i] * 40.0 * XS * B2 / (X2 * (R2 * X2 - B2));
        sum3 += ALG[i] * 40.0 * B2 * (XS - o.SEdge * X2) / (X2 * (X2 * R2 - B2));
        sum3NoEdge += ALG[i] * 40.0 * B2 * XS / (X2 * (X2 * R2 - B2));
    }
    EXPECT_NEAR(DGauss(o, 0, RX, 0), sum0, 1e-12 * std::fabs(sum0));
    EXPECT_NEAR(DGauss(o, 0, RX, 3), sum3, 1e-12 * std::fabs(sum3));
    OrbRec noEdge = o;
    noEdge.SEdge = 0;
    EXPECT_NEAR(DGauss(noEdge, 0, RX, 3), sum3NoEdge, 1e-12 * std::fabs(sum3NoEdge));
    // Case 1 takes nothing out: CX does not enter.
    EXPECT_EQ(DGauss(o, 0, 60.0, 1), DGauss(o, 0.7, 60.0, 1));
    EXPECT_EQ(DGauss(o, 0.1, RX, 9), 0.0);
}

TEST(DGauss, ModelCrossSectionBelowTheEdgeIntegratesToZero) {
    // σ = SEdge·X² at every node is the model that ISig 3 takes out entirely.
    Vec5 xs;
    for (int i = 0; i < 5; ++i) xs[i] = 2e-3 * XLG[i] * XLG[i];
    EXPECT_NEAR(DGauss(nodes(40.0, xs, 2e-3), 0, 30.0, 3), 0.0, 1e-15);
}

TEST(DGauss, WeightsAddUpToOne) {
    double s = 0;
    for (double a : ALG) s += a;
    EXPECT_NEAR(s, 1.0, 1e-12);
}

TEST(DGauss, VanishingNodeDenominatorGivesTheMeanOfBothSides) {
    // RX = BB / XLG[2] = 2·BB makes R2·X2 − B2 exactly 0 at the middle node (ISig 0).
    const OrbRec o = nodes(40.0, {1e-4, 3e-4, 7e-4, 2e-3, 4e-3});
    const double RX = 80.0, CX = 5e-4;
    const double d = DGauss(o, CX, RX, 0);
    ASSERT_TRUE(std::isfinite(d));
    const double below = DGauss(o, CX, RX * (1 - 1e-7), 0);
    const double above = DGauss(o, CX, RX * (1 + 1e-7), 0);
    EXPECT_NEAR(d, 0.5 * (below + above), 1e-6 * std::fabs(below));
    // The same at RX = BB/√X (ISig 1) and RX = BB/X² (ISig 2) for that node.
    EXPECT_TRUE(std::isfinite(DGauss(o, CX, 40.0 / std::sqrt(0.5), 1)));
    EXPECT_TRUE(std::isfinite(DGauss(o, CX, 160.0, 2)));
}

}  // namespace
}  // namespace zarvel
