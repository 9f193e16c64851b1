// Tests of the page's edges and lines: which lines are marked at which range, the finder's
// rows and refusals, what showing a row does, and the fluorescence note of a plan.
#include "web/model/linesview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "attenuation/scattering.h"
#include "dispersion/inputlimits.h"
#include "element/atomdata.h"
#include "lines/finder.h"
#include "lines/fluorescence.h"
#include "web/model/session.h"

namespace zarvel {
namespace {

WebSession session() {
    return WebSession(ZARVEL_DATA_DIR);
}

struct MarkCase {
    const char* name;
    std::vector<std::string> elements;
    EnergyRange range;
    std::vector<std::string> marks;  ///< every mark's text, most photons first
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class LineMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(LineMarks, StrongOnlyUnlessZoomedIn) {
    WebSession s = session();
    for (const auto& e : GetParam().elements) ASSERT_EQ(s.addElementText(e), "") << e;
    s.curves().setRange(GetParam().range);
    std::vector<std::string> texts;
    for (const LineMark& m : s.lineMarks()) {
        texts.push_back(m.text);
        EXPECT_GE(m.keV, GetParam().range.fromKeV) << m.text;
        EXPECT_LE(m.keV, GetParam().range.toKeV) << m.text;
    }
    EXPECT_EQ(texts, GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LineMarks,
    ::testing::Values(
        // 4–77 keV: the K lines of rate 5 % and more; Kβ3 (4.4 %) and Kβ2 are left out.
        MarkCase{"MainRangeStrongOnly", {"Se"}, mainWindowRange(), {"Se Kα1", "Se Kα2", "Se Kβ1"}},
        // The K edge's preset is zoomed in: Kβ2 and K-N2 (0.5 % and 0.2 %), at one energy,
        // under one label, the stronger first.
        MarkCase{"EdgePresetZoomedIn", {"Se"}, rangeAroundEdge(12.6578), {"Se Kβ2, K-N2"}},
        // Lα1 and Lα2 share 1.3791 keV; Lη, Lℓ (under 5 %) are not marked at this width.
        MarkCase{
            "SameEnergyOneMark", {"Se"}, {1.1, 1.7}, {"Se Lα1, Lα2", "Se Lβ1", "Se Lβ3", "Se Lβ4"}},
        // Every chosen element's lines by photons per vacancy: Fe Kα1 (0.584 × 0.355) before
        // Se Kα2 (0.294 × 0.602).
        MarkCase{"TwoElements",
                 {"Fe", "Se"},
                 {5, 13},
                 {"Se Kα1", "Fe Kα1", "Se Kα2", "Fe Kα2", "Se Kβ1", "Fe Kβ1"}},
        MarkCase{"NoElement", {}, mainWindowRange(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineMarks, ZoomedInIsATenthOfTheMiddleEnergy) {
    EXPECT_EQ(markedLineRate({9.5, 10.5}), kZoomedInLineRate);
    EXPECT_EQ(markedLineRate({9, 11}), kStrongLineRate);
    EXPECT_EQ(markedLineRate(rangeAroundEdge(80.725)), kZoomedInLineRate);
}

TEST(LineMarks, TakeTheirElementsCurve) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Fe"), "");
    ASSERT_EQ(s.addElementText("Se"), "");
    s.removeElement(26);
    ASSERT_EQ(s.addElementText("Cu"), "");
    for (const LineMark& m : s.lineMarks())
        EXPECT_EQ(m.curve, m.text.rfind("Se ", 0) == 0 ? 0 : 1) << m.text;
}

struct FinderCase {
    const char* name;
    std::string keV, within, elements;
    std::string error;
};

void PrintTo(const FinderCase& c, std::ostream* os) {
    *os << c.name;
}

class FinderRefusals : public ::testing::TestWithParam<FinderCase> {};

TEST_P(FinderRefusals, SayWhyAndListNothing) {
    const FinderCase& c = GetParam();
    const FinderResult r = findRows(c.keV, c.within, c.elements);
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.summary, "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FinderRefusals,
    ::testing::Values(
        FinderCase{"NoEnergyYet", " ", "", "", ""},
        FinderCase{"EnergyNoNumber", "12.6a", "", "", "Not a number: '12.6a'"},
        FinderCase{"EnergyInfinite", "inf", "", "", "Not a number: 'inf'"},
        FinderCase{"EnergyZero", "0", "", "", pointRefusal(PointKind::Energy, 0, "0")},
        FinderCase{"EnergyAboveTheComputation", "2e4", "", "",
                   pointRefusal(PointKind::Energy, 2e4, "2e4")},
        FinderCase{"WindowZero", "12.658", "0", "", withinRefusal(0, "0")},
        FinderCase{"WindowNoNumber", "12.658", "wide", "", withinRefusal(0, "wide")},
        FinderCase{"WindowTooWide", "12.658", "1e6", "", withinRefusal(1e6, "1e6")},
        FinderCase{"UnknownElement", "12.658", "", "Fe, Xx", "unknown element 'Xx'"},
        FinderCase{"Hydrogen", "12.658", "", "H", "No calculation possible for H or He"}),
    [](const auto& info) { return std::string(info.param.name); });

const FinderRow* rowOf(const FinderResult& r, const std::string& symbol, const std::string& name) {
    const auto it = std::find_if(r.rows.begin(), r.rows.end(), [&](const FinderRow& f) {
        return f.symbol == symbol && f.name == name;
    });
    return it == r.rows.end() ? nullptr : &*it;
}

// zarvel-calc --near 12.658 --within 20: Se K, then its Kβ2; Au, Hg and Pb L3 lie outside.
TEST(Finder, SeKWithinTwentyEv) {
    const FinderResult r = findRows("12,658", "20", "");
    ASSERT_EQ(r.error, "");
    ASSERT_FALSE(r.rows.empty());
    EXPECT_EQ(r.summary,
              std::to_string(r.rows.size()) + " edges and lines within 20 eV of 12.658 keV");
    const FinderRow& k = r.rows.front();
    EXPECT_EQ(k.symbol + " " + k.kind + " " + k.name + " " + k.orbital, "Se edge K 1s1/2");
    EXPECT_EQ(k.energy, "12.6578");
    EXPECT_EQ(k.distance, "-0.2");
    EXPECT_EQ(k.rate, "");
    EXPECT_EQ(k.yield, "0.6019");
    const FinderRow* kb2 = rowOf(r, "Se", "Kβ2");
    ASSERT_NE(kb2, nullptr);
    EXPECT_EQ(kb2->iupac, "K-N3");
    EXPECT_EQ(kb2->distance, "-5.8");
    EXPECT_EQ(kb2->rate, "0.00469");
    EXPECT_EQ(kb2->orbital, "");
    for (const char* outside : {"Au", "Hg", "Pb"}) EXPECT_EQ(rowOf(r, outside, "L3"), nullptr);
    for (std::size_t i = 1; i < r.rows.size(); ++i)
        EXPECT_LE(std::abs(std::stod(r.rows[i - 1].distance)),
                  std::abs(std::stod(r.rows[i].distance)));
}

TEST(Finder, NamedElementsTheDefaultWindowAndTheCap) {
    const FinderResult named = findRows("7.1", "", "fe 34,Fe");
    ASSERT_EQ(named.error, "");
    ASSERT_FALSE(named.rows.empty());
    for (const FinderRow& f : named.rows) {
        EXPECT_EQ(f.symbol, "Fe");  // Se has nothing within 50 eV of 7.1 keV
        EXPECT_LE(std::abs(std::stod(f.distance)), kDefaultWithinEv);
    }
    EXPECT_NE(rowOf(named, "Fe", "K"), nullptr);
    EXPECT_EQ(findRows("7.1", "1", "Se").summary, "No edge or line within 1 eV of 7.1 keV");
    const FinderResult all = findRows("10", "100000", "");
    ASSERT_EQ(all.rows.size(), static_cast<std::size_t>(kFinderShownRows));
    EXPECT_NE(all.summary.find(": the nearest 500 shown"), std::string::npos) << all.summary;
}

// A row of the finder shows its energy's range; an edge of a chosen element is planned.
TEST(Finder, ShowingARow) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Fe"), "");
    ASSERT_EQ(s.addElementText("Se"), "");
    ASSERT_EQ(s.curves().current(), 1);
    const NearShow fe = s.showNear(26, true, "K", 7.112);
    EXPECT_EQ(fe.edge, "K");
    EXPECT_EQ(fe.note, "");
    EXPECT_EQ(s.curves().current(), 0);
    EXPECT_EQ(s.curves().range(), rangeAroundEdge(7.112));
    const NearShow line = s.showNear(34, false, "Kα1", 11.222);
    EXPECT_EQ(line.edge + line.note, "");
    EXPECT_EQ(s.curves().current(), 0);  // a line plans nothing
    EXPECT_EQ(s.curves().range(), rangeAroundEdge(11.222));
    const NearShow cu = s.showNear(29, true, "K", 8.979);
    EXPECT_EQ(cu.edge, "");
    EXPECT_EQ(cu.note, "Cu is not among the chosen elements: pick it to plan its K edge.");
    const NearShow m1 = s.showNear(34, true, "M1", 0.2316);
    EXPECT_EQ(m1.edge, "");
    EXPECT_EQ(m1.note, "Se M1 lies outside 1–200 keV, where edges are planned.");
    EXPECT_EQ(s.curves().current(), 1);
}

const char* const kSeMet = "C1500H2400N400O450S12Se8FeZn2";

// The note at the plan's three energies is lines/fluorescence's for the crystal's atoms, H's
// cross section from the scattering table.
TEST(PlanFluorescence, SeMetProteinWithIronAndZinc) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    s.crystal().setText(CrystalModel::Field::Formula, kSeMet);
    const PlanView v = s.plan(0, {});
    ASSERT_EQ(v.error, "");
    EXPECT_EQ(v.fluorescence.message, "");
    ASSERT_EQ(v.fluorescence.points.size(), 3u);
    const std::vector<std::pair<int, double>> formula = {{6, 1500}, {1, 2400}, {7, 400}, {8, 450},
                                                         {16, 12},  {34, 8},   {26, 1},  {30, 2}};
    const char* names[] = {"Peak", "Inflection", "Remote"};
    for (int i = 0; i < 3; ++i) {
        const double keV = v.marks[i].keV;
        std::vector<CrystalAtom> atoms;
        for (const auto& [z, n] : formula) {
            if (z == 1) {
                atoms.push_back({z, n, xraylibPhotoBarn(1, keV)});
                continue;
            }
            auto el = NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
            atoms.push_back({z, n, photoAbsorptionBarn(*el, keV)});
        }
        const auto found = fluorescence(builtInLineTables(), keV, atoms);
        const FluorescenceAt& at = v.fluorescence.points[i];
        EXPECT_EQ(at.point, names[i]);
        EXPECT_EQ(at.note, fluorescenceNote(keV, found)) << names[i];
        EXPECT_EQ(at.elements.size(), found.size());
    }
    // Above the edge Se leads with its Kα1 as the strongest line; Fe and Zn fluoresce too.
    const FluorescenceAt& remote = v.fluorescence.points[2];
    EXPECT_NE(remote.note.find("Se K (Kα1 11.222 keV), Zn K (Kα1 8.639 keV), Fe K (Kα1 6.404 keV)"),
              std::string::npos)
        << remote.note;
    ASSERT_FALSE(remote.elements.empty());
    EXPECT_EQ(remote.elements[0].rfind("Se K: Kα1 11.222 keV 100 %, Kα2 11.182 keV 52 %", 0), 0u)
        << remote.elements[0];
}

struct NoteCase {
    const char* name;
    std::string formula;
    std::string message;
};

void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanFluorescenceMessages : public ::testing::TestWithParam<NoteCase> {};

TEST_P(PlanFluorescenceMessages, InPlaceOfTheNote) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    s.crystal().setText(CrystalModel::Field::Formula, GetParam().formula);
    const PlanView v = s.plan(0, {});
    EXPECT_EQ(v.fluorescence.message.rfind(GetParam().message, 0), 0u) << v.fluorescence.message;
    EXPECT_TRUE(v.fluorescence.points.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formulae, PlanFluorescenceMessages,
    ::testing::Values(NoteCase{"NoFormula", "",
                               "Give the crystal's formula in the Crystal section"},
                      NoteCase{"Unreadable", "C6H12O6)", "The crystal's formula: "},
                      NoteCase{"NoSuchElement", "Xx2O", "The crystal's formula: "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
