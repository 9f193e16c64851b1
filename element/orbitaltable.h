// Interpolation of an orbital's cross-section table, and the node cross sections taken from it.
#pragma once

#include "element/records.h"

namespace zarvel {

/// ln(σ / barn) above this (σ ≈ 1e100 barns) is no physical cross section; the cap keeps
/// every term finite when a table is extrapolated far outside its points, even with the
/// largest values the cross-section reader accepts (1e30 keV and barns).
inline constexpr double kMaxLnXSec = 230.0;

/// Interpolated ln(σ / barn) at ln(E / keV) = `LKev`: the parabola through three table
/// points in log–log space (Aitken's scheme), extrapolated outside the table. The window
/// starts at the last point at or below `LKev`, at most point Nval − 3 (with no point at or
/// below it, the last three points serve). Points with equal energies fall back to the line
/// through the distinct ones, so nothing is NaN.
double Aitken(const OrbRec& orb, double LKev);

/// At a table point t_n where a window starts, the parabola and its slope change. Where t_n is
/// a node's energy (NodeAtPoint), that node's own term of the quadrature takes the slope at
/// its pole, and f' would step there. Within t_n ± h (h = NodeBlend[n]) that node's term
/// takes instead the blend PL + v·(PR − PL) of the parabolas left (PL, through t_n−1, t_n,
/// t_n+1) and right (PR, through t_n, t_n+1, t_n+2) of the point, v rising smoothly from 0 at
/// t_n − h to 1 at t_n + h: at t_n the mean of both slopes, outside the interval Aitken's value
/// again. Both parabolas pass through t_n, so the blend differs from Aitken's value by less
/// than the parabolas differ from each other there.
struct NodeSigma {
    int node = -1;       ///< the node whose term takes `lnSigma`; -1: every node takes Aitken's
    double lnSigma = 0;  ///< ln(σ / barn) for that node's term
};

/// Aitken's ln(σ / barn) at `LKev`, and in `own` the node, if any, whose term takes another
/// value there (see NodeSigma).
double Aitken(const OrbRec& orb, double LKev, NodeSigma& own);

/// The NodeSigma at `LKev` of an orbital of at least 3 points whose Aitken window there starts
/// at point `j` and gives `value`.
NodeSigma nodeSigmaAt(const OrbRec& orb, int j, double LKev, double value);

/// The blend of NodeSigma at `LKev` for the point at `point` of half-width `h`, from the
/// parabola values `left` and `right` (one operation order for every caller).
inline double nodeBlend(double left, double right, double LKev, double point, double h) {
    const double u = (LKev - (point - h)) / (h + h);
    const double v = u * u * (3 - 2 * u);
    return left + v * (right - left);
}

/// σ in atomic units of area from ln(σ / barn), capped at kMaxLnXSec: the cross section the
/// computation takes.
double sigmaAU(double lnSigma);

/// Sets NodeAtPoint, NodeBlend and XSecIP of an orbital whose table (LEner, LXSec, Nval),
/// case and BB are set. A table point within 1e-4 (ln E) of node i's energy (BB/X, BB/√X or
/// BB/X² in atomic units), where Aitken's window changes, is node i's point; its half-width is
/// a third of the distance to the nearer neighbouring point, at most 0.003. XSecIP[i] is the
/// cross section that node i's term takes at its energy (sigmaAU of Aitken's value, or of
/// the node's own). The node's term then cancels on its pole to rounding: a file's node value,
/// printed to a few digits at an energy printed to a few digits, lies 1e-8 or more off the
/// interpolated value at the node's exact energy, which left a pole tail R/ε at a relative
/// distance ε from the node energy.
void setNodeCrossSections(OrbRec& orb);

}  // namespace zarvel
