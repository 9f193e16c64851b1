// Tests of the browser page's model: the periodic table it offers, the refusals it words, the
// wavelength it keeps, and its values, plans and exports as the core's own.
#include "web/model/session.h"

#include <gtest/gtest.h>

#include "common/namedrow.h"
#include "dispersion/constants.h"
#include "export/dispersionrow.h"
#include "export/textformat.h"
#include "resources/controlids.h"
#include "resources/templates.h"
#include "window/wavescale.h"

namespace zarvel {
namespace {

WebSession session() {
    return WebSession(ZARVEL_DATA_DIR);
}

TEST(WebSession, PeriodicTableOffersTheElementsOfTheData) {
    const auto cells = session().periodicTable();
    ASSERT_EQ(cells.size(), 98u);
    int choosable = 0;
    for (const TableCell& c : cells) choosable += c.choosable;
    EXPECT_EQ(choosable, 96);  // Li to Cf
    EXPECT_FALSE(cells[0].choosable);
    EXPECT_EQ(cells[0].note, "No calculation possible for H or He");
    EXPECT_TRUE(cells[2].choosable);
    EXPECT_EQ(cells[25].symbol, "Fe");
    EXPECT_EQ(cells[25].period, 4);
    EXPECT_EQ(cells[25].group, 8);
    EXPECT_EQ(cells[91].fBlockIndex, 2);  // U: Th, Pa, U
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> before;
    std::string text;
    std::string message;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhy) {
    WebSession s = session();
    for (const auto& e : GetParam().before) ASSERT_EQ(s.addElementText(e), "") << e;
    EXPECT_EQ(s.addElementText(GetParam().text), GetParam().message);
    EXPECT_EQ(s.elements().size(), GetParam().before.size());
}

INSTANTIATE_TEST_SUITE_P(
    Elements, Refusals,
    ::testing::Values(RefusalCase{"Unknown", {}, "Xx", "unknown element 'Xx'"},
                      RefusalCase{"Hydrogen", {}, "h", "No calculation possible for H or He"},
                      RefusalCase{"HeliumByNumber", {}, "2", "No calculation possible for H or He"},
                      RefusalCase{"Twice", {"Fe"}, "26", "Fe is already chosen"},
                      RefusalCase{"Seventh",
                                  {"Fe", "Cu", "Se", "Zn", "Br", "Mo"},
                                  "U",
                                  "At most 6 elements at a time"},
                      RefusalCase{"NoData", {}, "Es", "Es is not in the data files"}),
    [](const auto& info) { return std::string(info.param.name); });

// The values of the table are dispersionRow's at the wavelength, with zarvel-calc's digits.
TEST(WebSession, ValuesAreTheCoresAtTheTypedWavelength) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    ASSERT_EQ(s.setWavelengthText(" 0,97946 "), "");
    EXPECT_EQ(s.wavelengthText(), "0.97946");
    EXPECT_EQ(s.wavelength(), 0.97946);
    auto el = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    const DispersionRow r = dispersionRow(*el, 0.97946);
    const auto rows = s.values();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fp, generalNumber(r.fp, 6));
    EXPECT_EQ(rows[0].fpp, generalNumber(r.fpp, 6));
    EXPECT_EQ(rows[0].mu, generalNumber(r.muPhoto, 6));
    EXPECT_EQ(rows[0].rgb, "#800000");
}

TEST(WebSession, EnergyEntryAndRefusedTextsKeepTheWavelength) {
    WebSession s = session();
    ASSERT_EQ(s.setEnergyText("12.658"), "");
    EXPECT_EQ(s.wavelength(), xkev / 12.658);
    EXPECT_EQ(s.energyText(), "12.658");
    EXPECT_EQ(s.setWavelengthText("abc"), "Not a number: \"abc\"");
    EXPECT_EQ(s.setEnergyText("250"), "250 keV is outside the range 1–200 keV (0.062–12.4 Å)");
    EXPECT_EQ(s.setWavelengthText("-1"), "Not a positive number: -1 Å");
    EXPECT_EQ(s.wavelength(), xkev / 12.658);
}

