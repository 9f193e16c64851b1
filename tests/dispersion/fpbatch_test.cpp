// The batch path against FPCalc, energy by energy, on the committed data files.
#include "dispersion/fpbatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "poles.h"

namespace zarvel {
namespace {

const DataFiles kData = DataFiles::inFolder(ZARVEL_DATA_DIR);

// A dense table: 4000 energies spread logarithmically over 1e-3..1e4 keV, every binding
// energy exactly and a relative 1e-12, 1e-9, 1e-6 and 1e-3 either side of it, every table
// point and the ends of each node's blend (where a node takes its own cross section), and
// every energy at which a quadrature node sits exactly on the pole or a few doubles to 1e-12
// relative off it (the principal value's band).
std::vector<double> denseEnergies(const TElement& el) {
    std::vector<double> kev;
    for (int i = 0; i < 4000; ++i) kev.push_back(1e-3 * std::pow(1e7, i / 3999.0));
    for (const auto& o : el.Orbitals) {
        const double b = o->Orbital.BindEn;
        kev.push_back(b);
        for (double d : {1e-12, 1e-9, 1e-6, 1e-3}) {
            kev.push_back(b * (1 - d));
            kev.push_back(b * (1 + d));
        }
        const OrbRec& r = o->Orbital;
        for (int j = 0; j < r.Nval; ++j) {
            for (double t :
                 {r.LEner[j] - r.NodeBlend[j], r.LEner[j], r.LEner[j] + r.NodeBlend[j]}) {
                const double e = std::exp(t);
                kev.insert(kev.end(), {std::nextafter(e, 0.0), e, std::nextafter(e, 1e300)});
            }
        }
        for (const test::Pole& p : test::polesOf(o->Orbital)) kev.push_back(p.kev);
        for (const test::NearPole& p : test::nearPolesOf(o->Orbital)) kev.push_back(p.kev);
    }
    // Unsorted on purpose: blocks then hold energies on both sides of an edge.
    std::reverse(kev.begin() + 2000, kev.end());
    return kev;
}

// With the vector exp and log (within 4 units in the last place) a result is within a few
// units in the last place of the largest term that went into it; near a zero of f' that is
// more than its own last place (worst seen: 2.2e-12 of 1 e, Ag at 62 eV with the AVX2
// functions). 1e-10 relative to max(|value|, 1 e) for f' and f'', relative for mu, is the
// bound the header states.
constexpr double kRelTol = 1e-10;

bool near(double batch, double scalar, double floor, BatchMath math) {
    if (math == BatchMath::exact) return batch == scalar;
    return std::abs(batch - scalar) <= kRelTol * std::max(std::abs(scalar), floor);
}

struct BatchCase {
    int z;
    BatchMath math;
    std::string name() const {
        return std::string(math == BatchMath::exact ? "Exact" : "Vector") + "Z" + std::to_string(z);
    }
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name(); }
};

class FpCalcBatchAgrees : public ::testing::TestWithParam<BatchCase> {};

TEST_P(FpCalcBatchAgrees, WithFPCalcAtEveryEnergy) {
    const BatchMath math = GetParam().math;
    auto el = NewElement(GetParam().z, kData);
    ASSERT_TRUE(el);
    const std::vector<double> kev = denseEnergies(*el);
    const std::size_t n = kev.size();
    std::vector<double> fp(n), fpp(n), mu(n);
    fpCalcBatch(*el, kev, fp, fpp, mu, math);
    double worst = 0;
    int bad = 0;
    for (std::size_t i = 0; i < n; ++i) {
        FPCalc(*el, kev[i]);
        const bool ok = near(fp[i], el->FP, 1.0, math) && near(fpp[i], el->FPP, 1.0, math) &&
                        near(mu[i], el->Mu, 1e-300, math);
        worst = std::max(worst, std::abs(fp[i] - el->FP) / std::max(std::abs(el->FP), 1.0));
        if (!ok && ++bad <= 5)
            ADD_FAILURE() << "E = " << kev[i] << " keV: batch " << fp[i] << " " << fpp[i] << " "
                          << mu[i] << ", FPCalc " << el->FP << " " << el->FPP << " " << el->Mu;
    }
    RecordProperty("worst_fp_relative", std::to_string(worst));
}

// Light to heavy: Li (fewest orbitals), Si, Fe, Ag, Gd, Au, U, Cf (most), both kinds of
// exp and log.
std::vector<BatchCase> batchCases() {
    std::vector<BatchCase> cases;
    for (BatchMath m : {BatchMath::exact, BatchMath::vector})
        for (int z : {3, 14, 26, 47, 64, 79, 92, 98}) cases.push_back({z, m});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Elements, FpCalcBatchAgrees, ::testing::ValuesIn(batchCases()),
                         [](const auto& info) { return info.param.name(); });

TEST(FpCalcBatch, EmptyAndMismatchedSpans) {
    auto el = NewElement(26, kData);
    ASSERT_TRUE(el);
    std::vector<double> none;
    EXPECT_NO_THROW(fpCalcBatch(*el, none, none, none, none));
    std::vector<double> kev{8.0, 9.0}, one(1), two(2);
    EXPECT_THROW(fpCalcBatch(*el, kev, two, two, one), std::invalid_argument);
}

}  // namespace
}  // namespace zarvel
