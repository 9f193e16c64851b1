// End to end with the real core and data/: TSV as zarvel-calc writes it, DISP's μ against
// xraylib's total attenuation, the CIF read back by gemmi's CIF parser, a LAUE table across
// Fe's K edge, and the data set named by its folder.
#include <gtest/gtest.h>
#include <xraylib.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "calc/calcrun.h"
#include "common/cifread.h"
#include "common/tempdir.h"
#include "dispersion/constants.h"
#include "element/atomdata.h"
#include "export/laue.h"
#include "export/refinementformats.h"
#include "export/tableformats.h"
#include "export/textformat.h"

namespace zarvel {
namespace {

struct Elements {
    explicit Elements(std::initializer_list<int> zs) {
        for (int z : zs) {
            owned.push_back(NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR)));
            if (!owned.back()) throw std::runtime_error("no element " + std::to_string(z));
            ptrs.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<TElement>> owned;
    std::vector<TElement*> ptrs;
};

const DataSource kSource{"kissel-pratt", "default set", "xraylib"};

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// zarvel-calc's table and the export module's TSV are the same bytes, so the window's Copy and
// the command line agree.
TEST(RealData, TsvIsZarvelCalcsTableByteForByte) {
    std::ostringstream out, err;
    ASSERT_EQ(calcMain({"--data", ZARVEL_DATA_DIR, "--precision", "7", "--wavelength",
                        "0.71073,1.54051", "--sthl", "0,0.5", "O", "Fe", "U"},
                       out, err),
              0)
        << err.str();
    Elements els{8, 26, 92};
    const double lambdas[] = {0.71073, 1.54051};
    const double sthl[] = {0, 0.5};
    EXPECT_EQ(writeTsv(dispersionRows(els.ptrs, lambdas, sthl), 7), out.str());
}

// SHELXL's μ is the total cross section: our photo-absorption plus xraylib's scattering
// equals xraylib's CSb_Total (Elam's photo-absorption) to 1 % at Mo Kα (0.71073 Å).
TEST(RealData, DispMuIsTheTotalAttenuationToOnePercent) {
    Elements els{26, 29};
    const double lambda[] = {0.71073};
    const auto rows = dispersionRows(els.ptrs, lambda, {}, true);
    const auto text = lines(writeShelxlDisp(rows, kSource));
    std::map<std::string, double> mu;
    for (const std::string& l : text) {
        if (l.rfind("DISP $", 0) != 0) continue;
        std::istringstream in(l.substr(6));
        std::string symbol;
        double fp, fpp, m;
        ASSERT_TRUE(in >> symbol >> fp >> fpp >> m) << l;
        mu[symbol] = m;
    }
    ASSERT_EQ(mu.size(), 2u);
    const double kev = xkev / 0.71073;
    for (auto [symbol, z] : {std::pair{"Fe", 26}, std::pair{"Cu", 29}}) {
        const double total = CSb_Total(z, kev, nullptr);
        EXPECT_NEAR(mu[symbol], total, 0.01 * total) << symbol;
        EXPECT_GT(mu[symbol], rows[z == 26 ? 0 : 1].muPhoto) << symbol;
    }
}

// The whole CIF parsed by gemmi's reader; the values read back are the computed ones to the
// four decimals written, and the source names program, version, data set and wavelength.
TEST(RealData, CifReadsBackThroughGemmi) {
    Elements els{8, 26, 92};
    const double lambda[] = {1.74};  // just above Fe's K edge in wavelength: f' near its dip
    const auto rows = dispersionRows(els.ptrs, lambda);
    const test::CifRead read =
        test::readCif(writeCif(rows, kSource),
                      {"_atom_type_symbol", "_atom_type_scat_dispersion_real",
                       "_atom_type_scat_dispersion_imag", "_atom_type_scat_dispersion_source"},
                      {"_diffrn_radiation_wavelength"});
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.blocks, 1u);
    EXPECT_DOUBLE_EQ(read.values.at("_diffrn_radiation_wavelength").number, 1.74);
    ASSERT_EQ(read.rows.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = read.rows[i];
        EXPECT_EQ(row[0].text, rows[i].symbol);
        EXPECT_NEAR(row[1].number, rows[i].fp, 0.5e-4 + 1e-12) << rows[i].symbol;
        EXPECT_NEAR(row[2].number, rows[i].fpp, 0.5e-4 + 1e-12) << rows[i].symbol;
        EXPECT_EQ(row[3].text, "Zarvel " + zarvelVersion() + ", data set kissel-pratt, 1.74 A");
    }
    EXPECT_LT(rows[1].fp, -4) << "Fe at 1.74 Å lies at its K edge";
}

// Fe's table from 1.70 to 1.80 Å: the K edge (7.112 keV, 1.7433 Å) among its edges, f'' drops
// from above 3 on the short side of the edge to below 0.6 on the long side, between
// neighbouring lines 0.001 Å apart; the list ends with three zeros.
TEST(RealData, LaueTableAcrossTheIronKEdge) {
    Elements els{26};
    const auto edges = edgeWavelengths(*els.ptrs[0]);
    EXPECT_TRUE(std::any_of(edges.begin(), edges.end(),
                            [](double e) { return std::fabs(e - 1.7433) < 0.001; }));
    const auto text = lines(writeLaue(laueRows(els.ptrs, {1.70, 1.80, 0.01}), kSource));
    auto laue = std::find(text.begin(), text.end(), "LAUE $Fe");
    ASSERT_NE(laue, text.end());
    std::vector<std::array<double, 3>> table;
    for (auto it = laue + 2; it != text.end(); ++it) {
        ASSERT_EQ(it->size(), 23u) << *it;
        table.push_back({std::stod(it->substr(0, 7)), std::stod(it->substr(7, 8)),
                         std::stod(it->substr(15, 8))});
    }
    ASSERT_GE(table.size(), 3u);
    EXPECT_EQ(table.back(), (std::array<double, 3>{0, 0, 0}));
    table.pop_back();
    EXPECT_EQ(table.front()[0], 1.7);
    EXPECT_EQ(table.back()[0], 1.8);
    bool jump = false;
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        ASSERT_LT(table[i][0], table[i + 1][0]);
        if (table[i][0] < 1.7433 && table[i + 1][0] > 1.7433) {
            EXPECT_NEAR(table[i + 1][0] - table[i][0], 0.001, 1e-9);
            jump = table[i][2] > 3 && table[i + 1][2] < 0.6;
        }
    }
    EXPECT_TRUE(jump);
}

