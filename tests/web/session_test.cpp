// Tests of the browser page's model: the periodic table it offers, the refusals it words, the
// wavelength it keeps, and its values, plans and exports as the core's own.
#include "web/model/session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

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
    EXPECT_EQ(s.setWavelengthText("abc"), "Not a number: 'abc'");
    // As zarvel-calc words them: no "nan" or "inf" comes back in a message.
    EXPECT_EQ(s.setEnergyText("inf"), "Not a number: 'inf'");
    EXPECT_EQ(s.setWavelengthText("NaN"), "Not a number: 'NaN'");
    EXPECT_EQ(s.setRangeText("nan", "13"), "Not a number: 'nan'");
    EXPECT_EQ(s.setRangeKeVText("12", "Infinity"), "Not a number: 'Infinity'");
    EXPECT_EQ(s.setRangeKeVText("12", "13"), "");
    EXPECT_EQ(s.readout(0), "");
    EXPECT_EQ(s.readout(std::nan("")), "");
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

TEST(WebSession, PlanUsesTheInputsAsTyped) {
    WebSession s = session();
    EXPECT_EQ(s.plan(0, {}).error, "No element yet: pick one in the periodic table.");
    ASSERT_EQ(s.addElementText("Se"), "");
    const auto edges = s.plannableEdges();
    ASSERT_FALSE(edges.empty());
    EXPECT_EQ(edges[0].label, "K");
    const PlanView inside = s.plan(0, {"2000", "1", "100", true});
    ASSERT_EQ(inside.rows.size(), 3u);
    EXPECT_EQ(inside.rows[2][1], fixedNumber(edges[0].keV + 2.0, 5));
    EXPECT_EQ(inside.atoms, "= 780 atoms at 7.8 non-H atoms per residue");
    EXPECT_EQ(inside.remoteError + inside.sitesError + inside.proteinError, "");
    EXPECT_EQ(s.plan(5, {}).error, "No edge of the current element lies within 1–200 keV.");
    // The marks name the plan's energies in the axis's unit, on the values they lie on.
    ASSERT_EQ(inside.marks.size(), 3u);
    EXPECT_EQ(inside.marks[0].text,
              "peak " + generalNumber(std::stod(inside.rows[0][1]), 6) + " keV");
    EXPECT_EQ(fixedNumber(inside.marks[1].value, 2), inside.rows[1][3]);
    EXPECT_EQ(inside.marks[2].text.rfind("remote ", 0), 0u);
    s.curves().setAxis(Axis::Wavelength);
    EXPECT_EQ(s.plan(0, {}).marks[0].text, "peak " + s.plan(0, {}).rows[0][2] + " Å");
}

// Each planning input outside the Curves window's limits is refused with the range it must
// lie in, never taken as the nearest limit.
struct PlanInputCase {
    const char* name;
    PlanInputs in;
    std::string remoteError, sitesError, proteinError;
};

void PrintTo(const PlanInputCase& c, std::ostream* os) {
    *os << c.name;
}

class PlanInputRefusals : public ::testing::TestWithParam<PlanInputCase> {};

TEST_P(PlanInputRefusals, NameTheAllowedRange) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    const PlanInputCase& c = GetParam();
    const PlanView v = s.plan(0, c.in);
    EXPECT_EQ(v.remoteError, c.remoteError);
    EXPECT_EQ(v.sitesError, c.sitesError);
    EXPECT_EQ(v.proteinError, c.proteinError);
    // No plan without its remote, no ratios without both counts.
    EXPECT_EQ(v.rows.empty(), !c.remoteError.empty());
    if (!c.remoteError.empty()) {
        EXPECT_EQ(v.error, c.remoteError);
    }
    EXPECT_EQ(v.signal.empty(),
              !(c.sitesError.empty() && c.proteinError.empty()) || !c.remoteError.empty());
}

const std::string kRemoteRange = "The remote must be from 10 to 2000 eV above the edge: ";
const std::string kSitesRange = "Anomalous sites must be a whole number from 1 to 10000: ";
const std::string kResiduesRange = "Protein residues must be a whole number from 1 to 10000000: ";

