// The reference tables: the stored values at their own energies, the sources' rules between
// them, the ranges, the reader's refusals and the spread's note.
#include "references/references.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/namedrow.h"
#include "element/datafileerror.h"

namespace zarvel {

// The tables' rows in test names by their names, not their bytes.
void PrintTo(ReferenceSource source, std::ostream* os) {
    *os << referenceName(source);
}

namespace {

bool within(double got, double want, double rel) {
    return std::abs(got - want) <= rel * std::abs(want) + 1e-300;
}

class EachTable : public testing::TestWithParam<ReferenceSource> {};

// Every stored row reads back, through the interpolation, within 1e-6 relative: the stored
// numbers are the source's own at its own energies (data/make-references checks that against
// xraydb, periodictable and xraylib), so the program reproduces each source at its points.
TEST_P(EachTable, ReproducesItsRowsAtTheirEnergies) {
    const ReferenceTable& t = builtInReference(GetParam());
    int checked = 0;
    for (int z = 3; z <= 98; ++z) {
        const auto r = t.rows(z);
        for (std::size_t i = 0; i < r.kev.size(); ++i) {
            // An edge's energy given twice holds two values; either side is the table's.
            const bool repeated = (i > 0 && r.kev[i - 1] == r.kev[i]) ||
                                  (i + 1 < r.kev.size() && r.kev[i + 1] == r.kev[i]);
            if (repeated) continue;
            const auto fpp = t.fpp(z, r.kev[i]);
            ASSERT_TRUE(fpp) << z << " " << r.kev[i];
            EXPECT_TRUE(within(*fpp, r.fpp[i], 1e-6)) << z << " " << r.kev[i] << " " << *fpp;
            const auto fp = t.fp(z, r.kev[i]);
            if (std::isnan(r.fp[i])) {
                EXPECT_FALSE(fp) << z << " " << r.kev[i];
            } else {
                ASSERT_TRUE(fp) << z << " " << r.kev[i];
                EXPECT_TRUE(within(*fp, r.fp[i], 1e-6)) << z << " " << r.kev[i] << " " << *fp;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 40000);
}

// Never extrapolated: just outside an element's rows there is no value.
TEST_P(EachTable, NothingOutsideItsRange) {
    const ReferenceTable& t = builtInReference(GetParam());
    for (int z : {3, 26, 79, 92}) {
        const double lo = *t.minKeV(z), hi = *t.maxKeV(z);
        EXPECT_TRUE(t.fpp(z, lo));
        EXPECT_TRUE(t.fpp(z, hi));
        EXPECT_FALSE(t.fpp(z, lo * (1 - 1e-9)));
        EXPECT_FALSE(t.fp(z, hi * (1 + 1e-9)));
    }
    EXPECT_FALSE(t.fp(2, 8.0));
    EXPECT_FALSE(t.fp(99, 8.0));
}

INSTANTIATE_TEST_SUITE_P(References, EachTable, testing::ValuesIn(kReferenceSources),
                         [](const auto& info) { return std::string(referenceName(info.param)); });

// The ranges each source covers (docs/data.md): Chantler 1 eV-1 MeV and Henke 10 eV-30 keV
// to U, EPDL97 as xraylib gives it 10 eV-10 MeV to Cf.
TEST(References, Ranges) {
    const auto& ch = builtInReference(ReferenceSource::Chantler);
    const auto& he = builtInReference(ReferenceSource::Henke);
    const auto& ep = builtInReference(ReferenceSource::Epdl97);
    EXPECT_NEAR(*ch.minKeV(79), 0.00101, 1e-9);
    EXPECT_GT(*ch.maxKeV(79), 900.0);
    EXPECT_FALSE(ch.minKeV(93));
    EXPECT_NEAR(*he.minKeV(79), 0.010, 1e-9);
    EXPECT_NEAR(*he.maxKeV(79), 30.0, 1e-9);
    EXPECT_NEAR(*ep.minKeV(98), 0.010, 1e-9);
    EXPECT_NEAR(*ep.maxKeV(98), 10000.0, 1e-6);
}

// Between rows, log-log for Chantler and Henke: At at 2.9682 keV, worked out here from the
// two neighbouring rows of each table (xraydb: 2951.6384 eV f1-Z -34.8363419, 2981.1548 eV
// -31.8696932, f_NT -0.018874; periodictable: 2929.11 eV f1 45.5963, 2976.48 eV 51.8626).
TEST(References, LogLogBetweenRows) {
    const double x = std::log(2968.2);
    {
        const double x0 = std::log(2951.6384), x1 = std::log(2981.1548);
        const double base = 85 - 0.018874;
        const double y0 = -34.8363419 + 0.018874 + base, y1 = -31.8696932 + 0.018874 + base;
        const double t = (x - x0) / (x1 - x0);
        const double want = std::exp(std::log(y0) + t * (std::log(y1) - std::log(y0))) - base;
        EXPECT_NEAR(*builtInReference(ReferenceSource::Chantler).fp(85, 2.9682), want, 1e-5);
        EXPECT_NEAR(want, -33.2, 0.05);  // the figure
    }
    {
        const double x0 = std::log(2929.11), x1 = std::log(2976.48);
        const double t = (x - x0) / (x1 - x0);
        const double want =
            std::exp(std::log(45.5963) + t * (std::log(51.8626) - std::log(45.5963))) - 85;
        EXPECT_NEAR(*builtInReference(ReferenceSource::Henke).fp(85, 2.9682), want, 1e-5);
    }
    // EPDL97 as xraylib 4.0.0 gives it: Fi(85, 2.9682) = -33.79586, -Fii = 33.74989; the grid
    // keeps straight lines within 0.01 e or 0.2 % of xraylib.
    EXPECT_NEAR(*builtInReference(ReferenceSource::Epdl97).fp(85, 2.9682), -33.79586, 0.07);
    EXPECT_NEAR(*builtInReference(ReferenceSource::Epdl97).fpp(85, 2.9682), 33.74989, 0.07);
}

constexpr std::string_view kHead = "source\ttest\nrule\tloglog\neV\tfp\tfpp\n";

// Where an end of an interval is not positive, log-log cannot hold: linear in ln E there.
// f1 total = fp + base: -2 + 1 = -1 and 3 + 1 = 4; f'' 0 and 4.
TEST(References, LinearWhereAnEndIsNotPositive) {
    const auto t =
        ReferenceTable::read(std::string(kHead) + "Z\t3\t1\n100\t-2\t0\n400\t3\t4\n", "x");
    EXPECT_NEAR(*t.fp(3, 0.2), -2 + 0.5 * 5, 1e-12);
    EXPECT_NEAR(*t.fpp(3, 0.2), 2.0, 1e-12);
    // Both ends positive: log-log, the geometric mean at the middle of ln E.
    const auto u =
        ReferenceTable::read(std::string(kHead) + "Z\t3\t1\n100\t1\t1\n400\t3\t4\n", "x");
    EXPECT_NEAR(*u.fp(3, 0.2), std::sqrt(2.0 * 4.0) - 1, 1e-12);
    EXPECT_NEAR(*u.fpp(3, 0.2), 2.0, 1e-12);
}

// No f′ at either end of the interval: none between either.
TEST(References, MissingValueLeavesTheIntervalEmpty) {
    const auto t =
        ReferenceTable::read(std::string(kHead) + "Z\t3\t3\n100\t\t1\n200\t1\t2\n400\t2\t3\n", "x");
    EXPECT_FALSE(t.fp(3, 0.15));
    EXPECT_TRUE(t.fp(3, 0.3));
    EXPECT_TRUE(t.fpp(3, 0.15));
}

struct BadText {
    const char* name;
    std::string text;
    const char* reason;
};

class ReferenceBadText : public testing::TestWithParam<BadText> {};

TEST_P(ReferenceBadText, IsRefusedWithItsLine) {
    try {
        ReferenceTable::read(GetParam().text, "T.TSV");
        FAIL() << "read";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.code(), 106);
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    References, ReferenceBadText,
    testing::Values(
        BadText{"NoSource", "rule\tloglog\n", "expected \"source\""},
        BadText{"UnknownRule", "source\tx\nrule\tcubic\n", "loglog or linear"},
        BadText{"WrongHeader", "source\tx\nrule\tlinear\nkeV\tfp\tfpp\n", "column names"},
        BadText{"RowFirst", std::string(kHead) + "100\t1\t1\n", "before the first element"},
        BadText{"NoBase", std::string(kHead) + "Z\t3\n", "base of f1"},
        BadText{"Descending", std::string(kHead) + "Z\t3\t3\n200\t1\t1\n100\t1\t1\n",
                "must not descend"},
        BadText{"BadNumber", std::string(kHead) + "Z\t3\t3\n100\t1e999\t1\n200\t1\t1\n",
                "not a number"},
        BadText{"NegativeEnergy", std::string(kHead) + "Z\t3\t3\n-1\t1\t1\n", "positive energy"},
        BadText{"OneRow", std::string(kHead) + "Z\t3\t3\n100\t1\t1\n", "one energy only"},
        BadText{"Twice", std::string(kHead) + "Z\t3\t3\n1\t1\t1\n2\t1\t1\nZ\t3\t3\n", "twice"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(References, Names) {
    for (ReferenceSource s : kReferenceSources) EXPECT_EQ(referenceByName(referenceName(s)), s);
    EXPECT_FALSE(referenceByName("Chantler"));
    EXPECT_EQ(referenceNamesText(), "chantler, henke, epdl97");
}

TEST(References, SpreadAndItsNote) {
    const double v[] = {-29.75, -33.17, -34.31, -33.80};
    EXPECT_NEAR(*spreadOf(v), 4.56, 1e-12);
    EXPECT_FALSE(spreadOf(std::span(v, 1)));
    EXPECT_EQ(spreadNote(1.94), "tables differ by 1.9 e here");
    EXPECT_EQ(spreadNote(0.5), "");
    EXPECT_EQ(spreadNote(std::nan("")), "");
}

}  // namespace
}  // namespace zarvel