// The page's Kα1 buttons are the main window's: its captions, its wavelengths.
TEST(WebSession, KaButtonsAreTheMainWindowsLines) {
    const auto lines = WebSession::kaLines();
    ASSERT_EQ(lines.size(), std::size_t(kKaButtons));
    for (int k = 0; k < kKaButtons; ++k) {
        std::string caption;
        for (const ControlTemplate& c : zarvelTemplate().controls)
            if (c.id == kaButtonId(k)) caption = c.text;
        EXPECT_EQ(lines[k].anode, caption) << k;
        EXPECT_EQ(lines[k].wavelength, Kas[k]) << k;
    }
}

TEST(WebSession, PlanHoldsTheInputsWithinThePanelsLimits) {
    WebSession s = session();
    EXPECT_EQ(s.plan(0, 150, 1, 100, true).error,
              "No element yet: pick one in the periodic table.");
    ASSERT_EQ(s.addElementText("Se"), "");
    const auto edges = s.plannableEdges();
    ASSERT_FALSE(edges.empty());
    EXPECT_EQ(edges[0].label, "K");
    const PlanView inside = s.plan(0, 2000, 1, 100, true);
    const PlanView beyond = s.plan(0, 1e6, 0, 1e9, true);
    ASSERT_EQ(inside.rows.size(), 3u);
    EXPECT_EQ(beyond.rows, s.plan(0, 2000, 1, 1e7, true).rows);
    EXPECT_EQ(inside.rows[2][1], fixedNumber(edges[0].keV + 2.0, 5));
    EXPECT_EQ(inside.atoms, "= 780 atoms at 7.8 non-H atoms per residue");
    EXPECT_EQ(s.plan(5, 150, 1, 100, true).error,
              "No edge of the current element lies within 1–200 keV.");
}

// The curves are broadened by default, as the Curves window's: the Se K plan's peak and
// inflection lie a few eV apart and say by what widths; off, it is the free atom's plan.
TEST(WebSession, PlansOnBroadenedCurvesUnlessSwitchedOff) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    EXPECT_TRUE(s.broadened());
    const PlanView on = s.plan(0, 150, 1, 100, true);
    ASSERT_EQ(on.rows.size(), 3u);
    const double apartEv = (std::stod(on.rows[0][1]) - std::stod(on.rows[1][1])) * 1000;
    EXPECT_GT(apartEv, 1);
    EXPECT_LT(apartEv, 10);
    EXPECT_EQ(on.widths.rfind("Broadened: core hole Γ 2.", 0), 0u) << on.widths;
    EXPECT_NE(on.note.find("levels off"), std::string::npos) << on.note;

    EXPECT_EQ(s.setBandwidthText("2 eV"), "");
    EXPECT_EQ(s.bandwidthText(), "2 eV");
    EXPECT_NE(s.plan(0, 150, 1, 100, true).widths.find("bandwidth 2.00 eV"), std::string::npos);
    EXPECT_NE(s.setBandwidthText("wide"), "");
    EXPECT_EQ(s.bandwidthText(), "2 eV");

    s.setBroadened(false);
    const PlanView off = s.plan(0, 150, 1, 100, true);
    EXPECT_EQ(off.widths, "Free atom: edges not broadened");
    EXPECT_NE(off.rows, on.rows);
}

