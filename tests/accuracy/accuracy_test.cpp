// Agreement of the committed data files, computed with the project's own core, with the
// reference tables of data/reference (made by data/reference/make-reference).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

constexpr int kFirstZ = 3;
constexpr int kLastZ = 98;

const std::filesystem::path kDataDir{ZARVEL_DATA_DIR};

// A tab-separated table with a header line: column name -> values.
std::map<std::string, std::vector<double>> readTsv(const std::string& name) {
    std::ifstream in(kDataDir / "reference" / name);
    if (!in) throw std::runtime_error("cannot open reference table " + name);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> head;
    std::istringstream hs(line);
    for (std::string h; std::getline(hs, h, '\t');) head.push_back(h);
    std::map<std::string, std::vector<double>> cols;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string cell;
        for (const auto& h : head) {
            std::getline(ls, cell, '\t');
            cols[h].push_back(std::stod(cell));
        }
    }
    return cols;
}

// f', f'' and μ of every element at every evaluation point, from the committed files.
struct Computed {
    std::vector<double> energy;                                // keV, by point index
    std::map<int, std::vector<std::array<double, 3>>> values;  // Z -> point -> (FP, FPP, Mu)
};

const Computed& computed() {
    static const Computed c = [] {
        Computed r;
        const auto points = readTsv("points.tsv");
        for (double w : points.at("wavelength_A")) r.energy.push_back(xkev / w);
        const DataFiles files = DataFiles::inFolder(kDataDir);
        for (int z = kFirstZ; z <= kLastZ; ++z) {
            auto el = NewElement(z, files);
            if (!el) continue;
            auto& rows = r.values[z];
            for (double e : r.energy) {
                FPCalc(*el, e);
                rows.push_back({el->FP, el->FPP, el->Mu});
            }
        }
        return r;
    }();
    return c;
}

// Median and 95th percentile (linear between order statistics) of |x|.
std::pair<double, double> medianP95(std::vector<double> x) {
    for (double& v : x) v = std::fabs(v);
    std::sort(x.begin(), x.end());
    auto at = [&](double q) {
        const double pos = q * static_cast<double>(x.size() - 1);
        const auto lo = static_cast<size_t>(std::floor(pos));
        const size_t hi = std::min(lo + 1, x.size() - 1);
        return x[lo] + (pos - static_cast<double>(lo)) * (x[hi] - x[lo]);
    };
    return {at(0.5), at(0.95)};
}

TEST(DataFiles, EveryElementLoads) {
    const DataFiles files = DataFiles::inFolder(kDataDir);
    for (int z = kFirstZ; z <= kLastZ; ++z) {
        auto el = NewElement(z, files);
        ASSERT_NE(el, nullptr) << "Z " << z;
        EXPECT_EQ(el->Element.ElZ, z);
        EXPECT_GT(el->Orbitals.count(), 0u) << "Z " << z;
        EXPECT_GT(el->Valences.count(), 0u) << "Z " << z;
        // The energy term, (5/3)|E_tot|/c², lies between Li's 0.0006 e and Cf's 2.94 e.
        EXPECT_GT(el->Element.ElEterm, 5e-4) << "Z " << z;
        EXPECT_LT(el->Element.ElEterm, 3.0) << "Z " << z;
    }
}

struct Bound {
    const char* name;
    const char* table;
    const char* column;
    int quantity;   // 0 f', 1 f'', 2 μ
    bool farOnly;   // only points more than 1 % in energy from every edge
    bool relative;  // compare model/reference − 1
    double median;  // bound on the median of the absolute difference
    double p95;     // bound on its 95th percentile
};

void PrintTo(const Bound& b, std::ostream* os) {
    *os << b.name;
}

class Agreement : public ::testing::TestWithParam<Bound> {};

TEST_P(Agreement, HoldsBounds) {
    const Bound& b = GetParam();
    const auto ref = readTsv(b.table);
    const Computed& c = computed();
    std::vector<double> diff;
    const auto& zs = ref.at("Z");
    for (size_t i = 0; i < zs.size(); ++i) {
        if (b.farOnly && ref.at("far")[i] < 0.5) continue;
        const int z = static_cast<int>(zs[i]);
        const auto p = static_cast<size_t>(ref.at("point")[i]);
        ASSERT_TRUE(c.values.count(z)) << "Z " << z << " did not load";
        const double model = c.values.at(z).at(p)[b.quantity];
        const double want = ref.at(b.column)[i];
        diff.push_back(b.relative ? model / want - 1.0 : model - want);
    }
    ASSERT_GT(diff.size(), 10000u);
    const auto [median, p95] = medianP95(diff);
    EXPECT_LE(median, b.median);
    EXPECT_LE(p95, b.p95);
    RecordProperty("median", std::to_string(median));
    RecordProperty("p95", std::to_string(p95));
}

// Bounds the data files are made to hold (docs/data.md, docs/accuracy.md), in electrons for
// f' and f'' and as a relative difference for μ. References: exact.tsv, Kramers–Kronig
// integrals of the same orbital cross sections (xraylib) less the energy term; sasaki.tsv,
// Sasaki's tables (cctbx.eltbx.sasaki); mu.tsv, xraylib CSb_Photo (Elam).
INSTANTIATE_TEST_SUITE_P(
    CommittedFiles, Agreement,
    ::testing::Values(Bound{"ExactFp", "exact.tsv", "fp", 0, true, false, 0.01, 0.10},
                      Bound{"ExactFpp", "exact.tsv", "fpp", 1, true, false, 0.005, 0.03},
                      Bound{"SasakiFp", "sasaki.tsv", "fp", 0, true, false, 0.012, 0.15},
                      Bound{"SasakiFpp", "sasaki.tsv", "fpp", 1, true, false, 0.035, 0.25},
                      Bound{"MuElam", "mu.tsv", "mu_barn", 2, false, true, 0.002, 0.01}),
    [](const ::testing::TestParamInfo<Bound>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
