// The planning panel's fluorescence note at a plan's three energies.
#include "curves/planfluorescence.h"

#include <gtest/gtest.h>

#include "element/atomdata.h"

namespace zarvel {
namespace {

std::unique_ptr<TElement> fromData(int z) {
    return NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
}

EdgePlan seleniumPlan() {
    EdgePlan p;
    p.edge = {"K", 12.6578};
    p.peak.keV = 12.6618;
    p.inflection.keV = 12.6578;
    p.remote.keV = 12.9578;
    return p;
}

// A Se-Met protein with Fe and Zn: each energy says Se, Zn and Fe fluoresce, the inflection
// on the tabulated Se K edge itself too (a measured edge is half way up there).
TEST(PlanFluorescence, SeMetProteinWithFeAndZn) {
    const auto f = planFluorescence("C1500H2400N400O450S12Se8FeZn2", seleniumPlan(), fromData);
    ASSERT_TRUE(f.error.empty()) << f.error;
    ASSERT_EQ(f.lines.size(), 3u);
    EXPECT_EQ(f.lines[0],
              "Peak, at 12.6618 keV: Se K (Kα1 11.222 keV), Zn K (Kα1 8.639 keV), Fe K (Kα1 "
              "6.404 keV) and S K (Kα1 2.308 keV) fluoresce");
    EXPECT_EQ(f.lines[1].rfind("Inflection, at 12.6578 keV: ", 0), 0u) << f.lines[1];
    EXPECT_NE(f.lines[1].find(": Se K (Kα1 11.222 keV)"), std::string::npos) << f.lines[1];
    EXPECT_EQ(f.lines[2].rfind("Remote, at 12.9578 keV: Se K (Kα1 11.222 keV)", 0), 0u)
        << f.lines[2];
}

TEST(PlanFluorescence, EmptyFormulaNoNote) {
    const auto f = planFluorescence("  ", seleniumPlan(), fromData);
    EXPECT_TRUE(f.lines.empty());
    EXPECT_TRUE(f.error.empty());
}

TEST(PlanFluorescence, BadFormulaOneLine) {
    const auto f = planFluorescence("C2Xq", seleniumPlan(), fromData);
    EXPECT_TRUE(f.lines.empty());
    EXPECT_EQ(f.error.rfind("formula 'C2Xq' at position 3: unknown element", 0), 0u) << f.error;
}

TEST(PlanFluorescence, ElementWithoutDataIsSaid) {
    const auto f = planFluorescence("FeSe", seleniumPlan(),
                                    [](int z) { return z == 26 ? fromData(z) : nullptr; });
    EXPECT_TRUE(f.lines.empty());
    EXPECT_EQ(f.error, "no data for Se of the formula");
}

}  // namespace
}  // namespace zarvel
