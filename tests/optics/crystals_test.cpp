// Tests of the monochromator crystals: rocking-curve widths against xraydb's darwin_width
// (no Debye–Waller factor, B = 0), Darwin's integral, the Debye–Waller factor's narrowing at
// 77 K, σ against π, and the refusals (a forbidden reflection, no Bragg condition).
#include "optics/crystals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/namedrow.h"
#include "optics/opticserror.h"

namespace zarvel {
namespace {

ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

MonochromatorCrystal reflection(const char* name) {
    const ReflectionName r = parseReflection(name);
    return MonochromatorCrystal(*r.crystal, r.h, r.k, r.l, dataElements());
}

struct WidthCase {
    const char* name;
    const char* reflection;
    double kev;
    Polarization pol;
    double fwhmUrad, relativeBandwidth;  // xraydb 4.4.7 darwin_width: theta_fwhm, energy_fwhm/E
};

class AgainstDarwinWidth : public ::testing::TestWithParam<WidthCase> {};

// Within 3 %, with B = 0 (temperature 0: no Debye–Waller factor, as darwin_width).
TEST_P(AgainstDarwinWidth, FwhmInAngleAndEnergy) {
    const WidthCase& c = GetParam();
    const CrystalValues v = reflection(c.reflection).at(c.kev, c.pol, 0);
    EXPECT_NEAR(v.darwinWidthUrad, c.fwhmUrad, 0.03 * c.fwhmUrad);
    EXPECT_NEAR(v.relativeBandwidth, c.relativeBandwidth, 0.03 * c.relativeBandwidth);
    EXPECT_NEAR(v.energyWidthEv, v.relativeBandwidth * c.kev * 1000, 1e-9);
    EXPECT_GT(v.peakReflectivity, 0.5);
    EXPECT_LE(v.peakReflectivity, 1);
    EXPECT_GT(v.offsetUrad, 0) << "refraction puts the curve above θ_B";
}

INSTANTIATE_TEST_SUITE_P(
    Reflections, AgainstDarwinWidth,
    ::testing::Values(
        WidthCase{"Si111_8keV_s", "Si111", 8.048, Polarization::S, 36.127, 1.4256e-4},
        WidthCase{"Si111_8keV_p", "Si111", 8.048, Polarization::P, 31.767, 1.2535e-4},
        WidthCase{"Si111_10keV_s", "Si111", 10, Polarization::S, 28.595, 1.4178e-4},
        WidthCase{"Si111_10keV_p", "Si111", 10, Polarization::P, 26.359, 1.3069e-4},
        WidthCase{"Si220_10keV_s", "Si220", 10, Polarization::S, 21.297, 6.2432e-5},
        WidthCase{"Si311_10keV_s", "Si311", 10, Polarization::S, 12.326, 3.0136e-5},
        WidthCase{"Si311_10keV_p", "Si311", 10, Polarization::P, 8.793, 2.1497e-5},
        WidthCase{"Si333_20keV_s", "Si333", 20, Polarization::S, 2.9656, 9.55e-6},
        WidthCase{"Si400_12keV_s", "Si400", 12, Polarization::S, 11.044, 2.6844e-5},
        WidthCase{"Ge111_10keV_s", "Ge111", 10, Polarization::S, 62.29, 3.2226e-4},
        WidthCase{"Ge220_10keV_s", "Ge220", 10, Polarization::S, 47.899, 1.4695e-4},
        WidthCase{"diamond111_10keV_s", "diamond111", 10, Polarization::S, 19.287, 6.1102e-5},
        WidthCase{"diamond111_10keV_p", "C111", 10, Polarization::P, 15.792, 5.0028e-5}),
    [](const auto& info) { return std::string(info.param.name); });

// Darwin's curve: without absorption ∫R dη = 8/3, a plateau of width 2 in η, a FWHM of
// 3/√2 in η. Si 111 at 30 keV absorbs little: within 2 % of each.
TEST(Crystal, DarwinCurveOfAWeakAbsorber) {
    const CrystalValues v = reflection("Si111").at(30, Polarization::S, 0);
    const double w = v.totalReflectionUrad / 2;
    EXPECT_NEAR(v.integratedUrad, 8.0 / 3 * w, 0.02 * 8.0 / 3 * w);
    EXPECT_NEAR(v.darwinWidthUrad, 3 / std::sqrt(2.0) * w, 0.02 * 3 / std::sqrt(2.0) * w);
    EXPECT_GT(v.peakReflectivity, 0.97);
    // The rocking curve for plots is the same curve: 1/2 at the half-width's ends.
    MonochromatorCrystal c = reflection("Si111");
    std::vector<double> x, r(201);
    for (int i = -100; i <= 100; ++i) x.push_back(v.offsetUrad + i * 0.05 * w);
    c.rockingCurve(30, Polarization::S, 0, x, r);
    EXPECT_NEAR(*std::max_element(r.begin(), r.end()), v.peakReflectivity, 1e-3);
    EXPECT_LT(r.front(), 0.05);
    EXPECT_LT(r.back(), 0.05);
}

// Cold crystals reflect more widely: the width scales as |χ_h|, so 77 K over room
// temperature is exp(−(B_77 − B_295) s²) of the Debye–Waller factors; π over σ is |cos 2θ_B|
// for the plateau.
TEST(Crystal, DebyeWallerAndPolarisation) {
    const MonochromatorCrystal c = reflection("Si333");
    const CrystalValues warm = c.at(20, Polarization::S, kRoomTemperatureK);
    const CrystalValues cold = c.at(20, Polarization::S, 77);
    const CrystalValues none = c.at(20, Polarization::S, 0);
    EXPECT_LT(warm.totalReflectionUrad, cold.totalReflectionUrad);
    EXPECT_LT(cold.totalReflectionUrad, none.totalReflectionUrad);
    const double s2 = 1 / (4 * c.dSpacingA() * c.dSpacingA());
    const double b295 = debyeWallerB(28.0855, 543, kRoomTemperatureK);
    const double b77 = debyeWallerB(28.0855, 543, 77);
    EXPECT_NEAR(cold.totalReflectionUrad / warm.totalReflectionUrad, std::exp(-(b77 - b295) * s2),
                1e-3);
    // B of Si at room temperature near the tabulated 0.46 Å², and its zero-point floor.
    EXPECT_NEAR(b295, 0.46, 0.03);
    EXPECT_GT(debyeWallerB(28.0855, 543, 1), 0.15);
    const CrystalValues pi = c.at(20, Polarization::P, 0);
    EXPECT_NEAR(pi.totalReflectionUrad / none.totalReflectionUrad,
                std::abs(std::cos(2 * none.braggDeg * std::numbers::pi / 180)), 1e-9);
    // The double-crystal bandwidth, R², is narrower than one crystal's.
    const double dcm = reflection("Si111").doubleCrystalBandwidth(10, Polarization::S, 0);
    RecordProperty("double_crystal_si111_10keV", std::to_string(dcm));
    EXPECT_LT(dcm, 1.4178e-4);
    EXPECT_GT(dcm, 1.2e-4);
}

TEST(Crystal, RefusalsAreOneLine) {
    try {
        reflection("Si222");
        FAIL() << "Si 222 is forbidden";
    } catch (const OpticsError& e) {
        EXPECT_STREQ(e.what(), "Si 222 is a forbidden reflection of Si's structure");
    }
    EXPECT_THROW(reflection("Ge200"), OpticsError);
    EXPECT_THROW(reflection("Si000"), OpticsError);
    EXPECT_THROW(parseReflection("Qz111"), OpticsError);
    EXPECT_THROW(parseReflection("Si11"), OpticsError);
    const auto r = parseReflection("Si(3,1,1)");
    EXPECT_EQ(r.h * 100 + r.k * 10 + r.l, 311);
    const MonochromatorCrystal si = reflection("Si111");
    EXPECT_NEAR(si.minKev(), 12.398419843 / (2 * 5.431020511 / std::sqrt(3.0)), 1e-9);
    EXPECT_EQ(si.energyRefusal(1.5).rfind("no Bragg condition for Si 111 at 1.5 keV", 0), 0u);
    EXPECT_TRUE(si.energyRefusal(10).empty());
}

}  // namespace
}  // namespace zarvel
