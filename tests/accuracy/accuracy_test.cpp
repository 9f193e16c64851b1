// Agreement of both committed data sets, computed with the project's own core, with the
// reference tables of data/reference (made by data/reference/make-reference), and the
// energy term each set carries.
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
#include "tables.h"

namespace zarvel {
namespace {

constexpr int kFirstZ = 3;
constexpr int kLastZ = 98;

using test::kDataDir;
using test::medianP95;
using test::readReference;
const std::filesystem::path kOldDir = kDataDir / "cromer-liberman-1981";

// Speed of light in atomic units of the energy term (CODATA 2018 1/α to 7 digits).
constexpr double kTermC = 137.0360;

// |E_tot| in hartree by Z, from the committed table the generator reads.
const std::map<int, double>& totalEnergies() {
    static const std::map<int, double> e = [] {
        std::ifstream in(kDataDir / "etot.tsv");
        if (!in) throw std::runtime_error("cannot open etot.tsv");
        std::map<int, double> r;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream ls(line);
            std::string z, sym, config, etot;
            std::getline(ls, z, '\t');
            std::getline(ls, sym, '\t');
            std::getline(ls, config, '\t');
            std::getline(ls, etot, '\t');
            r[std::stoi(z)] = std::fabs(std::stod(etot));
        }
        return r;
    }();
    return e;
}

// |E_tot|/c² in electrons: the default set's energy term; the older set's is 5/3 of it.
double kisselPrattTerm(int z) {
    return totalEnergies().at(z) / (kTermC * kTermC);
}
// f', f'' and μ of every element at every evaluation point, from the committed files.
struct Computed {
    std::vector<double> energy;                                // keV, by point index
    std::map<int, std::vector<std::array<double, 3>>> values;  // Z -> point -> (FP, FPP, Mu)
};

Computed compute(const std::filesystem::path& dir) {
    Computed r;
    const auto points = readReference("points.tsv");
    for (double w : points.at("wavelength_A")) r.energy.push_back(xkev / w);
    const DataFiles files = DataFiles::inFolder(dir);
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
}

const Computed& computed(bool oldSet) {
    static const Computed current = compute(kDataDir);
    static const Computed old = compute(kOldDir);
    return oldSet ? old : current;
}

// The data sets: folder, the short name its DATASET file gives, and the factor of
// |E_tot|/c² in its energy term.
struct DataSet {
    const char* name;
    bool old;
    double termFactor;
};

void PrintTo(const DataSet& d, std::ostream* os) {
    *os << d.name;
}

class EachSet : public ::testing::TestWithParam<DataSet> {};

TEST_P(EachSet, EveryElementLoadsWithItsEnergyTerm) {
    const DataSet& d = GetParam();
    const auto dir = d.old ? kOldDir : kDataDir;
    const DataFiles files = DataFiles::inFolder(dir);
    for (int z = kFirstZ; z <= kLastZ; ++z) {
        auto el = NewElement(z, files);
        ASSERT_NE(el, nullptr) << "Z " << z;
        EXPECT_EQ(el->Element.ElZ, z);
        EXPECT_GT(el->Orbitals.count(), 0u) << "Z " << z;
        EXPECT_GT(el->Valences.count(), 0u) << "Z " << z;
        // Printed with 6 decimals.
        EXPECT_NEAR(el->Element.ElEterm, d.termFactor * kisselPrattTerm(z), 6e-7) << "Z " << z;
    }
}

TEST_P(EachSet, DatasetFileNamesTheSet) {
    const DataSet& d = GetParam();
    std::ifstream in((d.old ? kOldDir : kDataDir) / "DATASET");
    ASSERT_TRUE(in);
    std::string name, description;
    std::getline(in, name);
    std::getline(in, description);
    EXPECT_EQ(name, d.name);
    EXPECT_NE(description.find(d.old ? "(5/3)|E_tot|" : "|E_tot|/mc^2"), std::string::npos)
        << description;
}

// Far above every edge the orbitals' f' dies away (roughly as E^-1.2: at 5 MeV the exact integral
// of the cross sections gives 5e-5 e for Fe, 0.004 e for Au, 0.008 e for Cf), so f' tends to
// the energy term with its sign changed. A wrong term is off by at least (2/3)|E_tot|/c²
// (0.045 e for Fe) and cannot pass the 0.012 e tolerance.
TEST_P(EachSet, FpFarAboveEveryEdgeIsMinusTheEnergyTerm) {
    const DataSet& d = GetParam();
    const DataFiles files = DataFiles::inFolder(d.old ? kOldDir : kDataDir);
    for (int z : {26, 56, 79, 92, 98}) {
        auto el = NewElement(z, files);
        ASSERT_NE(el, nullptr) << "Z " << z;
        FPCalc(*el, 5000.0);
        EXPECT_NEAR(el->FP, -d.termFactor * kisselPrattTerm(z), 0.012) << "Z " << z;
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, EachSet,
                         ::testing::Values(DataSet{"kissel-pratt", false, 1.0},
                                           DataSet{"cromer-liberman-1981", true, 5.0 / 3.0}),
                         [](const ::testing::TestParamInfo<DataSet>& info) {
                             return std::string(info.param.old ? "CromerLiberman1981"
                                                               : "KisselPratt");
                         });

// At Cu and Mo Kα the sets' f' differ by (2/3)|E_tot|/c² and f'' not at all; the offsets
// are the ones crystallographers see between the conventions.
TEST(Conventions, DefaultSetLiesAboveTheOlderByTwoThirdsOfTheTerm) {
    const DataFiles current = DataFiles::inFolder(kDataDir);
    const DataFiles old = DataFiles::inFolder(kOldDir);
    struct Case {
        int z;
        double offset;  // electrons, (2/3)|E_tot|/c² to 3 decimals
    };
    for (const Case c : {Case{26, 0.045}, Case{56, 0.289}, Case{79, 0.676}, Case{92, 0.996}}) {
        auto a = NewElement(c.z, current);
        auto b = NewElement(c.z, old);
        ASSERT_TRUE(a && b) << "Z " << c.z;
        for (double wavelength : {1.540562, 0.7093}) {
            FPCalc(*a, xkev / wavelength);
            FPCalc(*b, xkev / wavelength);
            EXPECT_NEAR(a->FP - b->FP, 2.0 / 3.0 * kisselPrattTerm(c.z), 2e-6) << "Z " << c.z;
            EXPECT_NEAR(a->FP - b->FP, c.offset, 5e-4) << "Z " << c.z;
            EXPECT_DOUBLE_EQ(a->FPP, b->FPP) << "Z " << c.z;
        }
    }
}

struct Bound {
    const char* name;
    bool oldSet;  // the cromer-liberman-1981 set instead of the default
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
    const auto ref = readReference(b.table);
    const Computed& c = computed(b.oldSet);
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

// Bounds the data sets are made to hold (docs/data.md, docs/accuracy.md), in electrons for
// f' and f'' and as a relative difference for μ. References: exact.tsv, Kramers–Kronig
// integrals of the same orbital cross sections (xraylib) less the energy term (fp: the
// default set's, fp_cl1981: the older set's); sasaki.tsv, Sasaki's tables
// (cctbx.eltbx.sasaki; fp as published with the (5/3)|E_tot|/c² term, fp_kp moved to
// |E_tot|/c²); epdl.tsv, EPDL97 (xraylib Fi, −Fii); chantler.tsv, Chantler (xraydb);
// mu.tsv, xraylib CSb_Photo (Elam).
INSTANTIATE_TEST_SUITE_P(
    CommittedFiles, Agreement,
    ::testing::Values(
        Bound{"ExactFp", false, "exact.tsv", "fp", 0, true, false, 0.01, 0.10},
        Bound{"ExactFpp", false, "exact.tsv", "fpp", 1, true, false, 0.005, 0.03},
        Bound{"EpdlFp", false, "epdl.tsv", "fp", 0, true, false, 0.03, 0.25},
        Bound{"ChantlerFp", false, "chantler.tsv", "fp", 0, true, false, 0.06, 0.30},
        Bound{"SasakiFp", false, "sasaki.tsv", "fp_kp", 0, true, false, 0.012, 0.15},
        Bound{"SasakiFpp", false, "sasaki.tsv", "fpp", 1, true, false, 0.035, 0.25},
        Bound{"MuElam", false, "mu.tsv", "mu_barn", 2, false, true, 0.002, 0.01},
        Bound{"Old1981ExactFp", true, "exact.tsv", "fp_cl1981", 0, true, false, 0.01, 0.10},
        Bound{"Old1981ExactFpp", true, "exact.tsv", "fpp", 1, true, false, 0.005, 0.03},
        Bound{"Old1981SasakiFp", true, "sasaki.tsv", "fp", 0, true, false, 0.012, 0.15},
        Bound{"Old1981SasakiFpp", true, "sasaki.tsv", "fpp", 1, true, false, 0.035, 0.25}),
    [](const ::testing::TestParamInfo<Bound>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
