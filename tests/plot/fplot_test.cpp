// The real-part plot: its calls on a recording context.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "curves.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "platform/base/recordingdc.h"
#include "plot/fplot.h"

namespace zarvel::test {
namespace {

const std::filesystem::path kExample = std::filesystem::path(ZARVEL_TEST_DATA_DIR) / "example";

std::unique_ptr<TElement> exampleIron() {
    auto el = NewElement(26, DataFiles::inFolder(kExample));
    EXPECT_TRUE(el);
    return el;
}

/// A neutral-atom fit that is the constant c at every angle.
Vec9 constantFit(double c) {
    Vec9 v{};
    v[8] = c;
    return v;
}

class RealPlotTest : public ::testing::Test {
  protected:
    Texts paint() { return recordPaint(plot, polylines); }
    TFPElem& add(std::unique_ptr<TElement> el) { return addCurve(s, nullptr, std::move(el)); }

    KylState s = startState();
    TFPlot plot{s};
    std::vector<DcCall> polylines;
};

TEST_F(RealPlotTest, ExampleIronAtCuKalphaFromColumnZeroToEighty) {
    s.Wave = 1.54051;
    TFPElem& fe = add(exampleIron());
    const Texts calls = paint();
    EXPECT_EQ(calls, Texts({"CreatePen(0,1,0x01000001)=pen1", "SelectObject(pen1)=BLACK_PEN",
                            "Polyline(468)", "SelectObject(BLACK_PEN)=pen1", "DeleteObject(pen1)",
                            "MoveTo(0,264)", "LineTo(467,264)"}))
        << "every value is positive: the zero line lies just below the area";
    EXPECT_EQ(paint(), calls) << "a repeated paint draws the same";

    // f' at the wavelength, from a second copy of the element.
    auto ref = exampleIron();
    FPCalc(*ref, xkev / 1.54051);
    EXPECT_EQ(fe.TheElem().FP, ref->FP);

    // Column 0: a1 + a2 + a3 + a4 + c of the example's neutral-atom line
    // (10.5 + 7.125 + 3.25 + 2.125 + 1.5 = 24.5) plus f'.
    EXPECT_NEAR(fe.FPKyl[0], 24.5 + ref->FP, 1e-12);
    // Column 467: θ = 80°, sin θ / λ = 0.98481 / 1.54051 = 0.63927 Å⁻¹.
    const double theta467 = 80 * std::numbers::pi / 180;
    const double s467 = std::sin(theta467) / 1.54051;
    EXPECT_NEAR(s467, 0.63927, 5e-6);
    const double q = s467 * s467;
    const double f0 = 1.5 + 10.5 * std::exp(-5.25 * q) + 7.125 * std::exp(-0.375 * q) +
                      3.25 * std::exp(-14.5 * q) + 2.125 * std::exp(-70.25 * q);
    EXPECT_NEAR(fe.FPKyl[467], f0 + ref->FP, 1e-12);

    // f0 falls with angle: column 0 is the maximum and maps to the top row (or row 1).
    const auto& pts = polylines.at(0).points;
    ASSERT_EQ(pts.size(), 468u);
    EXPECT_LE(pts[0].y, 1);
    EXPECT_EQ(pts[467], (DcPoint{467, 264 - int(fe.FPKyl[467] * 264 / fe.FPKyl[0])}));
}

TEST_F(RealPlotTest, NegativeValuesPutTheZeroLineInsideTheArea) {
    // f0 = −5 + 10·exp(−10 s²) at λ = 1 Å: 5 at θ = 0, −4.99939 at 80°, so
    // zero = 264 + trunc(−4.99939 · 264 / 9.99939) = 264 − 131.
    Vec9 fit{};
    fit[0] = 10;
    fit[1] = 10;
    fit[8] = -5;
    add(makeElement(26, fit));
    const Texts calls = paint();
    EXPECT_EQ(Texts(calls.end() - 2, calls.end()), Texts({"MoveTo(0,133)", "LineTo(467,133)"}));
    EXPECT_EQ(polylines.at(0).points[467].y, 264);
}

// At pixel ratio 2 the same geometry in device pixels, the rows at device resolution:
// zero = 528 + trunc(−4.99939 · 528 / 9.99939) = 528 − 263, not twice row 133.
TEST_F(RealPlotTest, AtRatioTwoTheZeroLineAndCurvesAtDeviceResolution) {
    Vec9 fit{};
    fit[0] = 10;
    fit[1] = 10;
    fit[8] = -5;
    add(makeElement(26, fit));
    RecordingDC dc(2);
    plot.Paint(dc);
    const Texts calls = dc.texts();
    EXPECT_EQ(Texts(calls.end() - 2, calls.end()), Texts({"MoveTo(0,265)", "LineTo(934,265)"}));
    const auto lines = dc.callsOf(DcCall::Op::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (DcPoint{0, 0}));
    EXPECT_EQ(lines[0].points[467], (DcPoint{934, 528}));
}

TEST_F(RealPlotTest, AllCurvesShareOneScaleUpToTheLargestValue) {
    add(makeElement(29, constantFit(20)));
    add(makeElement(26, constantFit(10)));
    paint();
    ASSERT_EQ(polylines.size(), 2u);
    // Range 0 to 20 over 264 rows: 20 on row 0, 10 on row 132.
    EXPECT_EQ(polylines[0].points[200].y, 0);
    EXPECT_EQ(polylines[1].points[200].y, 132);
    EXPECT_EQ(polylines[0].color, curveColor(0));
    EXPECT_EQ(polylines[1].color, curveColor(1));
}

TEST_F(RealPlotTest, AnElementWithoutNeutralAtomFitIsLeftOut) {
    add(makeElement(26, constantFit(10), "+2"));
    add(makeElement(29, constantFit(10)));
    EXPECT_EQ(paint(), Texts({"CreatePen(0,1,0x01000002)=pen1", "SelectObject(pen1)=BLACK_PEN",
                              "Polyline(468)", "SelectObject(BLACK_PEN)=pen1", "DeleteObject(pen1)",
                              "MoveTo(0,264)", "LineTo(467,264)"}));
}

TEST_F(RealPlotTest, EqualValuesEverywhereGetOneElectronEachSide) {
    add(makeElement(26, constantFit(0)));  // f0 = 0 and f' = 0: no width at all
    const Texts calls = paint();
    EXPECT_EQ(polylines.at(0).points[100].y, 132);
    EXPECT_EQ(Texts(calls.end() - 2, calls.end()), Texts({"MoveTo(0,132)", "LineTo(467,132)"}));
}

}  // namespace
}  // namespace zarvel::test
