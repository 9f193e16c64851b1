// Tests of the crystal calculation: total attenuation against xraylib and CXRO, density,
// F(000) worked by hand, the loading of elements, and the errors.
#include "crystal/properties.h"

#include <gtest/gtest.h>
#include <xraylib.h>

#include <cmath>

#include "common/namedrow.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

// Cu Kα1 and Mo Kα1 photon energies, keV.
constexpr double kCuKa = 8.04778;
constexpr double kMoKa = 17.47934;

ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

CrystalInput withDensity(const char* formula, double kev, double density) {
    CrystalInput in;
    in.formula = parseFormula(formula);
    in.kev = kev;
    in.density = density;
    return in;
}

struct MassAttenuationCase {
    const char* name;
    const char* formula;
    double kev;
};

class MassAttenuation : public ::testing::TestWithParam<MassAttenuationCase> {};

// μ/ρ of the total attenuation against xraylib's CS_Total_CP (Elam photo-absorption plus
// the same scattering), 1 %. Our photo-absorption agrees with Elam's to better than 1 %;
// for water H's cross sections are xraylib's own. The density does not enter μ/ρ.
TEST_P(MassAttenuation, MatchesXraylibCompoundTotal) {
    const auto& c = GetParam();
    const CrystalResult r = computeCrystal(withDensity(c.formula, c.kev, 1.0), dataElements());
    const double reference = CS_Total_CP(c.formula, c.kev, nullptr);
    EXPECT_NEAR(r.muOverRho, reference, 0.01 * reference);
    // μ of a density of 1 g/cm³ in mm⁻¹ is a tenth of μ/ρ in cm²/g.
    EXPECT_NEAR(r.mu, r.muOverRho / 10, 1e-12 * r.mu);
}

INSTANTIATE_TEST_SUITE_P(Compounds, MassAttenuation,
                         ::testing::Values(MassAttenuationCase{"Water_CuKa", "H2O", kCuKa},
                                           MassAttenuationCase{"Water_MoKa", "H2O", kMoKa},
                                           MassAttenuationCase{"Quartz_CuKa", "SiO2", kCuKa},
                                           MassAttenuationCase{"Quartz_MoKa", "SiO2", kMoKa},
                                           MassAttenuationCase{"PbWO4_CuKa", "PbWO4", kCuKa},
                                           MassAttenuationCase{"PbWO4_MoKa", "PbWO4", kMoKa}),
                         [](const auto& info) { return std::string(info.param.name); });

// CXRO's filter transmission (Henke tables) of 20 µm Cu at 8.96 g/cm³ and 16 keV: 0.327;
// 1 %.
TEST(Crystal, TransmissionOfCopperFoilMatchesCxro) {
    CrystalInput in = withDensity("Cu", 16.0, 8.96);
    in.thicknessMm = 0.020;
    const CrystalResult r = computeCrystal(in, dataElements());
    ASSERT_TRUE(r.transmission);
    EXPECT_NEAR(*r.transmission, 0.327, 0.01 * 0.327);
    EXPECT_NEAR(std::log(*r.transmission), -0.020e3 / r.attenuationLength, 1e-12);
}

// NaCl, rock salt: Z = 4, a = 5.6402 Å, V = a³ = 179.4252 Å³; Cu Kα.
//   M = 22.98977 + 35.453 = 58.44277 g/mol (IUPAC 1999)
//   ρ = 4 · 58.44277 / (6.02214076e23 · 179.4252e-24) = 233.7711 / 108.0524 = 2.16350 g/cm³
//     (the measured density of halite is 2.165 g/cm³)
//   Without dispersion F(000) = 4 · (11 + 17) = 112.
//   With our f′, f″ at 8.04778 keV: Na 0.1376, 0.1273; Cl 0.3642, 0.7101 (International
//   Tables C, Table 4.2.6.8, with the same energy term: 0.1353, 0.1239 and 0.3639, 0.7018;
//   the f′ of the older Cromer–Liberman term, 0.129 and 0.348, match the
//   cromer-liberman-1981 set's 0.1319 and 0.3479):
//     Σ n·(Z + f′) = 4 · (11.1376 + 17.3642) = 114.0072
//     Σ n·f″      = 4 · (0.1273 + 0.7101)   = 3.3496
//     F(000) = √(114.0072² + 3.3496²) = √(12997.64 + 11.22) = 114.056
TEST(Crystal, RockSaltDensityAndF000ByHand) {
    CrystalInput in;
    in.formula = parseFormula("NaCl");
    in.kev = kCuKa;
    in.z = 4;
    in.cellVolume = std::pow(5.6402, 3);
    const CrystalResult r = computeCrystal(in, dataElements());
    EXPECT_NEAR(r.molarMass, 58.44277, 1e-9);
    EXPECT_NEAR(r.density, 2.16350, 1e-5);
    EXPECT_TRUE(r.densityFromCell);
    ASSERT_TRUE(r.f000 && r.f000NoDispersion);
    EXPECT_EQ(*r.f000NoDispersion, 112.0);
    EXPECT_NEAR(*r.f000, 114.056, 0.002);  // the rounding of the four-decimal f′, f″
}

// The density and Z give the cell back: V = Z·M/(N_A·ρ).
TEST(Crystal, CellVolumeFromDensityAndZ) {
    CrystalInput in = withDensity("NaCl", kCuKa, 2.16350);
    in.z = 4;
    const CrystalResult r = computeCrystal(in, dataElements());
    EXPECT_FALSE(r.densityFromCell);
    ASSERT_TRUE(r.cellVolume);
    EXPECT_NEAR(*r.cellVolume, 179.4252, 1e-3);
    ASSERT_TRUE(r.f000NoDispersion);
    EXPECT_EQ(*r.f000NoDispersion, 112.0);
}

