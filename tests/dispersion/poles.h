// Photon energies at which a quadrature node of an orbital sits exactly on the pole.
#pragma once

#include <cmath>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpterms.h"
#include "element/records.h"

namespace zarvel::test {

/// One node on the pole: the orbital's photon energy `kev` (keV) and the node index.
struct Pole {
    double kev;
    int node;
};

/// Every energy in keV within `ulps` doubles of BindEn/X, BindEn/√X or BindEn/X² (case 0, 1,
/// 2: the node energies) at which that node's denominator is exactly 0 in double, computed
/// as the quadrature computes it (RX = E/C1, the node factors of fpterms).
inline std::vector<Pole> polesOf(const OrbRec& orb, int ulps = 16) {
    const fpterms::Nodes& n = fpterms::kNodes;
    const double BB = orb.BB, B2 = BB * BB;
    std::vector<Pole> poles;
    for (int i = 0; i < 5; ++i) {
        const double x = XLG[i];
        const double node = orb.IfBe == 0 ? 1 / x : orb.IfBe == 1 ? 1 / std::sqrt(x) : 1 / (x * x);
        double kev = orb.BindEn * node;
        for (int k = 0; k < ulps; ++k) kev = std::nextafter(kev, 0.0);
        for (int k = -ulps; k <= ulps; ++k, kev = std::nextafter(kev, 1e300)) {
            const double RX = kev / C1, R2 = RX * RX;
            const double den = orb.IfBe == 0   ? R2 * n.X2[i] - B2
                               : orb.IfBe == 1 ? R2 * n.X2[i] - n.X[i] * B2
                                               : n.X3[i] * R2 - B2 * n.invX[i];
            if (den == 0) poles.push_back({kev, i});
        }
    }
    return poles;
}

/// An energy near a node on the pole: `kev` (keV) and the pole's energy `poleKev`.
struct NearPole {
    double kev, poleKev;
};

/// Energies around every node energy of polesOf where the node's bracket is tiny but not 0:
/// ±1..8 doubles and a relative ±1e-14, ±1e-13, ±1e-12 away. All lie inside the band of
/// fpterms::kPoleBand (energies within 5e-10 relative of the node energy).
inline std::vector<NearPole> nearPolesOf(const OrbRec& orb) {
    std::vector<NearPole> near;
    for (const Pole& p : polesOf(orb)) {
        for (double dir : {0.0, 1e300}) {
            double kev = p.kev;
            for (int k = 1; k <= 8; ++k) near.push_back({kev = std::nextafter(kev, dir), p.kev});
        }
        for (double d : {1e-14, 1e-13, 1e-12}) {
            near.push_back({p.kev * (1 - d), p.kev});
            near.push_back({p.kev * (1 + d), p.kev});
        }
    }
    return near;
}

}  // namespace zarvel::test
