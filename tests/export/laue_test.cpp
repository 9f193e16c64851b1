// The LAUE wavelength sampler: the range on the 0.001 Å grid, denser near edges, bad ranges.
#include "export/laue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dispersion/inputlimits.h"
#include "export/exporterror.h"

namespace zarvel {
namespace {

bool onGrid(double x) {
    return std::fabs(x / kLaueResolution - std::round(x / kLaueResolution)) < 1e-6;
}

struct RangeCase {
    const char* name;
    WavelengthRange range;
    std::vector<double> edges;
    std::vector<double> expected;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class LaueRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LaueRange, Points) {
    const RangeCase& c = GetParam();
    const std::vector<double> got = laueWavelengths(c.range, c.edges);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << i;
}

// Worked by hand: the steps from `from`, `to` always included, edges outside the range and
// on its ends ignored; an edge at 1.0333 with step 0.01 adds 1.033 and 1.034 (either side),
// and 1.0333 ± k·0.001 Å (step/10, k = 1..20: two steps) rounded to the grid, 1.013 to 1.053.
INSTANTIATE_TEST_SUITE_P(
    Sampler, LaueRange,
    ::testing::Values(
        RangeCase{"Steps", {1.0, 1.1, 0.02}, {}, {1.0, 1.02, 1.04, 1.06, 1.08, 1.1}},
        RangeCase{"EndOffTheStep", {1.0, 1.05, 0.02}, {}, {1.0, 1.02, 1.04, 1.05}},
        RangeCase{
            "EdgesOutsideIgnored", {1.0, 1.04, 0.02}, {0.9, 1.0, 1.04, 2.0}, {1.0, 1.02, 1.04}},
        RangeCase{"StepRoundedToTheGrid", {1.0, 1.0036, 0.0014}, {}, {1.0, 1.001, 1.003, 1.004}},
        RangeCase{"EdgeInside",
                  {1.0, 1.06, 0.01},
                  {1.0333},
                  {1,     1.01,  1.013, 1.014, 1.015, 1.016, 1.017, 1.018, 1.019, 1.02,  1.021,
                   1.022, 1.023, 1.024, 1.025, 1.026, 1.027, 1.028, 1.029, 1.03,  1.031, 1.032,
                   1.033, 1.034, 1.035, 1.036, 1.037, 1.038, 1.039, 1.04,  1.041, 1.042, 1.043,
                   1.044, 1.045, 1.046, 1.047, 1.048, 1.049, 1.05,  1.051, 1.052, 1.053, 1.06}}),
    [](const auto& info) { return std::string(info.param.name); });

// Over a wide range with two edges: ascending, on the grid, the ends kept, the normal step
// away from edges and at most step/10 (plus the grid's rounding) within two steps of one.
TEST(LaueSampler, DenserNearEveryEdge) {
    const WavelengthRange range{0.5, 3.0, 0.05};
    const std::vector<double> edges = {1.7433, 0.9, 7.0};
    const std::vector<double> w = laueWavelengths(range, edges);
    ASSERT_GE(w.size(), 2u);
    EXPECT_DOUBLE_EQ(w.front(), 0.5);
    EXPECT_DOUBLE_EQ(w.back(), 3.0);
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        ASSERT_LT(w[i], w[i + 1]);
        EXPECT_TRUE(onGrid(w[i]));
        const double gap = w[i + 1] - w[i];
        EXPECT_LE(gap, range.step + 1e-9);
        for (double e : {1.7433, 0.9}) {
            if (std::fabs(w[i] - e) < 2 * range.step - 0.006) {
                EXPECT_LE(gap, range.step / 10 + kLaueResolution + 1e-9) << w[i];
            }
        }
    }
    for (double e : {1.7433, 0.9}) {
        auto below = std::find_if(w.rbegin(), w.rend(), [e](double x) { return x <= e; });
        auto above = std::find_if(w.begin(), w.end(), [e](double x) { return x >= e; });
        EXPECT_LE(e - *below, kLaueResolution) << e;
        EXPECT_LE(*above - e, kLaueResolution) << e;
    }
}

struct BadRange {
    const char* name;
    WavelengthRange range;
    friend void PrintTo(const BadRange& c, std::ostream* os) { *os << c.name; }
};

class LaueBadRange : public ::testing::TestWithParam<BadRange> {};

TEST_P(LaueBadRange, Refused) {
    EXPECT_THROW(laueWavelengths(GetParam().range, {}), ExportError);
    EXPECT_NE(laueRangeRefusal(GetParam().range), "");
}

// The range runs from the computation's shortest wavelength on the grid (0.00123984 Å is
// 10 MeV: 0.002 Å) to F7.3's 999.999 Å, and the message names those ends.
TEST(LaueRange, EndsAreThoseOfTheComputationAndOfF73) {
    EXPECT_DOUBLE_EQ(laueMinWavelength(), 0.002);
    EXPECT_TRUE(pointAccepted(PointKind::Wavelength, laueMinWavelength()));
    EXPECT_FALSE(pointAccepted(PointKind::Wavelength, laueMinWavelength() - kLaueResolution));
    EXPECT_EQ(laueRangeRefusal({laueMinWavelength(), kLaueMaxWavelength, 0.5}), "");
    EXPECT_EQ(laueWavelengths({0.002, 0.004, 0.001}, {}),
              (std::vector<double>{0.002, 0.003, 0.004}));
    EXPECT_EQ(laueRangeRefusal({0.001, 1.0, 0.01}),
              "the wavelength range must run upwards within 0.002 to 999.999 Å");
    EXPECT_EQ(laueRangeRefusal({1.0, 2.0, 0.0001}), "the wavelength step must be at least 0.001 Å");
}

INSTANTIATE_TEST_SUITE_P(
    Sampler, LaueBadRange,
    ::testing::Values(BadRange{"Downwards", {2.0, 1.0, 0.01}}, BadRange{"Empty", {1.0, 1.0, 0.01}},
                      BadRange{"ZeroStep", {1.0, 2.0, 0}},
                      BadRange{"NegativeStep", {1.0, 2.0, -0.1}},
                      BadRange{"StepBelowTheGrid", {1.0, 2.0, 0.0005}},
                      BadRange{"FromZero", {0, 2.0, 0.01}},
                      BadRange{"BelowTheComputation", {0.001, 2.0, 0.01}},
                      BadRange{"RoundsBelowTheComputation", {0.00124, 2.0, 0.01}},
                      BadRange{"BeyondF73", {1.0, 1000.0, 1.0}},
                      BadRange{"NotANumber", {1.0, std::nan(""), 0.01}},
                      BadRange{"TooManyPoints", {0.002, 999.0, 0.001}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
