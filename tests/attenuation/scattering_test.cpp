// Tests of the scattering cross sections, atomic weights and the total attenuation.
#include "attenuation/scattering.h"

#include "attenuation/atomicweights.h"
#include "attenuation/scatteringtable.h"

#include <gtest/gtest.h>
#include <xraylib.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/namedrow.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"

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

// The built-in table against xraylib itself: within 0.2 % for every element and column over
// the whole table, 0.1 to 800 keV, at 400 energies that mostly fall between its rows.
TEST(Attenuation, TableWithinAFifthOfAPercentOfXraylib) {
    double worst = 0;
    for (int i = 0; i <= 400; ++i) {
        const double kev = 0.1 * std::pow(8000.0, i / 400.0);
        for (int z = 1; z <= 98; ++z) {
            const double coh = CSb_Rayl(z, kev, nullptr), inc = CSb_Compt(z, kev, nullptr);
            worst = std::max(worst, std::fabs(coherentBarn(z, kev) / coh - 1));
            worst = std::max(worst, std::fabs(incoherentBarn(z, kev) / inc - 1));
            if (z <= 2)
                worst = std::max(
                    worst, std::fabs(xraylibPhotoBarn(z, kev) / CSb_Photo(z, kev, nullptr) - 1));
        }
    }
    EXPECT_LT(worst, 0.002);
}

struct OutsideCase {
    const char* name;
    double (*crossSection)(int, double);
    int z;
    double kev;
    const char* message;
};

class OutsideTheTable : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTheTable, ThrowsWithTheTablesLimits) {
    const OutsideCase& c = GetParam();
    try {
        c.crossSection(c.z, c.kev);
        FAIL() << "no error";
    } catch (const AttenuationError& e) {
        EXPECT_EQ(e.what(), scatteringSource() + ": " + c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, OutsideTheTable,
    ::testing::Values(
        OutsideCase{"ZeroZ", coherentBarn, 0, 10, "no coherent cross section of Z = 0"},
        OutsideCase{"Es", incoherentBarn, 99, 10, "no incoherent cross section of Z = 99"},
        OutsideCase{"FePhoto", xraylibPhotoBarn, 26, 10,
                    "no photo-absorption cross section of Z = 26"},
        OutsideCase{"Below", coherentBarn, 26, 0.05,
                    "coherent cross sections from 0.1 to 800 keV only, not 0.05 keV"},
        OutsideCase{"Above", incoherentBarn, 26, 801,
                    "incoherent cross sections from 0.1 to 800 keV only, not 801 keV"},
        OutsideCase{"Negative", incoherentBarn, 26, -1,
                    "incoherent cross sections from 0.1 to 800 keV only, not -1 keV"},
        OutsideCase{"NaN", coherentBarn, 26, std::nan(""),
                    "coherent cross sections from 0.1 to 800 keV only, not nan keV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Attenuation, TableEndsAreInside) {
    EXPECT_NEAR(coherentBarn(26, 0.1), CSb_Rayl(26, 0.1, nullptr), 1e-5 * coherentBarn(26, 0.1));
    EXPECT_NEAR(coherentBarn(26, 800), CSb_Rayl(26, 800, nullptr), 1e-5 * coherentBarn(26, 800));
}

struct BadTableCase {
    const char* name;
    const char* text;
    int line;
};

class BadTable : public ::testing::TestWithParam<BadTableCase> {};

TEST_P(BadTable, IsRefusedWithItsLine) {
    const BadTableCase& c = GetParam();
    try {
        ScatteringTable::read(c.text, "T.TSV");
        FAIL() << "read";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.code(), 106);
        EXPECT_EQ(e.file(), "T.TSV");
        EXPECT_EQ(e.line(), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, BadTable,
    ::testing::Values(BadTableCase{"NoSource", "keV\tFe_coherent\n1\t2\n", 1},
                      BadTableCase{"UnknownElement", "# c\nsource\tx\nkeV\tXx_coherent\n", 3},
                      BadTableCase{"UnknownKind", "source\tx\nkeV\tFe_total\n", 2},
                      BadTableCase{"TwiceTheSameColumn", "source\tx\nkeV\tFe_photo\tFe_photo\n", 2},
                      BadTableCase{"ShortRow", "source\tx\nkeV\tFe_coherent\n1\t2\n2\n", 4},
                      BadTableCase{"NotANumber", "source\tx\nkeV\tFe_coherent\n1\t2\n2\t3x\n", 4},
                      BadTableCase{"Zero", "source\tx\nkeV\tFe_coherent\n1\t0\n2\t3\n", 3},
                      BadTableCase{"Descending", "source\tx\nkeV\tFe_coherent\n2\t2\n1\t3\n", 4},
                      BadTableCase{"OneRow", "source\tx\nkeV\tFe_coherent\n2\t2\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Between two rows the value is the straight line in ln σ against ln E.
TEST(Attenuation, TableInterpolatesLogLog) {
    const auto t = ScatteringTable::read("source\tlib 1\nkeV\tFe_coherent\n1\t100\n4\t25\n", "T");
    EXPECT_EQ(t.source(), "lib 1");
    EXPECT_NEAR(*t.barns(26, CrossSection::Coherent, 2), 50, 1e-12);
    EXPECT_FALSE(t.barns(26, CrossSection::Incoherent, 2));
    EXPECT_FALSE(t.barns(27, CrossSection::Coherent, 2));
    EXPECT_FALSE(t.barns(26, CrossSection::Coherent, 4.01));
}

// The table at points found once gives the values of the energy's own look-up, bit for bit,
// one at a time and as a vector; a point outside the table gives none.
TEST(Attenuation, PointsGiveTheSameBits) {
    const ScatteringTable& t = builtInScatteringTable();
    std::vector<double> kev;
    for (double e = 0.1; e <= 800; e *= 1.0137) kev.push_back(e);
    kev.push_back(800);
    std::vector<ScatteringTable::Point> points;
    for (double e : kev) points.push_back(t.point(e));
    std::vector<double> out(kev.size());
    for (int z : {1, 14, 82}) {
        ASSERT_TRUE(t.barns(z, CrossSection::Incoherent, points, out));
        for (std::size_t i = 0; i < kev.size(); ++i) {
            EXPECT_EQ(out[i], *t.barns(z, CrossSection::Incoherent, kev[i])) << kev[i];
            EXPECT_EQ(*t.barns(z, CrossSection::Incoherent, points[i]), out[i]);
        }
    }
    points.push_back(t.point(900));
    out.push_back(0);
    EXPECT_FALSE(t.barns(14, CrossSection::Coherent, points, out));
    EXPECT_FALSE(t.barns(14, CrossSection::Photo, points.back()));
}

TEST(Attenuation, SourceNamesTheLibraryAndVersion) {
    EXPECT_EQ(scatteringSource().rfind("xraylib 4.", 0), 0u) << scatteringSource();
}

}  // namespace
}  // namespace zarvel
