// The batch path against FPCalc, energy by energy, on the committed data files.
#include "dispersion/fpbatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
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

struct BatchCase {
    int z;
    detmath::Isa isa;
    std::string name() const {
        return std::string(isa == detmath::Isa::avx2 ? "Avx2" : "Baseline") + "Z" +
               std::to_string(z);
    }
    friend void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name(); }
};

class FpCalcBatchAgrees : public ::testing::TestWithParam<BatchCase> {};

// Bit for bit in each instruction set, so that the plain x86-64 code and the AVX2 code give
// the same bits too, on this machine and on any other.
TEST_P(FpCalcBatchAgrees, WithFPCalcAtEveryEnergy) {
    const detmath::Isa isa = GetParam().isa;
    if (!detmath::supported(isa)) GTEST_SKIP() << "this CPU (or build) has no AVX2";
    auto el = NewElement(GetParam().z, kData);
    ASSERT_TRUE(el);
    const std::vector<double> kev = denseEnergies(*el);
    const std::size_t n = kev.size();
    std::vector<double> fp(n), fpp(n), mu(n);
    fpCalcBatch(*el, kev, fp, fpp, mu, isa);
    int bad = 0;
    for (std::size_t i = 0; i < n; ++i) {
        FPCalc(*el, kev[i]);
        const bool same = fp[i] == el->FP && fpp[i] == el->FPP && mu[i] == el->Mu;
        if (!same && ++bad <= 5)
            ADD_FAILURE() << std::setprecision(17) << "E = " << kev[i] << " keV: batch " << fp[i]
                          << " " << fpp[i] << " " << mu[i] << ", FPCalc " << el->FP << " "
                          << el->FPP << " " << el->Mu;
    }
    EXPECT_EQ(bad, 0);
}

// Light to heavy: Li (fewest orbitals), Si, Fe, Ag, Gd, Au, U, Cf (most), in both
// instruction sets.
std::vector<BatchCase> batchCases() {
    std::vector<BatchCase> cases;
    for (detmath::Isa isa : {detmath::Isa::baseline, detmath::Isa::avx2})
        for (int z : {3, 14, 26, 47, 64, 79, 92, 98}) cases.push_back({z, isa});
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