// Without Z a density still gives μ, but nothing of the cell.
TEST(Crystal, DensityWithoutZHasNoCellQuantities) {
    const CrystalResult r = computeCrystal(withDensity("SiO2", kMoKa, 2.65), dataElements());
    EXPECT_FALSE(r.cellVolume);
    EXPECT_FALSE(r.f000);
    EXPECT_FALSE(r.f000NoDispersion);
    EXPECT_FALSE(r.transmission);
    EXPECT_GT(r.mu, 0);
}

// Published molar mass of copper(II) sulfate pentahydrate: 249.68 g/mol (CRC Handbook).
TEST(Crystal, HydrateMolarMass) {
    const CrystalResult r = computeCrystal(withDensity("CuSO4\xC2\xB7"
                                                       "5H2O",
                                                       kCuKa, 2.286),
                                           dataElements());
    EXPECT_NEAR(r.molarMass, 249.68, 0.01);
}

// H is not in our data: f′ = f″ = 0 and the three cross sections are xraylib's, through the
// built-in table (within 0.2 % of xraylib).
TEST(Crystal, HydrogenFromXraylib) {
    const CrystalResult r = computeCrystal(withDensity("CH4", kMoKa, 0.5), dataElements());
    ASSERT_EQ(r.atoms.size(), 2u);
    const AtomType& h = r.atoms[1];
    EXPECT_EQ(h.z, 1);
    EXPECT_TRUE(h.fromXraylib);
    EXPECT_EQ(h.fp, 0);
    EXPECT_EQ(h.fpp, 0);
    EXPECT_EQ(h.barns.photo, xraylibPhotoBarn(1, kMoKa));
    EXPECT_NEAR(h.barns.total(), CSb_Total(1, kMoKa, nullptr), 0.002 * h.barns.total());
    EXPECT_FALSE(r.atoms[0].fromXraylib);
}

TEST(Crystal, EachElementLoadedOnce) {
    int loads = 0;
    ElementCache cache([&loads](int z) {
        ++loads;
        return NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
    });
    computeCrystal(withDensity("Fe2O3", kCuKa, 5.24), cache);
    computeCrystal(withDensity("FeO.H2O", kMoKa, 4.0), cache);
    EXPECT_EQ(loads, 2);  // Fe and O; never H
}

struct ErrorCase {
    const char* name;
    CrystalInput input;
    CrystalError::Cause cause;
    const char* message;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

CrystalInput input(const char* formula, double kev, std::optional<int> z,
                   std::optional<double> volume, std::optional<double> density) {
    CrystalInput in;
    in.formula = parseFormula(formula);
    in.kev = kev;
    in.z = z;
    in.cellVolume = volume;
    in.density = density;
    return in;
}

class CrystalErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CrystalErrors, CauseAndMessage) {
    const auto& c = GetParam();
    try {
        computeCrystal(c.input, dataElements());
        FAIL() << "no error";
    } catch (const CrystalError& e) {
        EXPECT_EQ(e.cause(), c.cause);
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CrystalErrors,
    ::testing::Values(
        ErrorCase{"NoCellNoDensity", input("NaCl", kCuKa, 4, {}, {}), CrystalError::Cause::Input,
                  "give the cell volume or the density"},
        ErrorCase{"Both", input("NaCl", kCuKa, 4, 179.4, 2.16), CrystalError::Cause::Input,
                  "not both"},
        ErrorCase{"VolumeWithoutZ", input("NaCl", kCuKa, {}, 179.4, {}), CrystalError::Cause::Input,
                  "needs Z"},
        ErrorCase{"ZeroZ", input("NaCl", kCuKa, 0, 179.4, {}), CrystalError::Cause::Input,
                  "Z must be"},
        ErrorCase{"NegativeVolume", input("NaCl", kCuKa, 4, -1.0, {}), CrystalError::Cause::Input,
                  "the cell volume must be from 1 to 1e7 \xC3\x85\xC2\xB3"},
        ErrorCase{"TinyDensity", input("NaCl", kCuKa, 4, {}, 1e-320), CrystalError::Cause::Input,
                  "the density must be from 1e-6 to 30 g/cm\xC2\xB3"},
        ErrorCase{"NaNDensity", input("NaCl", kCuKa, {}, {}, std::nan("")),
                  CrystalError::Cause::Input, "the density must be from"},
        ErrorCase{"ZAbove32767", input("NaCl", kCuKa, 40000, 179.4, {}), CrystalError::Cause::Input,
                  "Z must be a whole number from 1 to 32767"},
        ErrorCase{"ZeroEnergy", input("NaCl", 0, 4, 179.4, {}), CrystalError::Cause::Input,
                  "energy"},
        // Einsteinium: a symbol, but no atomic weight and no data.
        ErrorCase{"NoWeight", input("EsCl3", kCuKa, {}, {}, 5.0), CrystalError::Cause::Element,
                  "no atomic weight for Es"},
        // Below xraylib's scattering tables (0.1 keV).
        ErrorCase{"EnergyOutsideXraylib", input("NaCl", 0.05, {}, {}, 2.0),
                  CrystalError::Cause::Energy, "no scattering cross sections of Cl at 0.05 keV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Crystal, ElementMissingFromTheData) {
    ElementCache none([](int) { return std::unique_ptr<TElement>(); });
    try {
        computeCrystal(withDensity("Fe", kCuKa, 7.87), none);
        FAIL();
    } catch (const CrystalError& e) {
        EXPECT_EQ(e.cause(), CrystalError::Cause::Element);
        EXPECT_STREQ(e.what(), "Fe is not in the data files");
    }
}

}  // namespace
}  // namespace zarvel
