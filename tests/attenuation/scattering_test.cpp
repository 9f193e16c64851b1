// Tests of the scattering cross sections, atomic weights and the total attenuation.
#include "attenuation/scattering.h"

#include "attenuation/atomicweights.h"

#include <gtest/gtest.h>
#include <xraylib.h>

#include "common/namedrow.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

struct TotalCase {
    const char* name;
    int z;
    double kev;
};

class TotalAttenuation : public ::testing::TestWithParam<TotalCase> {};

// Our photo-absorption plus xraylib's scattering must give xraylib's own total attenuation
// (CSb_Total) to 1 %, as our photo-absorption agrees with Elam's (CSb_Photo) to 1 %. For O at
// Mo Kα scattering is a fifth of the total: about 32 b against 25 b of photo-absorption.
TEST_P(TotalAttenuation, MatchesXraylibTotal) {
    const TotalCase& c = GetParam();
    auto el = NewElement(c.z, DataFiles::inFolder(ZARVEL_DATA_DIR));
    ASSERT_TRUE(el);
    FPCalc(*el, c.kev);
    const AtomAttenuation a = attenuation(c.z, c.kev, el->Mu);
    EXPECT_EQ(a.photo, el->Mu);
    EXPECT_GT(a.coherent, 0);
    EXPECT_GT(a.incoherent, 0);
    EXPECT_NEAR(a.photo, CSb_Photo(c.z, c.kev, nullptr), 0.01 * a.photo);
    EXPECT_NEAR(a.total(), CSb_Total(c.z, c.kev, nullptr), 0.01 * a.total());
}

// Mo Kα 17.479 keV, Cu Kα 8.048 keV.
INSTANTIATE_TEST_SUITE_P(Elements, TotalAttenuation,
                         ::testing::Values(TotalCase{"O_MoKa", 8, 17.479},
                                           TotalCase{"Fe_MoKa", 26, 17.479},
                                           TotalCase{"Cu_CuKa", 29, 8.048},
                                           TotalCase{"Pb_MoKa", 82, 17.479}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard atomic weights, IUPAC 1999 (Coplen, Pure Appl. Chem. 73, 667 (2001)), exact to
// the digits published; 0 outside the table.
TEST(Attenuation, AtomicWeights) {
    EXPECT_DOUBLE_EQ(atomicWeight(1), 1.00794);
    EXPECT_DOUBLE_EQ(atomicWeight(8), 15.9994);
    EXPECT_DOUBLE_EQ(atomicWeight(26), 55.845);
    EXPECT_DOUBLE_EQ(atomicWeight(82), 207.2);
    EXPECT_EQ(atomicWeight(0), 0);
    EXPECT_EQ(atomicWeight(99), 0);
}

// H and He have no orbital tables of ours; xraylib's photo-absorption stands in.
TEST(Attenuation, HydrogenPhotoAbsorptionFromXraylib) {
    EXPECT_GT(xraylibPhotoBarn(1, 8.048), 0);
    EXPECT_LT(xraylibPhotoBarn(1, 8.048), incoherentBarn(1, 8.048));
}

TEST(Attenuation, ArgumentsOutsideTheTablesThrowWithXraylibsMessage) {
    EXPECT_THROW(coherentBarn(0, 10), AttenuationError);
    EXPECT_THROW(incoherentBarn(26, -1), AttenuationError);
    try {
        coherentBarn(0, 10);
    } catch (const AttenuationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("xraylib: ", 0), 0u) << e.what();
    }
}

TEST(Attenuation, SourceNamesTheLibraryAndVersion) {
    EXPECT_EQ(scatteringSource().rfind("xraylib 4.", 0), 0u) << scatteringSource();
}

}  // namespace
}  // namespace zarvel
