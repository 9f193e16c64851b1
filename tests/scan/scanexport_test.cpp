// An analysed scan in the refinement formats, its table and its JSON.
#include "scan/scanexport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "export/exportformat.h"
#include "export/textformat.h"
#include "scan/scanplot.h"
#include "synthetic.h"

namespace zarvel {
namespace {

// One noisy scan is followed from the analysis through madEnergies and scanRows to the written
// formats, and most values are compared with the ScanResult they came from rather than with fixed
// numbers.
TEST(ScanExport, RefinementFormatsNameTheScan) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    BroadenedCurves c(*se);
    const double e0 = test::seKEdgeEv(c);
    // The white line has area 12 and half width 2 eV, centred 2 eV above the edge, so it adds
    // about 12/(2π) = 1.9 e to f″ at its centre. Seed 5 turns on the Poisson noise and makes it
    // repeatable.
    ScanResult r = analyseScan(test::syntheticScan(c, {12, 2, e0 + 2}, 5), *se);
    r.file = "/beamline/data/semet_peak.raw";
    const std::vector<ScanValue> energies = madEnergies(r);
    // A marker value: scanRows works with this element, and must leave FP as it found it.
    se->FP = 123;
    const std::vector<DispersionRow> rows = scanRows(r, *se, energies);
    EXPECT_EQ(se->FP, 123) << "the element's shown values stay";
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].fpp, r.peak.fpp);
    EXPECT_DOUBLE_EQ(rows[1].fp, r.inflection.fp);
    EXPECT_NEAR(rows[2].wavelength * rows[2].energy, xkev, 1e-12);
    // σ goes as f″/E: the photo-absorption at the peak is the free atom's times the ratio.
    FPCalc(*se, rows[0].energy);
    // FPCalc leaves its results in the element, so it has to run after the check of the marker 123
    // and before Mu and FPP are read here. The tolerance is relative to Mu.
    EXPECT_NEAR(rows[0].muPhoto, se->Mu * r.peak.fpp / se->FPP, 1e-9 * se->Mu);
    EXPECT_GT(rows[0].muTotal, rows[0].muPhoto);

    // Assigned, not appended: the analysis may have given warnings of its own, and the description
    // below is compared whole.
    r.warnings = {"short post-edge region"};
    const DataSource source =
        scanDataSource({"kissel-pratt", "desc", "xraylib 4.0.0", "2026-12-22 from xraylib"}, r);
    // Only the file name joins the data set's name; the folders before it are dropped.
    EXPECT_EQ(source.dataSet, "kissel-pratt, scan semet_peak.raw");
    EXPECT_EQ(source.revision, "2026-12-22 from xraylib");
    EXPECT_EQ(source.description, r.method + "; warning: short post-edge region");
    const DispersionRow peak[] = {rows[0]};
    const std::string refmac = writeFormat(ExportFormat::Refmac, peak, source);
    EXPECT_NE(refmac.find("scan semet_peak.raw"), std::string::npos) << refmac;
    EXPECT_NE(refmac.find("Kramers-Kronig"), std::string::npos) << refmac;
    EXPECT_NE(refmac.find("ANOMALOUS FORMFACTOR SE " + fixedNumber(r.peak.fp, 4) + " " +
                          fixedNumber(r.peak.fpp, 4)),
              std::string::npos)
        << refmac;
    const std::string cif = writeFormat(ExportFormat::Cif, peak, source);
    EXPECT_NE(cif.find("data set kissel-pratt, scan semet_peak.raw"), std::string::npos) << cif;
    // Every refinement format names the scan and carries the warning (its comment lines wrap
    // the text, so the word is sought).
    for (ExportFormat f :
         {ExportFormat::Shelxl, ExportFormat::Cif, ExportFormat::Refmac, ExportFormat::Phenix}) {
        const std::string text = writeFormat(f, peak, source);
        EXPECT_NE(text.find("semet_peak.raw"), std::string::npos) << text;
        EXPECT_NE(text.find("warning:"), std::string::npos) << text;
    }
}

TEST(ScanExport, TableAndJson) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    BroadenedCurves c(*se);
    ScanResult r = analyseScan(test::syntheticScan(c, {}, 0), *se);
    r.warnings.push_back("a test warning");
    const std::string tsv = writeScanTsv(r);
    const std::string header = "energy_keV\twavelength_A\tfp\tfpp\tfpp_free\tfp_free\n";
    EXPECT_EQ(tsv.rfind("# warning: a test warning\n" + scanSummary(r, 6, "\n") + header, 0), 0u);
    // The warning, three summary lines, the header and the curve; an empty line, the energies'
    // header and their three rows.
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), static_cast<long>(r.curve.size() + 10));
    // CSV: the summary lines, then the same rows with commas, CR LF.
    const std::string csv = writeScanCsv(r);
    EXPECT_EQ(
        csv.rfind(scanSummary(r, 6, "\r\n") + "energy_keV,wavelength_A,fp,fpp,fpp_free,fp_free\r\n",
                  0),
        0u);
    const std::size_t second = csv.find("\r\n", csv.find("energy_keV")) + 2;
    std::string row = tsv.substr(tsv.find('\n', tsv.find("energy_keV")) + 1);
    row = row.substr(0, row.find('\n'));
    std::replace(row.begin(), row.end(), '\t', ',');
    EXPECT_EQ(csv.substr(second, row.size() + 2), row + "\r\n");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), static_cast<long>(r.curve.size() + 4));
    const std::string json = writeScanJson(r, {"kissel-pratt", "", ""});
    for (const char* key :
         {"\"peak\": {\"energy_keV\": ", "\"inflection\": {", "\"remote\": {",
          "\"fit\": {\"pre_edge_keV\"", "\"warnings\": [\"a test warning\"]", "\"values\": ["})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    EXPECT_NE(json.find("\"fp\": " + jsonNumber(r.peak.fp)), std::string::npos);
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

// The SVG picture: the four curves as polylines of one point per scan point, the three
// energies named (with their 1σ), the file's name escaped for XML.
TEST(ScanPlot, DrawsTheCurvesAndTheEnergies) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    BroadenedCurves c(*se);
    const double e0 = test::seKEdgeEv(c);
    ScanResult r = analyseScan(test::syntheticScan(c, {12, 2, e0 + 2}, 5), *se);
    r.file = "/data/a<b>&c.dat";
    const std::string svg = scanPlotSvg(r);
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        const std::size_t end = svg.find("\"/>", at);
        const std::string points = svg.substr(at, end - at);
        EXPECT_EQ(static_cast<std::size_t>(std::count(points.begin(), points.end(), ',')),
                  r.curve.size());
        ++lines;
    }
    EXPECT_EQ(lines, 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ScanValue v = madEnergies(r)[i];
        EXPECT_NE(svg.find(std::string(kMadEnergyNames[i]) + " " + scanKeVText(v.energyEv) +
                           " keV \u00b1 " + sigmaText(madSigmas(r)[i].energyEv) + " eV"),
                  std::string::npos)
            << kMadEnergyNames[i];
    }
    EXPECT_NE(svg.find("a&lt;b&gt;&amp;c.dat"), std::string::npos);
    EXPECT_EQ(svg.find("a<b"), std::string::npos);
}

}  // namespace
}  // namespace zarvel
