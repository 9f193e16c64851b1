// The TSV text of the curves.
#include "curves/tsv.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

TEST(Tsv, HeaderAndOneLinePerEnergy) {
    const std::vector<double> e{12.398419843, 8.0};
    const std::vector<CurvePoint> se{{12.398419843, -3.5, 0.5, 12345.678}, {8.0, -1.25, 1e-7, 2e4}};
    const std::vector<CurvePoint> fe{{12.398419843, 0.25, 2, 3}, {8.0, -1, 3.1, 27699.7}};
    EXPECT_EQ(curvesTsv(e, {{"Se", &se}, {"Fe", &fe}}),
              "energy_keV\twavelength_A\tSe_fp\tSe_fpp\tSe_mu_barn\tFe_fp\tFe_fpp\tFe_mu_barn\n"
              "12.39842\t1\t-3.5\t0.5\t12345.7\t0.25\t2\t3\n"
              "8.00000\t1.5498\t-1.25\t1e-07\t20000\t-1\t3.1\t27699.7\n");
}

TEST(Tsv, NoCurvesGivesEnergiesAlone) {
    EXPECT_EQ(curvesTsv({2.0}, {}), "energy_keV\twavelength_A\n2.00000\t6.19921\n");
}

// Points 0.3 eV apart around the U K edge (115.602 keV) read apart: energies to 0.01 eV,
// the wavelengths (0.10725 Å) to as many digits, eight.
TEST(Tsv, PointsAroundAHighEdgeReadApart) {
    const std::vector<double> e{115.6014, 115.6017, 115.6020, 115.6023};
    const std::string tsv = curvesTsv(e, {});
    EXPECT_EQ(tsv,
              "energy_keV\twavelength_A\n"
              "115.60140\t0.10725147\n"
              "115.60170\t0.10725119\n"
              "115.60200\t0.10725091\n"
              "115.60230\t0.10725063\n");
}

}  // namespace
}  // namespace zarvel
