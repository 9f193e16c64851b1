// The device contexts' pixel rules and object bookkeeping, and the persistent canvas.
#include <gtest/gtest.h>

#include <QFrame>
#include <cmath>
#include <cstdlib>

#include "common/windowpixels.h"
#include "platform/base/recordingdc.h"
#include "platform/qt/painterdc.h"
#include "platform/qt/plotcanvas.h"
#include "resources/controlids.h"

namespace zarvel::test {
namespace {

QImage whiteImage(int w = 16, int h = 12) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

int countNonWhite(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += pixel(img, x, y) != kWhite;
    return n;
}

TEST(DeviceContext, PensAndBrushesAreKeptAsTheClassicInterfaceKeepsThem) {
    RecordingDC dc;
    EXPECT_EQ(dc.penColor(), kBlackRef);
    EXPECT_EQ(dc.brushColor(), kWhiteRef);

    const GdiObject pen = dc.CreatePen(PS_SOLID, 1, paletteIndexRef(4));
    ASSERT_TRUE(pen);
    EXPECT_EQ(dc.SelectObject(pen), stockHandle(BLACK_PEN));
    EXPECT_EQ(dc.penColor(), paletteIndexRef(4));
    EXPECT_FALSE(dc.DeleteObject(pen)) << "a selected pen stays";
    EXPECT_EQ(dc.SelectObject(dc.GetStockObject(WHITE_PEN)), pen);
    EXPECT_TRUE(dc.DeleteObject(pen));
    EXPECT_EQ(dc.livePens(), 0);
    EXPECT_FALSE(dc.SelectObject(pen)) << "a deleted pen cannot be selected";
    EXPECT_EQ(dc.penColor(), kWhiteRef);

    // Stock objects survive DeleteObject; a brush replaces only the brush.
    EXPECT_TRUE(dc.DeleteObject(dc.GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(dc.SelectObject(dc.GetStockObject(BLACK_BRUSH)), stockHandle(WHITE_BRUSH));
    EXPECT_EQ(dc.brushColor(), kBlackRef);
    EXPECT_EQ(dc.penColor(), kWhiteRef);

    EXPECT_FALSE(dc.CreatePen(PS_SOLID, 2, kBlackRef)) << "only one-pixel pens";
    EXPECT_FALSE(dc.CreatePen(5, 1, kBlackRef)) << "only solid pens";
    EXPECT_FALSE(dc.GetStockObject(3));
    EXPECT_EQ(dc.texts().back(), "GetStockObject(3)=null");
}

struct LineCase {
    const char* name;
    DcPoint from, to;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineRule : public ::testing::TestWithParam<LineCase> {};

// One pixel per step of the longer axis, the start drawn and the end point left out, each
// pixel within half a pixel of the ideal line.
TEST_P(LineRule, DrawsUpToButNotIncludingTheEndPoint) {
    const LineCase& c = GetParam();
    QImage img = whiteImage();
    {
        PainterDC dc(img);
        dc.MoveTo(c.from.x, c.from.y);
        dc.LineTo(c.to.x, c.to.y);
        EXPECT_EQ(dc.currentPoint(), c.to);
    }
    const int dx = c.to.x - c.from.x, dy = c.to.y - c.from.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(countNonWhite(img), steps);
    if (steps == 0) return;
    EXPECT_EQ(pixel(img, c.from.x, c.from.y), kBlack);
    EXPECT_EQ(pixel(img, c.to.x, c.to.y), kWhite);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (pixel(img, x, y) == kWhite) continue;
            // Distance along the shorter axis from the ideal line.
            const double off = std::abs(dx) >= std::abs(dy)
                                   ? (y - c.from.y) - double(dy) * (x - c.from.x) / dx
                                   : (x - c.from.x) - double(dx) * (y - c.from.y) / dy;
            EXPECT_LE(std::abs(off), 0.5) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineRule,
    ::testing::Values(LineCase{"right", {2, 5}, {9, 5}}, LineCase{"left", {9, 5}, {2, 5}},
                      LineCase{"down", {4, 1}, {4, 10}}, LineCase{"up", {4, 10}, {4, 1}},
                      LineCase{"diagonal", {1, 1}, {7, 7}}, LineCase{"steep", {3, 1}, {5, 10}},
                      LineCase{"shallow", {1, 2}, {14, 6}}, LineCase{"point", {3, 3}, {3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PainterDC, PolylineJoinsTheFirstNPointsWithoutTheLastAndKeepsTheCurrentPoint) {
    QImage img = whiteImage();
    const DcPoint pts[] = {{1, 1}, {6, 1}, {6, 4}, {10, 4}};
    {
        PainterDC dc(img);
        dc.MoveTo(0, 11);
        const GdiObject pen = dc.CreatePen(PS_SOLID, 1, paletteIndexRef(1));
        dc.SelectObject(pen);
        dc.Polyline(pts, 3);  // (10, 4) is not used
        EXPECT_EQ(dc.currentPoint(), (DcPoint{0, 11}));
    }
    // 5 pixels on row 1 (x 1..5), then x 6 from row 1 to 3; (6, 4) is the last point.
    EXPECT_EQ(countNonWhite(img), 8);
    EXPECT_EQ(pixel(img, 1, 1), kDarkRed);
    EXPECT_EQ(pixel(img, 6, 1), kDarkRed) << "an inner vertex is drawn";
    EXPECT_EQ(pixel(img, 6, 3), kDarkRed);
    EXPECT_EQ(pixel(img, 6, 4), kWhite) << "the last point is not drawn";
    EXPECT_EQ(pixel(img, 7, 4), kWhite) << "points beyond the count are not joined";
}

TEST(PainterDC, RectangleFillsAndOutlinesLeftToRightMinusOne) {
    QImage img = whiteImage();
    {
        PainterDC dc(img);
        dc.SelectObject(dc.GetStockObject(BLACK_BRUSH));
        dc.SelectObject(dc.CreatePen(PS_SOLID, 1, paletteIndexRef(4)));
        dc.Rectangle(2, 3, 8, 7);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 6;
            const bool outline = inside && (x == 2 || x == 7 || y == 3 || y == 6);
            const QColor want = outline ? kDarkBlue : inside ? kBlack : kWhite;
            EXPECT_EQ(pixel(img, x, y), want) << x << "," << y;
        }
}

TEST(PainterDC, ClipsLinesThatReachFarOutsideTheImage) {
    QImage img = whiteImage();
    {
        PainterDC dc(img);
        dc.MoveTo(5, -1000000);  // the rows a far-off value maps to
        dc.LineTo(5, 1000000);
        dc.MoveTo(-3, 2);
        dc.LineTo(16, 2);  // ends just outside the right edge
    }
    EXPECT_EQ(countNonWhite(img), 12 + 16 - 1);  // the column, and row 2 less the crossing
    EXPECT_EQ(pixel(img, 5, 0), kBlack);
    EXPECT_EQ(pixel(img, 15, 2), kBlack);
}

// At pixel ratio 2 every pixel a line or an outline sets is a 2 × 2 block reaching right and
// down; an outline's blocks stay inside its rectangle, as at ratio 1.
TEST(PainterDC, AtRatioTwoLinesAndOutlinesAreTwoPixelsWide) {
    QImage img = whiteImage(20, 16);
    {
        PainterDC dc(img, 2);
        EXPECT_EQ(dc.pixelRatio(), 2);
        dc.MoveTo(2, 1);
        dc.LineTo(8, 4);  // pixels (2,1) (3,2) (4,2) (5,3) (6,3) (7,4): rows rounded half up
    }
    const std::vector<std::pair<int, int>> line{{2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}};
    QImage want = whiteImage(20, 16);
    for (auto [x, y] : line)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) want.setPixelColor(x + dx, y + dy, Qt::black);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(pixel(img, x, y), pixel(want, x, y)) << x << "," << y;

    img = whiteImage(20, 16);
    {
        PainterDC dc(img, 2);
        dc.SelectObject(dc.GetStockObject(BLACK_BRUSH));
        dc.SelectObject(dc.CreatePen(PS_SOLID, 1, paletteIndexRef(4)));
        dc.Rectangle(2, 4, 12, 12);  // at ratio 1 this is (1, 2, 6, 6)
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 2 && x <= 11 && y >= 4 && y <= 11;
            const bool outline = inside && (x <= 3 || x >= 10 || y <= 5 || y >= 10);
            const QColor c = outline ? kDarkBlue : inside ? kBlack : kWhite;
            EXPECT_EQ(pixel(img, x, y), c) << x << "," << y;
        }
}

// A small window with one black frame of 40 × 20 dialog units (80 × 40 pixels).
DialogTemplate frameTemplate() {
    DialogTemplate t;
    t.name = "CANVAS";
    t.caption = "canvas";
    t.style = kCaption;
    t.width = 60;
    t.height = 40;
    t.controls = {{kPlotFrameId, ControlKind::BlackFrame, "", {5, 5, 40, 20}, kBorder}};
    return t;
}

TEST(PlotCanvas, KeepsItsPixelsBetweenPaintsAndShowsThemInsideTheBorder) {
    auto w = showWindow(frameTemplate());
    int paints = 0;
    PlotCanvas* canvas = PlotCanvas::attach(*w, kPlotFrameId, [&paints](DeviceContext& dc) {
        if (paints++ == 0) {
            dc.MoveTo(-5, 10);  // from outside the area, clipped
            dc.LineTo(30, 10);
        }
    });
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->size(), QSize(78, 38));
    canvas->repaint();
    ASSERT_EQ(paints, 1);
    const QImage first = canvas->buffer();
    EXPECT_EQ(pixel(first, 0, 10), kBlack);
    EXPECT_EQ(pixel(first, 29, 10), kBlack);
    EXPECT_EQ(pixel(first, 30, 10), kWhite);
    EXPECT_EQ(pixel(first, 50, 20), kWhite) << "the buffer starts white";

    // A repaint request (the frame's background erase included) paints again but erases
    // nothing: the routine drew nothing this time, and every pixel is as it was.
    w->invalidate(kPlotFrameId);
    canvas->repaint();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(canvas->buffer(), first);

    // What the window shows: the frame's border, then the buffer one pixel in.
    const QImage shown = w->frame(kPlotFrameId)->grab().toImage();
    EXPECT_EQ(pixel(shown, 0, 0), kBlack);
    EXPECT_EQ(pixel(shown, 79, 39), kBlack);
    EXPECT_EQ(pixel(shown, 1, 11), kBlack);
    EXPECT_EQ(pixel(shown, 30, 11), kBlack);
    EXPECT_EQ(pixel(shown, 31, 11), kWhite);
    EXPECT_EQ(pixel(shown, 1, 12), kWhite);
}

TEST(PlotCanvas, AttachingToAMissingControlGivesNull) {
    auto w = showWindow(frameTemplate());
    EXPECT_EQ(PlotCanvas::attach(*w, 4711, [](DeviceContext&) {}), nullptr);
}

}  // namespace
}  // namespace zarvel::test
