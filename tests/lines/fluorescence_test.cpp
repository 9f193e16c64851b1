// The fluorescence note of a MAD plan: absorbed fractions worked by hand, a Se-Met protein
// crystal with Fe and Zn at its MAD energies, and the note's wording.
#include <gtest/gtest.h>

#include <vector>

#include "element/atomdata.h"
#include "lines/fluorescence.h"

namespace zarvel {
namespace {

const LineTables& tables() {
    return builtInLineTables();
}

// Fe and Se with cross sections of 100 and 300 barns: Se absorbs 3/4. Its K lines carry
// 3/4 × (1 − 1/7.225) × 0.6019 × rate (xraylib's jump ratio and yield of Se K); Fe's 1/4 of
// its own. H absorbs (it is in the sum) and never fluoresces.
TEST(Fluorescence, StrengthsByHand) {
    const std::vector<CrystalAtom> atoms = {{26, 1, 100}, {34, 1, 300}, {1, 10, 0.0}};
    const auto found = fluorescence(tables(), 13.0, atoms);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].z, 34);
    EXPECT_EQ(found[0].edge->name, "K");
    EXPECT_DOUBLE_EQ(found[0].absorbedFraction, 0.75);
    ASSERT_FALSE(found[0].lines.empty());
    EXPECT_EQ(found[0].lines[0].line->name(), "Kα1");
    EXPECT_DOUBLE_EQ(found[0].lines[0].strength, 0.75 * (1 - 1 / 7.225) * 0.6019 * 0.56948);
    std::vector<std::string> names;
    for (const FluorescentLine& l : found[0].lines) names.push_back(l.line->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Kα1", "Kα2", "Kβ1"}));  // Kβ3 4.4 % is weak
    EXPECT_EQ(found[1].z, 26);
    EXPECT_DOUBLE_EQ(found[1].absorbedFraction, 0.25);
    EXPECT_DOUBLE_EQ(found[1].lines[0].strength, 0.25 * (1 - 1 / 7.893) * 0.3546 * 0.58357);
}

// Below Se K (12.6578 keV) Se's deepest excited level is L1, whose lines are far weaker than
// Fe's K lines at 1/4 of the absorption: Se drops out of the note.
TEST(Fluorescence, BelowTheEdgeTheNextLevelAndTheWeakLeftOut) {
    const std::vector<CrystalAtom> atoms = {{26, 1, 100}, {34, 1, 300}};
    const auto found = fluorescence(tables(), 12.6, atoms);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].z, 26);
    // At the tabulated edge itself (a free-atom MAD plan's inflection) the K level counts.
    const auto atEdge = fluorescence(tables(), tables().edge(34, 0)->keV, atoms);
    ASSERT_EQ(atEdge.size(), 2u);
    EXPECT_EQ(atEdge[0].z, 34);
    EXPECT_EQ(atEdge[0].edge->name, "K");
    const auto none = fluorescence(tables(), 5.0, std::vector<CrystalAtom>{{26, 1, 100}});
    ASSERT_EQ(none.size(), 1u);  // below Fe K, Fe alone: its L lines, however weak
    EXPECT_EQ(none[0].edge->name, "L1");
}

// A Se-Met protein crystal with an iron and two zinc sites, at its Se K peak and remote
// (12.6618, 12.8078 keV), and below the edge, where Zn leads: Se, Zn, Fe and S K fluoresce above it
// (S at 2.3 keV, which air and a detector's window mostly stop); C, N and O absorb much of the rest
// but their yields (below 1 %) keep them out of the note.
TEST(Fluorescence, SeMetProteinWithIronAndZinc) {
    const std::vector<std::pair<int, double>> formula = {{6, 1500}, {1, 2400}, {7, 400}, {8, 450},
                                                         {16, 12},  {34, 8},   {26, 1},  {30, 2}};
    auto atomsAt = [&](double keV) {
        std::vector<CrystalAtom> atoms;
        for (const auto& [z, n] : formula) {
            if (z == 1) {
                atoms.push_back({z, n, 0.0});  // H: no orbitals in the data files, negligible
                continue;
            }
            auto el = NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
            atoms.push_back({z, n, photoAbsorptionBarn(*el, keV)});
        }
        return atoms;
    };
    for (double keV : {12.6618, 12.8078}) {
        const auto found = fluorescence(tables(), keV, atomsAt(keV));
        ASSERT_EQ(found.size(), 4u) << keV << ": " << fluorescenceNote(keV, found);
        std::vector<int> zs;
        for (const FluorescingElement& f : found) zs.push_back(f.z);
        EXPECT_EQ(zs, (std::vector<int>{34, 30, 26, 16}));
        EXPECT_GT(found[0].absorbedFraction, 0.3);
    }
    EXPECT_EQ(fluorescenceNote(12.6618, fluorescence(tables(), 12.6618, atomsAt(12.6618))),
              "at 12.6618 keV: Se K (Kα1 11.222 keV), Zn K (Kα1 8.639 keV), Fe K (Kα1 6.404 keV) "
              "and S K (Kα1 2.308 keV) fluoresce");
    const auto below = fluorescence(tables(), 12.65, atomsAt(12.65));
    ASSERT_FALSE(below.empty());
    EXPECT_EQ(below[0].z, 30);
    for (const FluorescingElement& f : below) {
        if (f.z == 34) {
            EXPECT_NE(f.edge->name, "K");  // Se only from its L levels below K
        }
    }
}

TEST(Fluorescence, NoteWording) {
    EXPECT_EQ(fluorescenceNote(12.6618, {}), "at 12.6618 keV: nothing fluoresces");
    const auto one = fluorescence(tables(), 7.2, std::vector<CrystalAtom>{{26, 1, 100}});
    EXPECT_EQ(fluorescenceNote(7.2, one), "at 7.2000 keV: Fe K (Kα1 6.404 keV) fluoresces");
    EXPECT_TRUE(fluorescence(tables(), 7.2, std::vector<CrystalAtom>{{26, 1, 0}}).empty());
}

}  // namespace
}  // namespace zarvel
