// Aitken interpolation of an orbital's table and the node cross sections taken from it.
#include "element/orbitaltable.h"

#include <algorithm>
#include <cmath>

#include "element/nodes.h"
#include "element/portablemath.h"
#include "element/units.h"

namespace zarvel {

namespace {

// The window of Aitken's scheme at LKev (Nval >= 3). The table ascends, so the scan runs
// down from Nval - 3 and usually stops at once.
int window(const OrbRec& orb, double LKev) {
    int j = orb.Nval - 3;
    while (j > 0 && LKev < orb.LEner[j]) --j;
    if (j == 0 && LKev < orb.LEner[0]) j = orb.Nval - 3;
    return j;
}

// The parabola through points j, j+1, j+2 at LKev, in Aitken's scheme.
double parabola(const OrbRec& orb, int j, double LKev) {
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

// A table point this close (in ln E) to a node's energy is the node's point: the data sets
// print energies to 7 digits (at most 5e-7 off), other files may print fewer.
constexpr double kNodePointMatch = 1e-4;
// Largest half-width of a node's blend, in ln E: 0.3 % either side of the point.
constexpr double kNodeBlendWidth = 0.003;

bool ascending(const OrbRec& orb) {
    if (orb.Nval < 3 || orb.Nval > static_cast<int>(orb.LEner.size())) return false;
    for (int k = 0; k + 1 < orb.Nval; ++k)
        if (!(orb.LEner[k] < orb.LEner[k + 1])) return false;
    return true;
}

}  // namespace

double Aitken(const OrbRec& orb, double LKev) {
    const int Nval = orb.Nval;
    if (Nval < 3) [[unlikely]]
        return Nval <= 0 ? 0.0 : orb.LXSec[0];
    return parabola(orb, window(orb, LKev), LKev);
}

NodeSigma nodeSigmaAt(const OrbRec& orb, int j, double LKev, double value) {
    NodeSigma own;
    // Right of a node's point t_j, or left of one at t_j+1 (the half-widths keep the two
    // apart).
    if (j >= 1 && orb.NodeAtPoint[j] >= 0) {
        const double t = orb.LEner[j], h = orb.NodeBlend[j];
        if (t <= LKev && LKev < t + h) [[unlikely]] {
            own.node = orb.NodeAtPoint[j];
            own.lnSigma = nodeBlend(parabola(orb, j - 1, LKev), value, LKev, t, h);
            return own;
        }
    }
    if (j + 1 <= orb.Nval - 3 && orb.NodeAtPoint[j + 1] >= 0) {
        const double t = orb.LEner[j + 1], h = orb.NodeBlend[j + 1];
        if (t - h <= LKev && LKev < t) [[unlikely]] {
            own.node = orb.NodeAtPoint[j + 1];
            own.lnSigma = nodeBlend(value, parabola(orb, j + 1, LKev), LKev, t, h);
        }
    }
    return own;
}

double Aitken(const OrbRec& orb, double LKev, NodeSigma& own) {
    own = NodeSigma{};
    const int Nval = orb.Nval;
    if (Nval < 3) [[unlikely]]
        return Nval <= 0 ? 0.0 : orb.LXSec[0];
    const int j = window(orb, LKev);
    const double value = parabola(orb, j, LKev);
    own = nodeSigmaAt(orb, j, LKev, value);
    return value;
}

double sigmaAU(double lnSigma) {
    return portableExp(std::min(lnSigma, kMaxLnXSec)) * kPerAU;
}

void setNodeCrossSections(OrbRec& orb) {
    orb.NodeAtPoint.fill(-1);
    orb.NodeBlend.fill(0.0);
    const bool regular = ascending(orb);
    double lnNode[5];
    for (int i = 0; i < 5; ++i) {
        const double x = XLG[i];
        const double rx = orb.IfBe == 1   ? orb.BB / std::sqrt(x)
                          : orb.IfBe == 2 ? orb.BB / (x * x)
                                          : orb.BB / x;
        lnNode[i] = portableLog(rx * C1);
        if (!regular) continue;
        for (int j = 1; j <= orb.Nval - 3; ++j) {
            if (!(std::fabs(orb.LEner[j] - lnNode[i]) <= kNodePointMatch)) continue;
            const double gap =
                std::min(orb.LEner[j] - orb.LEner[j - 1], orb.LEner[j + 1] - orb.LEner[j]);
            orb.NodeAtPoint[j] = static_cast<short>(i);
            orb.NodeBlend[j] = std::min(kNodeBlendWidth, gap / 3);
        }
    }
    for (int i = 0; i < 5; ++i) {
        NodeSigma own;
        const double ln = Aitken(orb, lnNode[i], own);
        orb.XSecIP[i] = sigmaAU(own.node == i ? own.lnSigma : ln);
    }
}

}  // namespace zarvel
