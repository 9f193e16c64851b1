// The export dialog's model: which format takes which scope, the preview text and extension.
#include "export/exportmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "element/atomdata.h"

namespace zarvel {
namespace {

struct ModelCase {
    const char* name;
    ExportFormat format;
    ExportScope scope;
    WavelengthRange range;
    const char* extension;
    const char* contains;  ///< in the text, or in the error when `lines` is 0
    std::size_t lines;     ///< of the text; 0: an error is expected
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }
};

class ExportModelCase : public ::testing::TestWithParam<ModelCase> {
  protected:
    static void SetUpTestSuite() {
        for (int z : {26, 8})
            s_elements.push_back(NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR)));
    }
    static void TearDownTestSuite() { s_elements.clear(); }
    static ExportModel model() {
        std::vector<TElement*> els;
        for (auto& e : s_elements) els.push_back(e.get());
        return ExportModel(els, 1.54051, {0.16, 1.0, 3.0}, {"kissel-pratt", "", "xraylib"});
    }
    static inline std::vector<std::unique_ptr<TElement>> s_elements;
};

TEST_P(ExportModelCase, Preview) {
    const ModelCase& c = GetParam();
    const ExportPreview p = model().preview({c.format, c.scope, c.range, 6});
    EXPECT_EQ(p.extension, c.extension);
    if (c.lines == 0) {
        EXPECT_FALSE(p.ok());
        EXPECT_TRUE(p.text.empty());
        EXPECT_NE(p.error.find(c.contains), std::string::npos) << p.error;
        return;
    }
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(std::size_t(std::count(p.text.begin(), p.text.end(), '\n')), c.lines) << p.text;
    EXPECT_NE(p.text.find(c.contains), std::string::npos) << p.text;
}

// Fe and O; curves at three wavelengths. The LAUE range 1.70 to 1.80 Å by 0.05 holds Fe's K
// edge (1.7433 Å): besides 1.70, 1.75 and 1.80, the points 1.743 and 1.744 either side and
// 1.7433 ± k·0.005 Å (step/10 within two steps) inside the range, 8 below and 11 above, make
// 24 wavelengths; O has no edge there: 3. Each LAUE block has 2 REM lines, LAUE, a heading
// and the line of zeros.
const WavelengthRange kRange{1.70, 1.80, 0.05};
const WavelengthRange kBadStep{1.70, 1.80, 0};

INSTANTIATE_TEST_SUITE_P(
    Choices, ExportModelCase,
    ::testing::Values(
        ModelCase{"TsvCurrent",
                  ExportFormat::Tsv,
                  ExportScope::CurrentValues,
                  {},
                  ".tsv",
                  "26\tFe\t1.54051\t8.04826\t",
                  3},
        ModelCase{"TsvCurves", ExportFormat::Tsv, ExportScope::Curves, {}, ".tsv", "8\tO\t3\t", 7},
        ModelCase{
            "CsvCurves", ExportFormat::Csv, ExportScope::Curves, {}, ".csv", "26,Fe,0.16,", 7},
        ModelCase{"JsonCurrent",
                  ExportFormat::Json,
                  ExportScope::CurrentValues,
                  {},
                  ".json",
                  "\"symbol\": \"O\"",
                  13},
        ModelCase{"TsvLaueRange", ExportFormat::Tsv, ExportScope::LaueRange, kRange, ".tsv",
                  "26\tFe\t1.743\t", 1 + 24 + 3},
        ModelCase{"ShelxlCurrent",
                  ExportFormat::Shelxl,
                  ExportScope::CurrentValues,
                  {},
                  ".txt",
                  "DISP $O ",
                  6},
        ModelCase{
            "CifCurrent", ExportFormat::Cif, ExportScope::CurrentValues, {}, ".cif", "\nFe -", 11},
        ModelCase{"RefmacCurrent",
                  ExportFormat::Refmac,
                  ExportScope::CurrentValues,
                  {},
                  ".txt",
                  "ANOMALOUS FORMFACTOR FE -",
                  4},
        ModelCase{"PhenixCurrent",
                  ExportFormat::Phenix,
                  ExportScope::CurrentValues,
                  {},
                  ".eff",
                  "selection = element O\n",
                  16},
        ModelCase{"LaueRange", ExportFormat::Laue, ExportScope::LaueRange, kRange, ".txt",
                  "LAUE $O\n", 1 + 2 + 2 + 24 + 1 + 2 + 2 + 3 + 1},
        ModelCase{"ShelxlCurves",
                  ExportFormat::Shelxl,
                  ExportScope::Curves,
                  {},
                  ".txt",
                  "current values",
                  0},
        ModelCase{"CifLaueRange", ExportFormat::Cif, ExportScope::LaueRange, kRange, ".cif",
                  "current values", 0},
        ModelCase{"LaueCurrent",
                  ExportFormat::Laue,
                  ExportScope::CurrentValues,
                  {},
                  ".txt",
                  "wavelength range",
                  0},
        ModelCase{"LaueZeroStep", ExportFormat::Laue, ExportScope::LaueRange, kBadStep, ".txt",
                  "step", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 150 Å is 0.083 keV, below xraylib's scattering tables (0.1 to 800 keV): LAUE, CIF and the
// tables, which print no total μ, are written all the same; JSON and SHELXL, which print it,
// say which element and energy xraylib lacks.
TEST(ExportModel, TotalMuOnlyForTheFormatsThatPrintIt) {
    auto fe = NewElement(26, DataFiles::inFolder(ZARVEL_DATA_DIR));
    ASSERT_TRUE(fe);
    const ExportModel m({fe.get()}, 150.0, {150.0, 151.0}, {});
    for (const ExportRequest& ok :
         {ExportRequest{ExportFormat::Laue, ExportScope::LaueRange, {150, 152, 1}, 6},
          ExportRequest{ExportFormat::Cif, ExportScope::CurrentValues, {}, 6},
          ExportRequest{ExportFormat::Csv, ExportScope::Curves, {}, 6}}) {
        const ExportPreview p = m.preview(ok);
        EXPECT_TRUE(p.ok()) << formatName(ok.format) << ": " << p.error;
    }
    for (ExportFormat f : {ExportFormat::Json, ExportFormat::Shelxl}) {
        const ExportPreview p = m.preview({f, ExportScope::CurrentValues, {}, 6});
        EXPECT_FALSE(p.ok()) << formatName(f);
        EXPECT_NE(p.error.find("of Fe at 0.08265"), std::string::npos) << p.error;
    }
}

TEST(ExportModel, NoElementsIsAMessage) {
    const ExportPreview p = ExportModel({}, 1.5, {}, {}).preview({});
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find("no elements"), std::string::npos);
}

// The window shows each element's FP, FPP and Mu; an export must not change them.
TEST(ExportModel, LeavesTheElementsShownResults) {
    auto fe = NewElement(26, DataFiles::inFolder(ZARVEL_DATA_DIR));
    ASSERT_TRUE(fe);
    fe->FP = 1.5;
    fe->FPP = 2.5;
    fe->Mu = 3.5;
    const ExportModel m({fe.get()}, 1.0, {0.5, 2.0}, {});
    ASSERT_TRUE(m.preview({ExportFormat::Tsv, ExportScope::Curves, {}, 6}).ok());
    EXPECT_EQ(fe->FP, 1.5);
    EXPECT_EQ(fe->FPP, 2.5);
    EXPECT_EQ(fe->Mu, 3.5);
}

}  // namespace
}  // namespace zarvel
