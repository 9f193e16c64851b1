// The interpolation of an orbital's table and the node cross sections taken from it.
#include "element/orbitaltable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "element/nodes.h"
#include "element/units.h"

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

TEST(Aitken, EqualEnergiesFallBackToTheLineThroughTheDistinctPoints) {
    // Every point on ln σ = 2·ln E + 1, two of them at one energy: the line is exact.
    OrbRec o = table(4, [](double x) { return 2 * x + 1; });
    o.LEner[1] = o.LEner[0];
    o.LXSec[1] = o.LXSec[0];
    EXPECT_NEAR(Aitken(o, 0.5), 2.0, 1e-15);
    EXPECT_NEAR(Aitken(o, 2.5), 6.0, 1e-15);
    o = table(4, [](double x) { return 2 * x + 1; });
    o.LEner[2] = o.LEner[3];
    o.LXSec[2] = o.LXSec[3];
    EXPECT_NEAR(Aitken(o, 0.5), 2.0, 1e-15);
    // All at one energy: no line either, the mean of the window's three values.
    for (int i = 0; i < 4; ++i) o.LEner[i] = 1.0;
    o.LXSec = {1.0, 2.0, 3.0, 7.0};
    EXPECT_NEAR(Aitken(o, 1.0), 4.0, 1e-15);
}

// A case-0 orbital of binding energy 1 keV whose table kinks at node 4's energy 1/X keV
// (point 2): ln σ = 10 − 3·ln E below it and 10 − 3·ln E + 80·(ln E − t)² from it on, sampled
// at eleven points, among them node 3's energy (point 4) and node 0's (the last point).
OrbRec kinkedOrbital() {
    OrbRec o;
    o.IfBe = 0;
    o.BindEn = 1.0;
    o.BB = 1.0 / C1;
    o.Nval = 11;
    const double t = std::log(1 / XLG[4]);
    const double energies[11] = {1.0, 1.045,      1 / XLG[4], 1.1,        1 / XLG[3], 1.5,
                                 1.8, 1 / XLG[2], 3.0,        1 / XLG[1], 1 / XLG[0]};
    for (int i = 0; i < 11; ++i) {
        const double l = std::log(energies[i]);
        o.LEner[i] = l;
        o.LXSec[i] = 10 - 3 * l + (l >= t ? 80 * (l - t) * (l - t) : 0.0);
    }
    setNodeCrossSections(o);
    return o;
}

TEST(NodeCrossSections, MarkTheNodesPointsWhereTheWindowChanges) {
    const OrbRec o = kinkedOrbital();
    // Node 4 at point 2 and node 3 at point 4; node 2 at point 7 (≤ Nval − 3 = 8) too; node 1
    // at point 9 and node 0 at point 10 lie among the last three, where no window starts.
    const VecI11 nodeAt = {-1, -1, 4, -1, 3, -1, -1, 2, -1, -1, -1};
    EXPECT_EQ(o.NodeAtPoint, nodeAt);
    // A third of the gap to the nearer neighbour, at most 0.003.
    EXPECT_DOUBLE_EQ(o.NodeBlend[2], (o.LEner[2] - o.LEner[1]) / 3);
    EXPECT_DOUBLE_EQ(o.NodeBlend[7], 0.003);
    EXPECT_EQ(o.NodeBlend[3], 0.0);
}

TEST(NodeCrossSections, EachNodeTakesTheTableAtItsExactEnergy) {
    const OrbRec o = kinkedOrbital();
    for (int i = 0; i < 5; ++i) {
        NodeSigma own;
        const double l = std::log(o.BB / XLG[i] * C1);
        const double ln = Aitken(o, l, own);
        const double want = std::exp(own.node == i ? own.lnSigma : ln) / AU;
        EXPECT_NEAR(o.XSecIP[i], want, 1e-15 * want) << i;
    }
}

TEST(NodeSigma, BlendsTheWindowsEitherSideOfTheNodesPoint) {
    const OrbRec o = kinkedOrbital();
    const double t = o.LEner[2], h = o.NodeBlend[2];
    NodeSigma own;
    // Outside t ± h every node takes Aitken's value.
    for (double l : {t - 1.01 * h, t + 1.01 * h, o.LEner[5]}) {
        Aitken(o, l, own);
        EXPECT_EQ(own.node, -1) << l;
    }
    // At t both parabolas pass through the table's point; at the ends the blend is the side's.
    EXPECT_NEAR((Aitken(o, t, own), own.lnSigma), o.LXSec[2], 1e-12);
    EXPECT_EQ(own.node, 4);
    for (double l : {t - h * (1 - 1e-9), t + h * (1 - 1e-9)})
        EXPECT_NEAR((Aitken(o, l, own), own.lnSigma), Aitken(o, l), 1e-9) << l;
    // The slope at t is the mean of the two sides' slopes (Aitken's jumps there).
    const double d = 1e-7;
    auto ownAt = [&](double l) { return (Aitken(o, l, own), own.lnSigma); };
    const double left = (Aitken(o, t - d) - Aitken(o, t - 2 * d)) / d;
    const double right = (Aitken(o, t + 2 * d) - Aitken(o, t + d)) / d;
    EXPECT_GT(std::fabs(right - left), 0.1);
    EXPECT_NEAR((ownAt(t + d) - ownAt(t - d)) / (2 * d), 0.5 * (left + right), 1e-4);
}

TEST(NodeCrossSections, IrregularTablesAndFarPointsMarkNothing) {
    OrbRec o = kinkedOrbital();
    o.LEner[2] += 2e-4;  // node 4's point no longer within 1e-4 of its energy
    setNodeCrossSections(o);
    EXPECT_EQ(o.NodeAtPoint[2], -1);
    o = kinkedOrbital();
    o.LEner[6] = o.LEner[5];  // equal energies: Aitken's fallbacks, no blend
    setNodeCrossSections(o);
    for (short n : o.NodeAtPoint) EXPECT_EQ(n, -1);
}

}  // namespace
}  // namespace zarvel
