// The warnings below the trusted energy and at an edge, for Fe of the default data set
// (K edge 7.112 keV in XSECT.DAT).
#include "references/trust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/namedrow.h"
#include "curves/edges.h"
#include "dispersion/fpbatch.h"
#include "element/atomdata.h"
#include "element/dataindex.h"
#include "references/references.h"

namespace zarvel {
namespace {

struct TrustCase {
    const char* name;
    std::vector<double> kev;
    bool broadened;
    std::vector<std::string> warnings;  ///< the start of each line
};

class Trust : public testing::TestWithParam<TrustCase> {};

TEST_P(Trust, WarnsOncePerKindNamingTheFirst) {
    static const auto fe = NewElement(26, DataFiles::inFolder(ZARVEL_DATA_DIR));
    ASSERT_TRUE(fe);
    PointChecker check(*fe, GetParam().broadened);
    // In two chunks, as zarvel-calc gives them: the counts run over both.
    const auto& kev = GetParam().kev;
    const std::size_t half = kev.size() / 2;
    check.add(std::span(kev).first(half));
    check.add(std::span(kev).subspan(half));
    const auto got = check.warnings("--broaden or --scan");
    ASSERT_EQ(got.size(), GetParam().warnings.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].rfind(GetParam().warnings[i], 0), 0u) << got[i];
}

INSTANTIATE_TEST_SUITE_P(
    References, Trust,
    testing::Values(
        TrustCase{"AboveAndAwayFromEdges", {1.0, 8.0, 7.1118, 7.1122}, false, {}},
        TrustCase{"BelowTheTrustedEnergy",
                  {8.0, 0.5, 0.0893},
                  false,
                  {"Fe at 0.0893 keV (and 1 more energy): below 1 keV the free-atom values"}},
        TrustCase{"AtTheKEdge",
                  {7.112, 8.0},
                  false,
                  {"Fe at 7.112 keV: at the K edge (7.112 keV) the free atom's f' has its "
                   "logarithmic singularity; for values as measured use --broaden or --scan"}},
        TrustCase{"WithinATenthOfAnEV",
                  {7.11195, 7.11205, 7.11209},
                  false,
                  {"Fe at 7.11195 keV (and 2 more energies): at the K edge"}},
        TrustCase{"BroadenedHasNoSingularity", {7.112, 0.5}, true, {"Fe at 0.5 keV: below 1 keV"}},
        TrustCase{"BothKinds",
                  {0.7079, 0.3, 7.112},
                  false,
                  {"Fe at 0.3 keV (and 1 more energy): below", "Fe at 7.112 keV: at the K edge"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The figure the warning rests on: from kTrustedMinKev to 4 keV, more than 2 % from every
// edge, every element's f'' of the default set lies within kTrustedFactor of the median of the
// built-in tables in range (docs/accuracy.md measures the lowest such energy: 0.81 keV).
TEST(Trust, EveryElementWithinTheFactorAboveTheTrustedEnergy) {
    const DataIndex index(DataFiles::inFolder(ZARVEL_DATA_DIR));
    constexpr int kEnergies = 200;
    std::vector<double> kev(kEnergies);
    for (int i = 0; i < kEnergies; ++i)
        kev[i] = kTrustedMinKev * std::pow(4.0 / kTrustedMinKev, i / (kEnergies - 1.0));
    for (int z = 3; z <= 98; ++z) {
        const auto el = index.load(z).element;
        ASSERT_TRUE(el) << z;
        std::vector<double> fp(kEnergies), fpp(kEnergies), mu(kEnergies);
        fpCalcBatch(*el, kev, fp, fpp, mu);
        const auto edges = elementEdges(*el);
        for (int i = 0; i < kEnergies; ++i) {
            if (std::any_of(edges.begin(), edges.end(),
                            [&](const Edge& e) { return std::abs(kev[i] / e.keV - 1) <= 0.02; }))
                continue;
            std::vector<double> refs;
            for (const ReferenceValue& v : referenceValues(kReferenceSources, z, kev[i]))
                if (v.fpp) refs.push_back(*v.fpp);
            ASSERT_FALSE(refs.empty()) << z << " " << kev[i];
            std::sort(refs.begin(), refs.end());
            const std::size_t m = refs.size() / 2;
            const double median = refs.size() % 2 ? refs[m] : 0.5 * (refs[m - 1] + refs[m]);
            EXPECT_LE(fpp[i], kTrustedFactor * median) << z << " at " << kev[i] << " keV";
            EXPECT_GE(fpp[i], median / kTrustedFactor) << z << " at " << kev[i] << " keV";
        }
    }
}

}  // namespace
}  // namespace zarvel
