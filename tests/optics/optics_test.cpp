// Tests of the optical constants and the stack: δ, β and μ against xraylib's compound
// functions, and the stack's laws (a product of layers, zero thickness, a gas's pressure).
#include "optics/opticalconstants.h"

#include <gtest/gtest.h>
#include <xraylib.h>

#include <cmath>
#include <numbers>

#include "common/namedrow.h"
#include "dispersion/constants.h"
#include "optics/stack.h"

namespace zarvel {
namespace {

ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

OpticalValues valuesAt(const Material& m, double kev) {
    MaterialOptics optics({m}, dataElements());
    std::vector<std::vector<OpticalValues>> out;
    const double e[] = {kev};
    optics.compute(e, out);
    return out[0][0];
}

Material named(const char* text, std::optional<double> density = {}) {
    return resolveMaterial({text, density, {}, {}});
}

// Fused silica at 10 keV, the values users check against the tables of Henke (CXRO):
// δ = 4.6e-6, β = 3.9e-8, a photo-absorption length of 246 µm at 2.2 g/cm³. β lies between
// Chantler's 3.88e-8 (xraydb) and EPDL97's 4.00e-8 (xraylib's Fii).
TEST(OpticalConstants, FusedSilicaAt10keV) {
    const OpticalValues v = valuesAt(named("SiO2", 2.2), 10);
    EXPECT_NEAR(v.delta, 4.6e-6, 0.05e-6);
    EXPECT_GT(v.beta, 3.85e-8);
    EXPECT_LT(v.beta, 4.05e-8);
    EXPECT_NEAR(attenuationLengthUm(v.muPhoto), 246, 3);
    EXPECT_GT(v.muTotal, v.muPhoto);
    // β = μ_photo·λ/4π: f'' and the photo-absorption are one quantity.
    EXPECT_NEAR(v.beta, v.muPhoto * (xkev / 10 * 1e-8) / (4 * std::numbers::pi), 1e-3 * v.beta);
    EXPECT_NEAR(criticalAngleMrad(v.delta), 1000 * std::sqrt(2 * v.delta), 1e-12);
}

struct CompoundCase {
    const char* name;
    const char* material;  ///< of our table
    const char* formula;   ///< as xraylib parses it
    double kev;
};

class AgainstXraylib : public ::testing::TestWithParam<CompoundCase> {};

// δ and β by the same formula on xraylib's f' and f'' (EPDL97: Fi, Fii), 0.5 % and 10 %,
// and the total μ/ρ against CS_Total_CP (Elam's photo-absorption and the same scattering),
// 2 %: away from edges our f' and cross sections agree with theirs to that (EPDL97's f''
// and Chantler's differ by up to 10 %; the range of all the references is checked in
// tests/optics/references_test.py).
TEST_P(AgainstXraylib, DeltaBetaAndMu) {
    const CompoundCase& c = GetParam();
    const Material m = named(c.material);
    const OpticalValues v = valuesAt(m, c.kev);
    double re = 0, im = 0;
    for (const ElementCount& e : m.formula.elements) {
        re += e.count * (e.z + Fi(e.z, c.kev, nullptr));
        im += e.count * std::abs(Fii(e.z, c.kev, nullptr));
    }
    const double lambdaCm = xkev / c.kev * 1e-8;
    const double scale =
        kElectronRadiusCm * lambdaCm * lambdaCm * m.unitsPerCm3() / (2 * std::numbers::pi);
    const double muRho = CS_Total_CP(c.formula, c.kev, nullptr);
    EXPECT_NEAR(v.delta, scale * re, 0.005 * scale * re);
    EXPECT_NEAR(v.beta, scale * im, 0.10 * scale * im);
    EXPECT_NEAR(v.muTotal / m.density, muRho, 0.02 * muRho);
}

INSTANTIATE_TEST_SUITE_P(Materials, AgainstXraylib,
                         ::testing::Values(CompoundCase{"Water_8keV", "water", "H2O", 8},
                                           CompoundCase{"Kapton_12keV", "kapton", "C22H10N2O5", 12},
                                           CompoundCase{"Be_20keV", "beryllium", "Be", 20},
                                           CompoundCase{"Si_15keV", "silicon", "Si", 15},
                                           CompoundCase{"Sapphire_10keV", "sapphire", "Al2O3", 10},
                                           CompoundCase{"Cu_12keV", "copper", "Cu", 12},
                                           CompoundCase{"Pt_25keV", "platinum", "Pt", 25},
                                           CompoundCase{"CdTe_20keV", "CdTe", "CdTe", 20},
                                           CompoundCase{"CsI_30keV", "CsI", "CsI", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpticalConstants, RefusesEnergiesOutsideTheScatteringTable) {
    EXPECT_EQ(opticsEnergyRefusal(10), "");
    EXPECT_EQ(opticsEnergyRefusal(0.05), "materials take energies from 0.1 to 800 keV, not 0.05");
    EXPECT_EQ(opticsEnergyRefusal(900, "900.0"),
              "materials take energies from 0.1 to 800 keV, not 900.0");
}

double transmissionOf(const std::vector<Layer>& layers, double kev) {
    StackOptics stack(layers, std::nullopt, dataElements());
    const double e[] = {kev};
    double t = 0;
    stack.compute(e, {&t, 1}, {});
    return t;
}

TEST(Stack, IsTheProductOfItsLayers) {
    const auto layers = parseLayers("Kapton:50um,air:300mm,Be:0.5mm,Al:20um");
    for (double kev : {4.0, 6.5, 8.0, 17.5}) {
        double product = 1;
        for (const Layer& l : layers) product *= transmissionOf({l}, kev);
        EXPECT_NEAR(transmissionOf(layers, kev), product, 1e-12 * product) << kev;
    }
    // A layer of no thickness changes nothing.
    auto withEmpty = layers;
    withEmpty.push_back(parseLayer("Pb:0mm"));
    EXPECT_EQ(transmissionOf(withEmpty, 8), transmissionOf(layers, 8));
}

// A gas at 2 bar absorbs as the same gas twice as long.
TEST(Stack, GasAtTwiceThePressureIsTwiceTheLength) {
    Layer twoBar{resolveMaterial({"argon", {}, 2 * kReferencePressureBar, {}}), 100};
    Layer twiceAsLong{resolveMaterial({"argon", {}, {}, {}}), 200};
    EXPECT_NEAR(transmissionOf({twoBar}, 8), transmissionOf({twiceAsLong}, 8),
                1e-12 * transmissionOf({twiceAsLong}, 8));
}

// What absorbs everything gives 0, not a subnormal; the detector absorbs nothing then.
TEST(Stack, AllAbsorbedIsZero) {
    StackOptics stack(parseLayers("Pb:10cm"), parseLayer("Si:450um"), dataElements());
    const double e[] = {5.0};
    double t = 1, a = 1;
    stack.compute(e, {&t, 1}, {&a, 1});
    EXPECT_EQ(t, 0);
    EXPECT_EQ(a, 0);
}

// The absorbed fraction of a bare sensor, 1 − exp(−μ_photo·t): Si 450 µm at 8 keV takes
// nearly all, at 20 keV about a third (the published curves of hybrid pixel detectors).
TEST(Stack, DetectorAbsorbedFraction) {
    StackOptics bare({}, parseLayer("Si:450um"), dataElements());
    const double e[] = {8.0, 12.0, 20.0};
    double t[3], a[3];
    bare.compute(e, t, a);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i], 1);
        const OpticalValues v = valuesAt(named("Si"), e[i]);
        EXPECT_NEAR(a[i], 1 - std::exp(-v.muPhoto * 0.045), 1e-12);
    }
    EXPECT_GT(a[0], 0.95);
    EXPECT_NEAR(a[2], 0.35, 0.03);
    // Behind a window the sensor gets what the window lets through.
    StackOptics behind(parseLayers("Be:1mm"), parseLayer("Si:450um"), dataElements());
    double tb[3], ab[3];
    behind.compute(e, tb, ab);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ab[i], tb[i] * a[i], 1e-15);
}

}  // namespace
}  // namespace zarvel