INSTANTIATE_TEST_SUITE_P(
    WebSession, PlanInputRefusals,
    ::testing::Values(
        PlanInputCase{"Accepted", {"10", "10000", "10000000", true}, "", "", ""},
        PlanInputCase{"RemoteAbove", {"5000", "1", "100", true}, kRemoteRange + "'5000'", "", ""},
        PlanInputCase{"RemoteNegative", {"-50", "1", "100", true}, kRemoteRange + "'-50'", "", ""},
        PlanInputCase{"RemoteBelow", {"5", "1", "100", true}, kRemoteRange + "'5'", "", ""},
        PlanInputCase{"RemoteEmpty", {"", "1", "100", true}, kRemoteRange + "''", "", ""},
        PlanInputCase{"SitesZero", {"150", "0", "100", true}, "", kSitesRange + "'0'", ""},
        PlanInputCase{"SitesHuge", {"150", "1e308", "100", true}, "", kSitesRange + "'1e308'", ""},
        PlanInputCase{"SitesFraction", {"150", "1.5", "100", true}, "", kSitesRange + "'1.5'", ""},
        PlanInputCase{
            "SitesNotANumber", {"150", "nan", "100", true}, "", kSitesRange + "'nan'", ""},
        PlanInputCase{"ProteinNegative", {"150", "1", "-1", true}, "", "", kResiduesRange + "'-1'"},
        PlanInputCase{"ProteinZero", {"150", "1", "0", true}, "", "", kResiduesRange + "'0'"},
        PlanInputCase{"ProteinAtomsZero",
                      {"150", "1", "0", false},
                      "",
                      "",
                      "Protein atoms must be a whole number from 1 to 10000000: '0'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter in a field that shows what the session shows applies nothing: 7.112 keV reads back
// from its rounded wavelength 1.74331 Å as 7.1119995 keV, below the Fe K edge.
TEST(WebSession, TheShownTextAppliesNothing) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Fe"), "");
    ASSERT_EQ(s.setEnergyText("7.112"), "");
    const auto before = s.values();
    ASSERT_EQ(s.wavelengthText(), "1.74331");
    EXPECT_EQ(s.setWavelengthText(s.wavelengthText()), "");
    EXPECT_EQ(s.wavelength(), xkev / 7.112);
    EXPECT_EQ(s.values()[0].fp, before[0].fp);
    EXPECT_EQ(s.setEnergyText(s.energyText()), "");
    EXPECT_EQ(s.wavelength(), xkev / 7.112);
    ASSERT_EQ(s.setWavelengthText("1.74331"), "");  // typed again: still the shown text
    EXPECT_EQ(s.wavelength(), xkev / 7.112);
    ASSERT_EQ(s.setWavelengthText("1.7433"), "");
    EXPECT_EQ(s.wavelength(), 1.7433);
}

// A wavelength typed before the first element stays when one is picked.
TEST(WebSession, AWavelengthTypedBeforeTheFirstElementStays) {
    WebSession s = session();
    ASSERT_EQ(s.setWavelengthText("0.9795"), "");
    ASSERT_EQ(s.addElementText("Se"), "");
    EXPECT_EQ(s.wavelengthText(), "0.9795");
    EXPECT_EQ(s.wavelength(), 0.9795);
}

// Colours stay with their element: removing one recolours no other, and a new element
// takes the first free colour.
TEST(WebSession, ColoursStayWithTheirElements) {
    WebSession s = session();
    for (const char* e : {"Fe", "Cu", "Se"}) ASSERT_EQ(s.addElementText(e), "");
    auto colours = [&] {
        std::vector<std::string> c;
        for (const ValueRow& r : s.values()) c.push_back(r.symbol + r.rgb);
        return c;
    };
    const auto first = colours();
    s.removeElement(26);
    EXPECT_EQ(colours(), (std::vector<std::string>{first[1], first[2]}));
    ASSERT_EQ(s.addElementText("Zn"), "");
    EXPECT_EQ(s.values()[2].rgb, first[0].substr(2));  // Fe's colour, free again
    s.setDataFolder(std::string(ZARVEL_DATA_DIR) + "/cromer-liberman-1981");
    EXPECT_EQ(s.values()[0].rgb, first[1].substr(2));
    char hex[8];
    const std::uint32_t rgb = s.curves().curves()[0].rgb;
    std::snprintf(hex, sizeof hex, "#%06x", static_cast<unsigned>(rgb));
    EXPECT_EQ(hex, first[1].substr(2));  // the plotted curve's colour is the row's
}

// Edge labels name the element and the edge, with its energy.
TEST(WebSession, EdgeLabelsNameTheElement) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    s.curves().setRange({12, 13.5});
    EXPECT_EQ(s.edgeLabels(),
              std::vector<std::string>{"Se K " + fixedNumber(s.plannableEdges()[0].keV, 3)});
    s.curves().setAxis(Axis::Wavelength);
    EXPECT_EQ(s.edgeLabels()[0].substr(s.edgeLabels()[0].size() - 4), " keV");
    EXPECT_EQ(s.wavelengthMarkText(), "1.54051 Å");  // Cu Kα1 of the Kα buttons
}

// The curves are broadened by default, as the Curves window's: the Se K plan's peak and
// inflection lie a few eV apart and say by what widths; off, it is the free atom's plan.
TEST(WebSession, PlansOnBroadenedCurvesUnlessSwitchedOff) {
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Se"), "");
    EXPECT_TRUE(s.broadened());
    const PlanView on = s.plan(0, {});
    ASSERT_EQ(on.rows.size(), 3u);
    const double apartEv = (std::stod(on.rows[0][1]) - std::stod(on.rows[1][1])) * 1000;
    EXPECT_GT(apartEv, 1);
    EXPECT_LT(apartEv, 10);
    EXPECT_EQ(on.widths.rfind("Broadened: core hole Γ 2.", 0), 0u) << on.widths;
    EXPECT_NE(on.note.find("levels off"), std::string::npos) << on.note;

    EXPECT_EQ(s.setBandwidthText("2 eV"), "");
    EXPECT_EQ(s.bandwidthText(), "2 eV");
    EXPECT_NE(s.plan(0, {}).widths.find("bandwidth 2.00 eV"), std::string::npos);
    EXPECT_NE(s.setBandwidthText("wide"), "");
    EXPECT_EQ(s.bandwidthText(), "2 eV");

    s.setBroadened(false);
    const PlanView off = s.plan(0, {});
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
    const PlanView p = s.plan(0, {});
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
    const PlanView none = s.plan(0, {});
    EXPECT_EQ(none.error, "No element yet: pick one in the periodic table.");
    EXPECT_EQ(none.scan.error,
              "se-znse.xdi is a scan of Se, which is not among the elements: pick Se in the "
              "periodic table.");
    ASSERT_EQ(s.addElementText("Se"), "");
    EXPECT_EQ(s.plan(0, {}).scan.rows.size(), 3u);
    s.closeScan();
    EXPECT_FALSE(s.plan(0, {}).scan.open);

    // A scan of an element not chosen yet brings it in.
    WebSession fresh = session();
    ASSERT_EQ(fresh.addElementText("Fe"), "");
    ASSERT_EQ(fresh.openScan(fixture), "");
    EXPECT_EQ(fresh.elements(), (std::vector<int>{26, 34}));
    EXPECT_EQ(fresh.curves().current(), 1);
    EXPECT_EQ(fresh.plan(0, {}).scan.rows.size(), 3u);
}

// A scan whose file names no element's symbol says so, and brings in no element.
TEST(WebSession, AScanOfNoElementSaysSo) {
    const auto folder = std::filesystem::temp_directory_path() / "zarvel-web-session-test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "img.xdi";
    {
        std::ifstream in(std::string(ZARVEL_TEST_DATA_DIR) + "/scans/se-znse.xdi");
        std::ofstream out(path);
        for (std::string line; std::getline(in, line);)
            out << (line.rfind("# Element.symbol:", 0) == 0 ? "# Element.symbol: <img src=x>"
                                                            : line)
                << '\n';
    }
    WebSession s = session();
    ASSERT_EQ(s.addElementText("Fe"), "");
    std::string message = s.openScan(path);
    if (message.empty()) message = s.plan(0, {}).scan.error;
    EXPECT_NE(message, "");
    EXPECT_EQ(message.find("pick <img"), std::string::npos) << message;
    EXPECT_NE(message.find("'<img src=x>'"), std::string::npos) << message;
    EXPECT_EQ(s.elements(), std::vector<int>{26});
    std::filesystem::remove_all(folder);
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
    const std::string unknown =
        "unknown format 'xml' (tsv, csv, json, shelxl, laue, cif, refmac, phenix or npy)";
    EXPECT_EQ(s.exportText("xml", "values", 0, 0, 0, 6).error, unknown);
    EXPECT_EQ(WebSession::formatRefusal("xml"), unknown);
    EXPECT_EQ(WebSession::formatRefusal("TSV").substr(0, 21), "unknown format 'TSV' ");
    EXPECT_EQ(WebSession::formatRefusal("tsv"), "");
    // zarvel-calc's binary table is named in its words, and the page makes no text of it.
    EXPECT_EQ(s.exportText("npy", "values", 0, 0, 0, 6).error,
              "--format npy is binary: zarvel-calc writes it, the page does not");
    EXPECT_EQ(s.exportText("npy", "values", 0, 0, 0, 6).text, "");
    EXPECT_EQ(WebSession::ignoredLinkValue("fmt", "xml", unknown),
              "The link's fmt='xml' is ignored: " + unknown + ".");
    EXPECT_EQ(WebSession::ignoredLinkValue("unit", "a\nb", ""),
              "The link's unit='a\\nb' is ignored: none of its choices.");
}

// A crystal download without a result says why: the first field at fault, by name.
TEST(WebSession, ACrystalDownloadWithoutAResultSaysWhy) {
    WebSession s = session();
    s.crystal().setText(CrystalModel::Field::Formula, "Xx12");
    s.crystal().setText(CrystalModel::Field::Z, "4");
    s.crystal().setText(CrystalModel::Field::CellVolume, "1854.2");
    const std::string why = s.crystal().error(CrystalModel::Field::Formula);
    ASSERT_NE(why, "");
    for (const char* kind : {"summary", "shelxl", "cif"}) {
        const ExportFile f = s.crystalText(kind);
        EXPECT_EQ(f.text, "") << kind;
        EXPECT_EQ(f.error, "Formula: " + why) << kind;
    }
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
