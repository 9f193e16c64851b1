// The main plot at a device pixel ratio of 2 (this program runs under QT_SCALE_FACTOR=2): the
// geometry of ratio 1 at device resolution, with no blocks of two pixels on the curves.
#include <QGuiApplication>

#include "platform/qt/plotcanvas.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using HiDpiTest = test::WindowTest;

TEST_F(HiDpiTest, CurvesAtDeviceResolutionWithTheGeometryOfRatioOne) {
    ASSERT_EQ(w->devicePixelRatioF(), 2.0) << "run with QT_SCALE_FACTOR=2";
    PlotCanvas* canvas = w->plotCanvas();
    EXPECT_EQ(canvas->size(), QSize(538, 260));
    EXPECT_EQ(canvas->pixelRatio(), 2);
    add(26);  // Fe at 1.0 Å
    canvas->repaint();
    const QImage& px = canvas->buffer();
    ASSERT_EQ(px.size(), QSize(1076, 520));

    // The marker at column 159 of the geometry covers device columns 318 and 319, top to bottom.
    int marker = 0;
    for (int y = 0; y < 520; ++y)
        marker += px.pixelColor(318, y) == Qt::black && px.pixelColor(319, y) == Qt::black;
    EXPECT_GE(marker, 500);  // all but where a curve crosses it
    EXPECT_NE(px.pixelColor(317, 10), QColor(Qt::black));
    EXPECT_NE(px.pixelColor(320, 10), QColor(Qt::black));

    // Each curve starts its run of a column on an odd row somewhere: a buffer of ratio 1
    // shown twice as large would start every run on an even row.
    int oddStarts = 0, columns = 0;
    for (int x = 0; x < 1076; ++x)
        for (int y = 1; y < 520; ++y)
            if (px.pixelColor(x, y) == test::kDarkRed &&
                px.pixelColor(x, y - 1) != test::kDarkRed) {
                ++columns;
                oddStarts += y % 2;
                break;
            }
    EXPECT_GT(columns, 1000);
    EXPECT_GT(oddStarts, columns / 10);
}

}  // namespace
}  // namespace zarvel
