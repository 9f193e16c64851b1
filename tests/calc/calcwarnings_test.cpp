// zarvel-calc's warnings: on standard error after the values, which stay as they are.
#include "calc/calcwarnings.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/runcalc.h"

namespace zarvel {
namespace {

using test::run;
const std::string kData = ZARVEL_DATA_DIR;

TEST(CalcWarnings, BelowTheTrustedEnergyAndAtAnEdgeOnStandardError) {
    const auto low = run({"--data", kData, "--energy", "0.0893,8", "Cs", "Fe"});
    ASSERT_EQ(low.status, 0) << low.err;
    EXPECT_EQ(low.err,
              "zarvel-calc: warning: Cs at 0.0893 keV: below 1 keV the free-atom values may be "
              "far from the published tables (docs/accuracy.md)\n"
              "zarvel-calc: warning: Fe at 0.0893 keV: below 1 keV the free-atom values may be "
              "far from the published tables (docs/accuracy.md)\n");
    // Standard output is the table as ever: the same bytes as the rows one by one.
    const auto cs = run({"--data", kData, "--energy", "0.0893,8", "Cs"});
    EXPECT_EQ(low.out.substr(0, cs.out.size()), cs.out);

    const auto edge = run({"--data", kData, "--format", "csv", "--energy", "11.9187", "Au"});
    ASSERT_EQ(edge.status, 0) << edge.err;
    EXPECT_EQ(edge.err,
              "zarvel-calc: warning: Au at 11.9187 keV: at the L3 edge (11.9187 keV) the free "
              "atom's f' has its logarithmic singularity; for values as measured use --broaden "
              "or --scan\n");
    EXPECT_EQ(run({"--data", kData, "--broaden", "--energy", "11.9187", "Au"}).err, "");
    EXPECT_EQ(run({"--data", kData, "--energy", "11.9189", "Au"}).err, "");
}

}  // namespace
}  // namespace zarvel
