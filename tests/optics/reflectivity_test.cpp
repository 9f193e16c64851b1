// Tests of the mirror reflectivity: the laws a stack must obey (total reflection at grazing
// incidence, a layer of no thickness or of the substrate's own material changing nothing, a
// repeated period equal to the layers typed out), a W/B4C multilayer's first Bragg peak, and
// the recursion against a transfer-matrix computation written here.
#include "optics/reflectivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/namedrow.h"
#include "dispersion/constants.h"

namespace zarvel {
namespace {

using cplx = std::complex<double>;

ElementCache& dataElements() {
    static ElementCache cache(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return cache;
}

Material named(const char* text, std::optional<double> density = {}) {
    return resolveMaterial({text, density, {}, {}});
}

// Boron carbide at its crystal's density, g/cm³.
Material b4c() {
    return named("B4C", 2.52);
}

Mirror coated(std::vector<MirrorLayer> coating, const char* substrate, double roughness = 0) {
    Mirror m;
    if (!coating.empty()) m.blocks.push_back({std::move(coating), 1});
    m.substrate = {named(substrate), 0, roughness};
    return m;
}

std::vector<double> overAngle(const Mirror& m, double kev, const std::vector<double>& mrad,
                              Polarization pol) {
    MirrorReflectivity r(m, dataElements());
    std::vector<double> out(mrad.size());
    r.overAngle(kev, mrad, pol, out);
    return out;
}

const std::vector<double> kAngles = {0.5, 1, 2, 3, 4, 5, 6, 8, 12, 20};

struct LawCase {
    const char* name;
    Polarization pol;
    double roughnessA;
};

class MirrorLaws : public ::testing::TestWithParam<LawCase> {};

// At grazing angle 0 every mirror reflects all; a coating of no thickness is the bare
// substrate; a layer of the substrate's own material on it changes nothing (1e-12).
TEST_P(MirrorLaws, ZeroAngleNoThicknessOwnMaterial) {
    const auto [name, pol, sigma] = GetParam();
    const Mirror bare = coated({}, "Si", sigma);
    const Mirror ml = periodicMultilayer(named("W"), b4c(), 2.5, 0.5, 50, named("Si"), sigma);
    for (const Mirror* m : {&bare, &ml}) {
        for (double kev : {5.0, 10.0, 30.0}) EXPECT_DOUBLE_EQ(overAngle(*m, kev, {0}, pol)[0], 1);
    }
    for (double kev : {5.0, 8.0, 17.0, 30.0}) {
        const auto ref = overAngle(bare, kev, kAngles, pol);
        // Névot–Croce's factors of two rough interfaces are not those of one: the law holds
        // for sharp ones.
        const auto none = overAngle(coated({{named("Pt"), 0, 0}}, "Si", 0), kev, kAngles, pol);
        const auto sharp = sigma > 0 ? overAngle(coated({}, "Si", 0), kev, kAngles, pol) : ref;
        const auto own =
            overAngle(coated({{named("Si"), 40, sigma}}, "Si", sigma), kev, kAngles, pol);
        for (std::size_t i = 0; i < kAngles.size(); ++i) {
            EXPECT_NEAR(none[i], sharp[i], 1e-12) << kev << " keV " << kAngles[i] << " mrad";
            EXPECT_NEAR(own[i], ref[i], 1e-12) << kev << " keV " << kAngles[i] << " mrad";
        }
    }
}

// N × (A, B) as one repeated block equals the 2N layers written out one by one.
TEST_P(MirrorLaws, RepeatedPeriodEqualsLayersTypedOut) {
    const auto [name, pol, sigma] = GetParam();
    const Mirror ml =
        periodicMultilayer(named("Mo"), named("Si"), 3.3, 0.4, 37, named("SiO2"), sigma);
    Mirror typed = ml;
    typed.blocks.assign(1, LayerBlock{{}, 1});
    for (int i = 0; i < 37; ++i)
        for (const MirrorLayer& l : ml.blocks[0].layers) typed.blocks[0].layers.push_back(l);
    std::vector<double> mrad;
    for (double a = 1; a < 40; a += 0.37) mrad.push_back(a);
    const auto a = overAngle(ml, 12, mrad, pol), b = overAngle(typed, 12, mrad, pol);
    for (std::size_t i = 0; i < mrad.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-10 + 1e-9 * b[i]) << mrad[i] << " mrad";
}

INSTANTIATE_TEST_SUITE_P(Polarizations, MirrorLaws,
                         ::testing::Values(LawCase{"s", Polarization::S, 0},
                                           LawCase{"p", Polarization::P, 0},
                                           LawCase{"unpolarized", Polarization::Unpolarized, 0},
                                           LawCase{"s_rough", Polarization::S, 4},
                                           LawCase{"p_rough", Polarization::P, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The characteristic matrices of Born & Wolf (§1.6) for a stack without roughness: M_j =
/// [[cos β_j, −i sin β_j / p_j], [−i p_j sin β_j, cos β_j]], β_j = kz_j d_j, p_j = kz_j (s) or
/// kz_j / n_j² (p); r from the product of all layers between vacuum and substrate.
double transferMatrix(const std::vector<cplx>& n2, const std::vector<double>& dA, cplx n2sub,
                      double k, double sinTheta, bool p) {
    auto kz = [&](cplx e) { return k * std::sqrt(sinTheta * sinTheta + e - 1.0); };
    auto pj = [&](cplx e) { return p ? kz(e) / e : kz(e); };
    cplx m11 = 1, m12 = 0, m21 = 0, m22 = 1;
    for (std::size_t j = 0; j < n2.size(); ++j) {
        const cplx b = kz(n2[j]) * dA[j], c = std::cos(b), s = std::sin(b), q = pj(n2[j]);
        const cplx i(0, 1);
        const cplx a11 = c, a12 = -i * s / q, a21 = -i * q * s, a22 = c;
        const cplx t11 = m11 * a11 + m12 * a21, t12 = m11 * a12 + m12 * a22;
        const cplx t21 = m21 * a11 + m22 * a21, t22 = m21 * a12 + m22 * a22;
        m11 = t11, m12 = t12, m21 = t21, m22 = t22;
    }
    const cplx p0 = pj(1.0), ps = pj(n2sub);
    const cplx u = (m11 + m12 * ps) * p0, v = m21 + m22 * ps;
    return std::norm((u - v) / (u + v));
}

struct Multilayer {
    Mirror mirror;
    std::vector<cplx> n2;  // every layer, top first
    std::vector<double> dA;
    cplx n2sub;
    double deltaMean;
};

Multilayer wb4c(double kev) {
    Multilayer out{
        periodicMultilayer(named("W"), b4c(), 2.5, 0.5, 50, named("Si"), 0), {}, {}, {}, 0};
    MaterialOptics optics({named("W"), b4c(), named("Si")}, dataElements());
    std::vector<std::vector<OpticalValues>> v;
    const double e[] = {kev};
    optics.compute(e, v);
    auto n2 = [&](int m) {
        return cplx(1 - v[m][0].delta, v[m][0].beta) * cplx(1 - v[m][0].delta, v[m][0].beta);
    };
    for (int i = 0; i < 50; ++i) {
        out.n2.push_back(n2(0)), out.dA.push_back(12.5);
        out.n2.push_back(n2(1)), out.dA.push_back(12.5);
    }
    out.n2sub = n2(2);
    out.deltaMean = 0.5 * (v[0][0].delta + v[1][0].delta);
    return out;
}

// W/B4C, d = 2.5 nm, Γ = 0.5, N = 50 on Si at 10 keV: the first Bragg peak lies within 1 %
// of the angle that the period and the refraction correction give, sin²θ = (λ/2d)² + 2δ̄;
// the recursion agrees with the transfer matrices, s and p, over the whole curve.
TEST(Multilayer, WB4CFirstBraggPeakAndTransferMatrices) {
    const Multilayer ml = wb4c(10);
    const double lambda = xkev / 10, k = 2 * std::numbers::pi / lambda;
    std::vector<double> mrad;
    for (double a = 5; a <= 40; a += 0.005) mrad.push_back(a);
    const auto r = overAngle(ml.mirror, 10, mrad, Polarization::S);
    std::size_t peak = 0;
    while (mrad[peak] < 15) ++peak;  // past total reflection
    for (std::size_t i = peak; i < r.size(); ++i)
        if (r[i] > r[peak]) peak = i;
    const double s1 = lambda / (2 * 25);
    const double expected = 1000 * std::asin(std::sqrt(s1 * s1 + 2 * ml.deltaMean));
    EXPECT_NEAR(mrad[peak], expected, 0.01 * expected);
    EXPECT_LT(1000 * std::asin(s1), mrad[peak]) << "refraction moves the peak up";
    EXPECT_GT(r[peak], 0.3);
    const auto p = overAngle(ml.mirror, 10, mrad, Polarization::P);
    double worst = 0;
    for (std::size_t i = 0; i < mrad.size(); i += 7) {
        const double sn = std::sin(mrad[i] * 1e-3);
        for (bool isP : {false, true}) {
            const double t = transferMatrix(ml.n2, ml.dA, ml.n2sub, k, sn, isP);
            const double mine = isP ? p[i] : r[i];
            worst = std::max(worst, std::abs(mine - t) / std::max(t, 1e-12));
            EXPECT_NEAR(mine, t, 1e-12 + 1e-8 * t) << mrad[i] << " mrad " << (isP ? "p" : "s");
        }
    }
    RecordProperty("worst_relative_deviation", std::to_string(worst));
    RecordProperty("peak_mrad", std::to_string(mrad[peak]));
    RecordProperty("expected_mrad", std::to_string(expected));
}

// A rough interface: Névot–Croce's factor exp(−2 kz₀ kz₁ σ²) on the amplitude, so that a
// single surface well above the critical angle loses as exp(−4 k² sin²θ σ²) of Fresnel's.
TEST(Mirror, RoughSurfaceFollowsNevotCroce) {
    const std::vector<double> mrad = {10, 15, 20};
    const auto smooth = overAngle(coated({}, "Si", 0), 10, mrad, Polarization::S);
    const auto rough = overAngle(coated({}, "Si", 5), 10, mrad, Polarization::S);
    const double k = 2 * std::numbers::pi * 10 / xkev;
    for (std::size_t i = 0; i < mrad.size(); ++i) {
        const double s = std::sin(mrad[i] * 1e-3);
        EXPECT_NEAR(rough[i] / smooth[i], std::exp(-4 * k * k * s * s * 25), 0.02) << mrad[i];
        EXPECT_LT(rough[i], smooth[i]);
    }
}

TEST(Mirror, BadInputIsOneLine) {
    EXPECT_THROW(periodicMultilayer(named("W"), named("C"), 2.5, 1.2, 10, named("Si"), 0),
                 OpticsError);
    EXPECT_THROW(periodicMultilayer(named("W"), named("C"), 0, 0.5, 10, named("Si"), 0),
                 OpticsError);
    EXPECT_THROW(periodicMultilayer(named("W"), named("C"), 2, 0.5, 0, named("Si"), 0),
                 OpticsError);
    EXPECT_THROW(MirrorReflectivity(coated({{named("Pt"), -1, 0}}, "Si"), dataElements()),
                 OpticsError);
    EXPECT_THROW(parsePolarization("circular"), OpticsError);
    EXPECT_EQ(parsePolarization("unpolarised"), Polarization::Unpolarized);
}

}  // namespace
}  // namespace zarvel
