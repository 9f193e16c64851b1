// Data files that once broke the readers or the computation, and what they give now.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "common/expecterror.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

const std::filesystem::path kData(ZARVEL_TEST_DATA_DIR);

// The case's own file, with the worked example's file for the other one.
DataFiles filesOf(const std::string& dir) {
    const auto own = kData / "fuzz-regressions" / dir;
    DataFiles f = DataFiles::inFolder(kData / "example");
    if (std::filesystem::exists(own / "ATOMDATA.ASC")) f.atomData = own / "ATOMDATA.ASC";
    if (std::filesystem::exists(own / "XSECT.DAT")) f.xsect = own / "XSECT.DAT";
    return f;
}

// f', f'' and μ over the window's wavelengths, at and around every binding energy, and a
// few energies beyond the window; f0 of every valence from sin θ/λ 0 to sin 80° / 0.16 Å.
void expectFiniteResults(TElement& el) {
    std::vector<double> energies;
    for (int i = 0; i <= 540; i += 20) energies.push_back(xkev / (0.16 + i * (3.0 - 0.16) / 540));
    for (double k : {1e-3, 1.0, 100.0, 1e4}) energies.push_back(k);
    for (const auto& o : el.Orbitals)
        for (double f : {1.0, 1 - 1e-12, 1 + 1e-12})
            if (o->Orbital.BindEn >= 1e-3 && o->Orbital.BindEn <= 1e4)
                energies.push_back(o->Orbital.BindEn * f);
    for (double kev : energies) {
        FPCalc(el, kev);
        EXPECT_TRUE(std::isfinite(el.FP) && std::isfinite(el.FPP) && std::isfinite(el.Mu))
            << kev << " keV: " << el.FP << " " << el.FPP << " " << el.Mu;
    }
    for (const auto& v : el.Valences)
        for (double s : {0.0, 1.0, 3.0, 6.2, 1e3})
            EXPECT_TRUE(std::isfinite(ScatFac(*v, s))) << v->Valence.ValSym.view() << " " << s;
}

struct RegressionCase {
    const char* name;
    const char* dir;
    int line;            ///< 0: the element loads; else the line of error 106
    const char* text;    ///< offending text of the error
    const char* reason;  ///< reason of the error
    friend void PrintTo(const RegressionCase& c, std::ostream* os) { *os << c.name; }
};

class FuzzRegression : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(FuzzRegression, LoadsWithFiniteResultsOrFailsWithError106) {
    const auto& c = GetParam();
    const DataFiles files = filesOf(c.dir);
    if (c.line == 0) {
        auto el = NewElement(26, files);
        ASSERT_TRUE(el);
        expectFiniteResults(*el);
        return;
    }
    EXPECT_TRUE(test::failsWith([&] { NewElement(26, files); },
                                {106, files.xsect, c.line, c.text, c.reason}));
}

// Values beyond 1e30 overflowed the quadrature (NaN or infinite f', f'', μ); they are now
// refused where they stand. Up to that bound everything loads and stays finite. The first
// fixture's form-factor fits overflowed ScatFac (found by fuzzing: b3 = -0.25 at 1e3 Å⁻¹).
INSTANTIATE_TEST_SUITE_P(
    Cases, FuzzRegression,
    ::testing::Values(
        RegressionCase{"FormFactorOverflow", "scatfac-overflow", 0, "", ""},
        // Found by fuzzing: small plausible numbers whose parabola, extrapolated to 1e4 keV,
        // gave ln σ of about 700 and f' of -inf.
        RegressionCase{"ExtrapolatedCrossSection", "extrapolated-cross-section", 0, "", ""},
        RegressionCase{"LargestAcceptedValues", "largest-accepted-values", 0, "", ""},
        RegressionCase{"UnusedPairElevenEnergy", "unused-pair-eleven-energy", 0, "", ""},
        RegressionCase{"HugeBindingEnergy", "huge-binding-energy", 1, "1e+300",
                       "binding energy too large"},
        RegressionCase{"HugeTableEnergy", "huge-table-energy", 2, "1e+300",
                       "table energy too large"},
        RegressionCase{"HugeCrossSection", "huge-cross-section", 3, "-1e+300",
                       "cross section too large"},
        RegressionCase{"HugeEnergyTerm", "huge-energy-term", 6, "2e+30", "energy term too large"}),
    [](const auto& info) { return info.param.name; });

// The capped form factor keeps the fit's value where the fit is sane: at sin θ/λ = 0 the sum
// of the a's and c of the fixture's first line, 10.5 + 7.125 + 3.25 + 2.125 + 1.5 (4 ulp).
TEST(FuzzRegressionFormFactor, SaneFitUnchanged) {
    auto el = NewElement(26, filesOf("scatfac-overflow"));
    ASSERT_TRUE(el);
    ASSERT_EQ(el->Valences.count(), 2u);
    EXPECT_DOUBLE_EQ(ScatFac(*el->Valences.at(0), 0.0), 24.5);
    // At 6.2 Å⁻¹ (s² = 38.44) the a1 and a4 terms fall below exp(-35) and are left out; the
    // a3 term grows, as b3 = -0.25 < 0.
    const double expected = 1.5 + 7.125 * std::exp(-0.375 * 38.44) + 3.25 * std::exp(0.25 * 38.44);
    EXPECT_NEAR(ScatFac(*el->Valences.at(0), 6.2), expected, 1e-12 * expected);
}

}  // namespace
}  // namespace zarvel
