// zarvel-calc --scan's outputs: the scan's table, JSON and the refinement formats at its peak,
// inflection and remote, and its failures.
#include "calc/calcscan.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/tempdir.h"
#include "element/atomdata.h"
#include "export/exporterror.h"
#include "export/textformat.h"
#include "scan/scanexport.h"

namespace zarvel {
namespace {

std::string fixture(const char* name) {
    return std::string(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

class ScanOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
        result = analyseScan(readScanFile(fixture("se-znse.xdi")), *se);
    }
    std::unique_ptr<TElement> se;
    ScanResult result;
    const DataSource base{"kissel-pratt", "desc", "xraylib 4.0.0", "rev"};
};

TEST_F(ScanOutput, TablesAreTheCoresOwn) {
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Tsv, base, 5), writeScanTsv(result, 5));
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Csv, base), writeScanCsv(result));
    EXPECT_EQ(scanOutput(result, *se, ExportFormat::Json, base), writeScanJson(result, base));
    EXPECT_THROW(scanOutput(result, *se, ExportFormat::Laue, base), ExportError);
}

// One block per MAD energy, each named, each with that energy's f′ and f″, the source naming
// the scan.
TEST_F(ScanOutput, RefinementFormatsGiveEachMadEnergy) {
    const char* names[] = {"peak", "inflection", "remote"};
    const ScanValue values[] = {result.peak, result.inflection, result.remote};
    const std::string shelxl = scanOutput(result, *se, ExportFormat::Shelxl, base);
    const std::string refmac = scanOutput(result, *se, ExportFormat::Refmac, base);
    const std::string cif = scanOutput(result, *se, ExportFormat::Cif, base);
    const std::string phenix = scanOutput(result, *se, ExportFormat::Phenix, base);
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        char head[80];
        std::snprintf(head, sizeof head, "REM %s of Se K: %.5f keV\n", names[i],
                      values[i].energyEv / 1000);
        at = shelxl.find(head, at);
        ASSERT_NE(at, std::string::npos) << head << shelxl;
        const std::string disp =
            "\nDISP $Se " + fixedNumber(values[i].fp, 4) + " " + fixedNumber(values[i].fpp, 4);
        EXPECT_EQ(shelxl.find(disp, at), shelxl.find("\nDISP", at)) << disp;
        EXPECT_NE(refmac.find("# " + std::string(names[i]) + " of Se K"), std::string::npos);
        EXPECT_NE(refmac.find("ANOMALOUS FORMFACTOR SE " + fixedNumber(values[i].fp, 4) + " " +
                              fixedNumber(values[i].fpp, 4)),
                  std::string::npos);
        EXPECT_NE(cif.find("data_zarvel_scan_" + std::string(names[i])), std::string::npos);
        EXPECT_NE(phenix.find("f_double_prime = " + fixedNumber(values[i].fpp, 4)),
                  std::string::npos);
    }
    EXPECT_EQ(cif.find("data_zarvel_dispersion"), std::string::npos);
    for (const std::string* text : {&shelxl, &refmac, &cif, &phenix})
        EXPECT_NE(text->find("scan se-znse.xdi"), std::string::npos) << *text;
}

TEST(ScanCalc, WarnsOnEveryFormatAndFailsInOneLine) {
    auto se = NewElement(34, DataFiles::inFolder(ZARVEL_DATA_DIR));
    // A scan that ends 45 eV above the edge: its post-edge region is short.
    test::TempDir dir;
    std::string text;
    for (double e = 12560; e <= 12703; e += 1)
        text += std::to_string(e) + " " + std::to_string(e < 12658 ? 1.0 : 3.0) + "\n";
    ScanCalc request;
    request.file = dir.write("short.dat", text);
    for (ExportFormat f : {ExportFormat::Tsv, ExportFormat::Csv, ExportFormat::Shelxl}) {
        request.format = f;
        std::ostringstream out, err;
        EXPECT_EQ(runScanCalc(request, *se, {"kissel-pratt", "", ""}, out, err), 0);
        EXPECT_NE(err.str().find("zarvel-calc: warning: short post-edge region"), std::string::npos)
            << err.str();
        EXPECT_FALSE(out.str().empty());
    }
    request.file = dir.write("bad.dat", "12600 1\n12601 x\n");
    std::ostringstream out, err;
    EXPECT_EQ(runScanCalc(request, *se, {"kissel-pratt", "", ""}, out, err), 1);
    EXPECT_EQ(err.str(),
              "zarvel-calc: " + (dir.path() / "bad.dat").string() + ":2: not a number: \"x\"\n");
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace zarvel
