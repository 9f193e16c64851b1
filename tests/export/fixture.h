// Rows with fixed numbers for the format tests: a light element (O), a heavy one (U) and
// one at an edge (Fe just below its K edge), all at 1.7433 Å, so every text can be checked by
// hand.
#pragma once

#include <vector>

#include "dispersion/constants.h"
#include "export/datasource.h"
#include "export/dispersionrow.h"

namespace zarvel::test {

inline constexpr double kFixtureWavelength = 1.7433;  // Å; 7.11204 keV

inline DispersionRow fixtureRow(int z, const char* symbol, double fp, double fpp, double photo,
                                double total, double lambda = kFixtureWavelength) {
    DispersionRow r;
    r.z = z;
    r.symbol = symbol;
    r.wavelength = lambda;
    r.energy = xkev / lambda;
    r.fp = fp;
    r.fpp = fpp;
    r.muPhoto = photo;
    r.muTotal = total;
    return r;
}

inline std::vector<DispersionRow> fixtureRows() {
    return {fixtureRow(8, "O", 0.049312, 0.032718, 209.46, 218.337),
            fixtureRow(92, "U", -3.98612, 13.79486, 119823.4, 121010.6),
            fixtureRow(26, "Fe", -9.55168, 0.490051, 4352.12, 4471.884)};
}

inline DataSource fixtureSource() {
    return {"test-set", "Fixture values", "xraylib 4.0.0"};
}

}  // namespace zarvel::test
