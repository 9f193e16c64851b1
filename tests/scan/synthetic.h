// Synthetic scans of Se whose f′ and f″ are known: the broadened free atom plus a white line.
#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "broaden/broadened.h"
#include "curves/elements.h"
#include "scan/scanfile.h"

namespace zarvel::test {

/// A Lorentzian white line of area S (e·eV) and half width w (eV) at E1 (eV), with its
/// analytic Kramers–Kronig partner (the pole pair of S/(E − E1 − iw) and its mirror at −E1).
struct WhiteLine {
    double S = 0, w = 1, E1 = 0;
    double fpp(double e) const { return S / std::numbers::pi * w / ((e - E1) * (e - E1) + w * w); }
    double fp(double e) const {
        const double a = e - E1, b = e + E1;
        return S / std::numbers::pi * (a / (a * a + w * w) - b / (b * b + w * w));
    }
};

/// The Se K edge of the data files, eV.
inline double seKEdgeEv(BroadenedCurves& c) {
    return c.levels().front().edgeKeV * 1000;
}

/// Scan energies around `e0`: 5 eV steps from −150 eV, 0.5 eV from −30 to +50 eV, 3 eV to +300.
inline std::vector<double> scanEnergies(double e0) {
    std::vector<double> e;
    for (double x = -150; x < -30; x += 5) e.push_back(e0 + x);
    for (double x = -30; x < 50; x += 0.5) e.push_back(e0 + x);
    for (double x = 50; x <= 300; x += 3) e.push_back(e0 + x);
    return e;
}

/// A fluorescence signal of the true f″ (free atom plus `line`): scale·f″·E0/E on a linear
/// background, as counts; with `poissonSeed` not 0, Poisson noise drawn with that seed. The
/// scale puts about 1e5 counts at the peak.
inline Scan syntheticScan(BroadenedCurves& c, const WhiteLine& line, unsigned poissonSeed,
                          const std::vector<double>& e) {
    const double e0 = seKEdgeEv(c);
    std::vector<double> y;
    std::mt19937 rng(poissonSeed);
    for (double x : e) {
        const double fpp = c.at(x / 1000).imag() + line.fpp(x);
        const double mean = 1.3e4 * fpp * e0 / x + 2e4 + 15 * (x - e0);
        y.push_back(poissonSeed ? double(std::poisson_distribution<long>(mean)(rng)) : mean);
    }
    return scanFromArrays(e, y, SignalKind::fluorescence, "synthetic");
}

/// The same at scanEnergies' points.
inline Scan syntheticScan(BroadenedCurves& c, const WhiteLine& line, unsigned poissonSeed) {
    return syntheticScan(c, line, poissonSeed, scanEnergies(seKEdgeEv(c)));
}

/// Energies from e0 − 150 to e0 + 300 eV in even steps of `step` eV.
inline std::vector<double> evenEnergies(double e0, double step) {
    std::vector<double> e;
    for (int k = 0; - 150 + k * step <= 300; ++k) e.push_back(e0 - 150 + k * step);
    return e;
}

}  // namespace zarvel::test