// Every text, whatever its quotes, blanks and comment signs, reads back from a CIF through
// gemmi's reader as cifValue's ASCII of it.
TEST(RealData, CifValuesReadBackThroughGemmi) {
    for (const char* text : {"Fe",
                             "two words",
                             "it's",
                             "my set'#2",
                             "my set\"#2",
                             "a'#b\"#c",
                             "a' b\" c",
                             "'",
                             "\"",
                             "#",
                             "#x",
                             "x#",
                             "_tag",
                             "$x",
                             ";x",
                             "[x]",
                             "?",
                             ".",
                             "data_x",
                             "LOOP_",
                             "save_",
                             "global_",
                             "stop_",
                             "",
                             " ",
                             "tab\there",
                             "'quoted'",
                             "\"quoted\"",
                             "a;b",
                             "a\n;b",
                             "Zarvel 1.0, data set kissel-pratt (Kissel–Pratt), 1.54 Å"}) {
        const std::string value = cifValue(text);
        const std::string doc = "data_t\n_x " + value + "\n_y end\n";
        const test::CifRead d = test::readCif(doc, {}, {"_x", "_y"});
        if (!d.error.empty()) {
            ADD_FAILURE() << text << ": " << d.error << "\n" << doc;
            continue;
        }
        ASSERT_EQ(d.blocks, 1u) << text;
        ASSERT_EQ(d.values.count("_x"), 1u) << text;
        std::string back = d.values.at("_x").text;
        if (!back.empty() && back.back() == '\n') back.pop_back();  // a text field's own line end
        EXPECT_EQ(back, asciiText(text)) << value;
        ASSERT_EQ(d.values.count("_y"), 1u) << text;
        EXPECT_EQ(d.values.at("_y").raw, "end") << text;
    }
}

TEST(RealData, DataSetFromTheFolder) {
    test::TempDir dir;
    DataSource own = readDataSource(dir.path());
    EXPECT_EQ(own.dataSet, dir.path().string());
    EXPECT_FALSE(own.scattering.empty());
    dir.write("DATASET", "cromer-liberman-1981\r\nThe 1981 relativistic term\r\n");
    const DataSource named = readDataSource(dir.path());
    EXPECT_EQ(named.dataSet, "cromer-liberman-1981");
    EXPECT_EQ(named.description, "The 1981 relativistic term");
    EXPECT_EQ(sourceText(named),
              "Zarvel " + zarvelVersion() +
                  ", data set cromer-liberman-1981 (The 1981 relativistic term)");
}

}  // namespace
}  // namespace zarvel
