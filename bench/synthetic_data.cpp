// Synthetic data files in the layout of the real ones.
#include "synthetic_data.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace zarvel::bench {

void writeSyntheticDataFiles(const std::filesystem::path& dir) {
    std::ofstream atom(dir / "ATOMDATA.ASC", std::ios::binary);
    std::ofstream xs(dir / "XSECT.DAT", std::ios::binary);
    char line[256];
    for (int z = 3; z <= 98; ++z) {
        atom << z << " 8\r\n";
        for (const char* val : {"  ", "+1", "+2"}) {
            std::snprintf(line, sizeof line,
                          "   XX%s     %7.3f%7.3f%7.3f%7.3f%7.3f%7.3f%7.3f%7.3f%7.3f\r\n", val,
                          z * 0.4, 10.0, z * 0.3, 1.0, z * 0.2, 30.0, z * 0.1, 70.0, 0.5);
            atom << line;
        }
        atom << "   XX_54     53.900  4.20\r\n   XX_56     55.900  9.90\r\n";
        atom << "   XX_SIZ         1.30     1.20  0.50    3\r\n   XX_X1\r\n   XX_X2\r\n";

        const int orbitals = std::max(3, std::min(27, z / 4 + 3));
        for (int k = 0; k < orbitals; ++k) {
            const double bind = 0.0136 * z * z / ((k + 1) * (k + 1)) + 0.01;
            const int ifBe = k < orbitals / 2 ? 0 : (k % 2 ? 1 : 2);
            std::snprintf(line, sizeof line, "XX%3d   %dx%d/2 %d %9.4f", z, k % 7 + 1, k % 5, ifBe,
                          bind);
            xs << line;
            for (int p = 0; p < 11; ++p) {
                const double e = p == 10 ? bind : bind * (1.2 + 3.0 * p);
                const double s = 1e5 * std::pow(bind / e, 2.8);
                std::snprintf(line, sizeof line, " %9.4f %10.4E", e, s);
                xs << line;
                if (p == 2 || p == 6 || p == 10) xs << "\r\n";
            }
        }
    }
}

}  // namespace zarvel::bench
