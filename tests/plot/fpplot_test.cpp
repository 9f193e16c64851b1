// The dispersion plot: its calls on a recording context.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "curves.h"
#include "platform/base/recordingdc.h"
#include "plot/fpplot.h"

namespace zarvel::test {
namespace {

// The calls of one curve at position k (pen k + 1 of a fresh context).
Texts curveCalls(int k) {
    const std::string pen = "pen" + std::to_string(k + 1);
    char create[64];
    std::snprintf(create, sizeof create, "CreatePen(0,1,0x%08X)=%s", 0x01000001u + k, pen.c_str());
    return {create,          "SelectObject(" + pen + ")=BLACK_PEN", "Polyline(539)",
            "Polyline(539)", "SelectObject(BLACK_PEN)=" + pen,      "DeleteObject(" + pen + ")"};
}

Texts join(std::initializer_list<Texts> parts) {
    Texts all;
    for (const Texts& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

const Texts kEraseMarker159 = {"GetStockObject(6)=WHITE_PEN", "SelectObject(WHITE_PEN)=BLACK_PEN",
                               "MoveTo(159,0)", "LineTo(159,260)",
                               "SelectObject(BLACK_PEN)=WHITE_PEN"};
const Texts kClear = {"GetStockObject(0)=WHITE_BRUSH", "SelectObject(WHITE_BRUSH)=WHITE_BRUSH",
                      "Rectangle(0,0,538,260)", "SelectObject(WHITE_BRUSH)=WHITE_BRUSH"};

Texts markerAndZero(int wx, int zero) {
    return {"MoveTo(" + std::to_string(wx) + ",0)", "LineTo(" + std::to_string(wx) + ",260)",
            "MoveTo(0," + std::to_string(zero) + ")", "LineTo(539," + std::to_string(zero) + ")"};
}

class FPPlotTest : public ::testing::Test {
  protected:
    Texts paint() { return recordPaint(plot, polylines); }
    // f' within [−1, 0] and f'' within [0, 1], both reaching their ends.
    static TRPoint unitCurve(int i) { return {-(i % 3) / 2.0, (i % 5) / 4.0}; }
    // Minimum f' −10 and maximum f'' 4.
    static TRPoint wideCurve(int i) { return {i == 300 ? -10.0 : -1.0, i == 100 ? 4.0 : 0.5}; }

    KylState s = startState();
    TFPPlot plot{s};
    std::vector<DcCall> polylines;
};

TEST_F(FPPlotTest, UnitCurveGivesScale130AndTheZeroLineAtRow130) {
    addCurve(s, unitCurve);
    ASSERT_TRUE(s.IfNewElem);
    EXPECT_EQ(paint(), join({kClear, curveCalls(0), markerAndZero(159, 130)}));
    EXPECT_EQ(plot.FMin, -1.0);
    EXPECT_EQ(plot.FMax, 1.0);
    EXPECT_EQ(plot.FScale, 130.0);
    EXPECT_FALSE(s.IfNewElem);
    EXPECT_EQ(s.OWx, 159);

    // Rows by hand: 260 − trunc((v + 1) · 130); f' first, then f'' on the same columns.
    ASSERT_EQ(polylines.size(), 2u);
    const auto& fp = polylines[0].points;
    const auto& fpp = polylines[1].points;
    ASSERT_EQ(fp.size(), 539u);
    EXPECT_EQ(fp[0], (DcPoint{0, 130}));  // f' 0
    EXPECT_EQ(fp[1], (DcPoint{1, 195}));  // f' −0.5
    EXPECT_EQ(fp[2], (DcPoint{2, 260}));  // f' −1
    EXPECT_EQ(fpp[3], (DcPoint{3, 33}));  // f'' 0.75: 260 − trunc(227.5)
    EXPECT_EQ(fpp[4], (DcPoint{4, 0}));   // f'' 1
    EXPECT_EQ(fpp[538].x, 538);
    EXPECT_EQ(polylines[0].color, curveColor(0));
}

// At pixel ratio 2 the geometry is the same, in device pixels: every position doubled, but
// the curves' rows at device resolution, 520 − trunc((v + 1) · 260), not twice the rows of
// ratio 1.
TEST_F(FPPlotTest, AtRatioTwoTheSameGeometryWithRowsAtDeviceResolution) {
    // f' −0.996: ratio 1 row 260 − trunc(0.52) = 260; ratio 2 row 520 − trunc(1.04) = 519.
    addCurve(s, [](int i) { return TRPoint{i == 5 ? -0.996 : -(i % 3) / 2.0, (i % 5) / 4.0}; });
    RecordingDC dc(2);
    plot.Paint(dc);
    EXPECT_EQ(plot.FScale, 130.0) << "pixels of the geometry per electron, as at ratio 1";
    const Texts calls = dc.texts();
    EXPECT_EQ(calls[2], "Rectangle(0,0,1076,520)");
    EXPECT_EQ(Texts(calls.end() - 4, calls.end()),
              Texts({"MoveTo(318,0)", "LineTo(318,520)", "MoveTo(0,260)", "LineTo(1078,260)"}));
    const auto lines = dc.callsOf(DcCall::Op::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    const auto& fp = lines[0].points;
    ASSERT_EQ(fp.size(), 539u);
    EXPECT_EQ(fp[1], (DcPoint{2, 390}));  // f' −0.5
    EXPECT_EQ(fp[5], (DcPoint{10, 519}));
    EXPECT_EQ(lines[1].points[3], (DcPoint{6, 65}));  // f'' 0.75: 520 − trunc(455)
    EXPECT_EQ(fp[538].x, 1076);

    s.Wave = 1.54051;  // the next paint erases the marker where it was
    RecordingDC next(2);
    plot.Paint(next);
    EXPECT_EQ(next.texts()[2], "MoveTo(318,0)");
    EXPECT_EQ(next.texts()[3], "LineTo(318,520)");
}

TEST_F(FPPlotTest, MinimumFPMinusTenAndMaximumFPPFourPutTheZeroLineAtRow75) {
    addCurve(s, wideCurve);
    const Texts calls = paint();
    // FScale = 260 / 14; zero = 260 + trunc(−10 · 260 / 14) = 260 − 185.
    EXPECT_DOUBLE_EQ(plot.FScale, 260.0 / 14);
    EXPECT_EQ(Texts(calls.end() - 2, calls.end()), Texts({"MoveTo(0,75)", "LineTo(539,75)"}));
    EXPECT_EQ(polylines[0].points[300].y, 260);  // the minimum on the row below the area
    EXPECT_LE(polylines[1].points[100].y, 1);    // the maximum on the top row (or row 1)
}

TEST_F(FPPlotTest, FPAboveOrFPPBelowTheRangeIsClippedNotWidened) {
    // The minimum looks at f' only and the maximum at f'' only.
    addCurve(s, [](int i) { return TRPoint{i == 10 ? 3.0 : -0.5, i == 20 ? -5.0 : 0.5}; });
    paint();
    EXPECT_EQ(plot.FScale, 130.0);
    EXPECT_EQ(polylines[0].points[10].y, -260);  // 260 − trunc(4 · 130)
    EXPECT_EQ(polylines[1].points[20].y, 780);   // 260 − trunc(−4 · 130)
}

TEST_F(FPPlotTest, SecondPaintErasesTheOldMarkerAndDoesNotClear) {
    addCurve(s, unitCurve);
    paint();
    s.Wave = 1.54051;
    EXPECT_EQ(paint(), join({kEraseMarker159, curveCalls(0), markerAndZero(262, 130)}));
}

TEST_F(FPPlotTest, FirstPaintAfterAnAdditionClearsThoughTheScaleStays) {
    addCurve(s, unitCurve);
    paint();
    paint();
    addCurve(s, unitCurve);
    EXPECT_EQ(paint(), join({kEraseMarker159, kClear, curveCalls(0), curveCalls(1),
                             markerAndZero(159, 130)}));
    EXPECT_EQ(plot.FScale, 130.0);
}

TEST_F(FPPlotTest, SixCurvesGiveTwelvePolylinesInListOrder) {
    for (int k = 0; k < 6; ++k)
        addCurve(s, [k](int) { return TRPoint{-0.1 * (k + 1), 0.1 * (k + 1)}; });
    paint();
    ASSERT_EQ(polylines.size(), 12u);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // f' −0.1(k+1) at 260 − trunc((1 − 0.1(k+1)) · 130), f'' +0.1(k+1) above the middle.
        EXPECT_EQ(polylines[2 * k].color, curveColor(k));
        EXPECT_EQ(polylines[2 * k + 1].color, curveColor(k));
        EXPECT_EQ(polylines[2 * k].points[0].y, 260 - int((1 - 0.1 * (k + 1)) * 130));
        EXPECT_EQ(polylines[2 * k + 1].points[0].y, 260 - int((1 + 0.1 * (k + 1)) * 130));
    }
}

TEST_F(FPPlotTest, AfterTheLastCurveIsDeletedTheFrameIsEmptyAndTheZeroLineStays) {
    addCurve(s, wideCurve);
    paint();
    s.Elems.removeAt(0);
    s.IfNewElem = true;  // the delete command sets it
    EXPECT_EQ(paint(), join({kEraseMarker159, kClear, markerAndZero(159, 75)}));
}

TEST_F(FPPlotTest, BeforeAnyCurveTheZeroLineLiesJustBelowTheArea) {
    EXPECT_EQ(paint(), markerAndZero(159, 260));
}

struct MarkerCase {
    const char* name;
    double wave;  // Å
    int column;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerColumn : public FPPlotTest, public ::testing::WithParamInterface<MarkerCase> {};

// Columns from trunc((Wave − 0.16) / (2.84 / 540)), held within 1..539.
TEST_P(MarkerColumn, FollowsTheWavelength) {
    s.Wave = GetParam().wave;
    const Texts calls = paint();
    const std::string x = std::to_string(GetParam().column);
    EXPECT_EQ(Texts(calls.begin(), calls.begin() + 2),
              Texts({"MoveTo(" + x + ",0)", "LineTo(" + x + ",260)"}));
    EXPECT_EQ(s.OWx, GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(Wavelengths, MarkerColumn,
                         ::testing::Values(MarkerCase{"start", 1.0, 159},         // 159.72
                                           MarkerCase{"CuKalpha", 1.54051, 262},  // 262.49
                                           MarkerCase{"LMin", 0.16, 1},           // 0 → 1
                                           MarkerCase{"belowLMin", 0.1, 1},       // negative → 1
                                           MarkerCase{"nearLMax", 2.9960, 539},   // 539.24
                                           MarkerCase{"LMax", 3.0, 539},          // 540 → 539
                                           MarkerCase{"lastInside", 2.9934, 538}),  // 538.74
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel::test