// A scan opened in the page makes its element current, shows its energies and gives its own
// plan beside the curve's; a file that is no scan leaves the scan before as it was.
TEST(WebSession, AScanGivesItsPlanBesideTheCurves) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    ASSERT_EQ(s.addElementText("Fe"), "");
    const std::string fixture = std::string(ZARVEL_TEST_DATA_DIR) + "/scans/se-znse.xdi";
    ASSERT_EQ(s.openScan(fixture), "");
    EXPECT_EQ(s.curves().current(), 0);
    EXPECT_EQ(s.scanEdge(), "K");
    const ScanCurve curve = s.scanCurve();
    ASSERT_FALSE(curve.keV.empty());
    EXPECT_EQ(curve.label, "Se scan (se-znse.xdi)");
    EXPECT_LE(s.curves().range().fromKeV, curve.keV.front());
    EXPECT_GE(s.curves().range().toKeV, curve.keV.back());
    const PlanView p = s.plan(0, 150, 1, 100, true);
    ASSERT_EQ(p.scan.rows.size(), 3u);
    EXPECT_NE(p.scan.rows, p.rows);
    EXPECT_EQ(p.scan.info.rfind("se-znse.xdi: Se K, transmission", 0), 0u) << p.scan.info;
    EXPECT_EQ(p.signal.rfind("From the scan:\nBijvoet", 0), 0u) << p.signal;
    EXPECT_NE(s.readout(curve.keV[curve.keV.size() / 2]).find("Se scan"), std::string::npos);

    EXPECT_NE(s.openScan(std::string(ZARVEL_TEST_DATA_DIR) + "/scans/README.md"), "");
    EXPECT_EQ(s.scanCurve().label, curve.label);
    // Without its element, the scan says so even where there is no plan, and is analysed
    // as soon as the element is back.
    s.removeElement(34);
    s.removeElement(26);
    const PlanView none = s.plan(0, 150, 1, 100, true);
    EXPECT_EQ(none.error, "No element yet: pick one in the periodic table.");
    EXPECT_EQ(none.scan.error,
              "se-znse.xdi is a scan of Se, which is not among the elements: pick Se in the "
              "periodic table.");
    ASSERT_EQ(s.addElementText("Se"), "");
    EXPECT_EQ(s.plan(0, 150, 1, 100, true).scan.rows.size(), 3u);
    s.closeScan();
    EXPECT_FALSE(s.plan(0, 150, 1, 100, true).scan.open);

    // A scan of an element not chosen yet brings it in.
    WebSession fresh = session();
    ASSERT_EQ(fresh.addElementText("Fe"), "");
    ASSERT_EQ(fresh.openScan(fixture), "");
    EXPECT_EQ(fresh.elements(), (std::vector<int>{26, 34}));
    EXPECT_EQ(fresh.curves().current(), 1);
    EXPECT_EQ(fresh.plan(0, 150, 1, 100, true).scan.rows.size(), 3u);
}

TEST(WebSession, ExportsNameTheElementsAndRefuseWhatAFormatCannotHold) {
    WebSession s = session();
    EXPECT_EQ(s.exportText("shelxl", "values", 0, 0, 0, 6).error,
              "No element yet: pick one in the periodic table.");
    ASSERT_EQ(s.addElementText("Fe"), "");
    ASSERT_EQ(s.addElementText("Cu"), "");
    const ExportFile f = s.exportText("shelxl", "values", 0, 0, 0, 6);
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.fileName, "zarvel-Fe-Cu.txt");
    EXPECT_NE(f.text.find("DISP $Fe "), std::string::npos);
    EXPECT_NE(s.exportText("shelxl", "curves", 0, 0, 0, 6).error, "");
    EXPECT_NE(s.exportText("laue", "values", 0, 0, 0, 6).error, "");
    EXPECT_EQ(s.exportText("xml", "values", 0, 0, 0, 6).error, "Unknown format: xml");
}

TEST(WebSession, ADataSetSwitchKeepsTheChoices) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Gd"), "");
    ASSERT_EQ(s.setWavelengthText("1.7"), "");
    s.crystal().setText(CrystalModel::Field::Formula, "GdCl3");
    const std::string before = s.values()[0].fp;
    s.setDataFolder(std::string(ZARVEL_DATA_DIR) + "/cromer-liberman-1981");
    EXPECT_EQ(s.source().dataSet, "cromer-liberman-1981");
    EXPECT_EQ(s.elements(), std::vector<int>{64});
    EXPECT_EQ(s.wavelengthText(), "1.7");
    EXPECT_EQ(s.crystal().text(CrystalModel::Field::Formula), "GdCl3");
    EXPECT_NE(s.values()[0].fp, before);  // the energy term differs
}

}  // namespace
}  // namespace zarvel
