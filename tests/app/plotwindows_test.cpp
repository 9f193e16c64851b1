// Both plots on their windows: pixels through Qt's paint, and the real-part plot's dialog.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <filesystem>

#include "app/realplotdialog.h"
#include "common/windowpixels.h"
#include "element/atomdata.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/plotcanvas.h"
#include "plot/curves.h"
#include "plot/fpplot.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel::test {
namespace {

std::unique_ptr<TElement> exampleIron() {
    auto el = NewElement(
        26, DataFiles::inFolder(std::filesystem::path(ZARVEL_TEST_DATA_DIR) / "example"));
    EXPECT_TRUE(el);
    return el;
}

// The plot on the main window's plot frame, through Qt's paint of the canvas.
class FPPlotPixels : public ::testing::Test {
  protected:
    KylState s = startState();
    TFPPlot plot{s};
    void SetUp() override {
        w = showWindow(zarvelTemplate());
        canvas =
            PlotCanvas::attach(*w, kPlotFrameId, [this](DeviceContext& dc) { plot.Paint(dc); });
        ASSERT_NE(canvas, nullptr);
        ASSERT_EQ(canvas->size(), QSize(538, 260));
    }
    const QImage& repaint() {
        w->invalidate(kPlotFrameId);
        canvas->repaint();
        return canvas->buffer();
    }
    std::unique_ptr<ModelessDialog> w;
    PlotCanvas* canvas = nullptr;
};

TEST_F(FPPlotPixels, MarkerMovesAndLeavesTheOutlineWhereItWas) {
    // f' −0.5 everywhere on row 195, f'' 0.25 on row 98 (scale 130, range −1 to 1).
    addCurve(s, [](int) { return TRPoint{-0.5, 0.25}; });
    const QImage& img = repaint();
    EXPECT_EQ(pixel(img, 159, 100), kBlack);
    EXPECT_EQ(pixel(img, 50, 195), kDarkRed);
    EXPECT_EQ(pixel(img, 50, 98), kDarkRed);
    EXPECT_EQ(pixel(img, 50, 130), kBlack);  // zero line
    EXPECT_EQ(pixel(img, 50, 100), kWhite);
    EXPECT_EQ(pixel(img, 537, 50), kBlack);  // outline of the clearing rectangle

    s.Wave = 1.54051;
    repaint();
    EXPECT_EQ(pixel(img, 159, 100), kWhite);
    EXPECT_EQ(pixel(img, 262, 100), kBlack);
    EXPECT_EQ(pixel(img, 159, 195), kDarkRed) << "the curve is drawn over the erased marker";
    EXPECT_EQ(pixel(img, 159, 130), kBlack) << "and so is the zero line";
    EXPECT_EQ(pixel(img, 159, 0), kWhite) << "the old marker's outline pixels stay white";
    EXPECT_EQ(pixel(img, 159, 259), kWhite);
    EXPECT_EQ(pixel(img, 158, 0), kBlack);

    addCurve(s, [](int) { return TRPoint{-0.5, 0.25}; });  // the next clearing restores them
    repaint();
    EXPECT_EQ(pixel(img, 159, 0), kBlack);
    EXPECT_EQ(pixel(img, 50, 195), QColor(0, 128, 0)) << "the later curve lies on top";
}

class RealPlotDialog : public ::testing::Test {
  protected:
    TFPElem& add(std::unique_ptr<TElement> el) { return addCurve(s, nullptr, std::move(el)); }
    void paint() { recordPaint(plot, polylines); }

    KylState s = startState();
    TFPlot plot{s};
    std::vector<DcCall> polylines;
    ModalRecorder rec;
};

TEST_F(RealPlotDialog, DrawsTheCurvesInTheFrameAndEndsWithDone) {
    add(exampleIron());
    paint();
    const DcPoint p0 = polylines.at(0).points[0], p200 = polylines.at(0).points[200];

    TScatFac dlg(nullptr, s);
    EXPECT_EQ(dlg.windowTitle(), "Real Part of Scattering Factors");
    EXPECT_FALSE(dlg.isModal()) << "the main window stays usable";
    ASSERT_NE(dlg.canvas(), nullptr);
    EXPECT_EQ(dlg.canvas()->size(), QSize(466, 264));
    dlg.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.canvas()->repaint();
    const QImage shown = dlg.canvas()->buffer();
    EXPECT_EQ(pixel(shown, p0.x, p0.y), kDarkRed);
    EXPECT_EQ(pixel(shown, p200.x, p200.y), kDarkRed);
    EXPECT_EQ(pixel(shown, p200.x, p200.y + 3), kWhite);
    dlg.clickControl(kIdOk);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
}

// The scales: f0 + f' to the left of the frame, each value level with its tick, and θ from 0
// to 80° under it.
TEST_F(RealPlotDialog, ShowsTheValuesOfItsScales) {
    add(exampleIron());
    TScatFac dlg(nullptr, s);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.canvas()->repaint();
    const std::vector<ScaleMark> values = dlg.plot().valueMarks();
    ASSERT_GE(values.size(), 3u);
    ASSERT_LE(values.size(), 11u);
    EXPECT_EQ(values.front().value, 0) << "the range reaches down to zero";
    const QImage& img = dlg.canvas()->buffer();
    QStringList texts;
    for (QLabel* l : dlg.scaleLabels()) texts << l->text();
    const QRect frame(dlg.canvas()->mapTo(dlg.clientArea(), QPoint(0, 0)), dlg.canvas()->size());
    for (const ScaleMark& m : values) {
        const QString t = QString::number(m.value, 'g', 4);
        const auto it = std::find_if(dlg.scaleLabels().begin(), dlg.scaleLabels().end(),
                                     [&](QLabel* l) { return l->text() == t; });
        ASSERT_NE(it, dlg.scaleLabels().end()) << t.toStdString();
        EXPECT_LE((*it)->geometry().right(), frame.left()) << "left of the frame";
        EXPECT_NEAR((*it)->geometry().center().y(), frame.top() + m.pixel, 2);
        if (m.pixel > 0 && m.pixel < 264) {
            EXPECT_EQ(pixel(img, 2, m.pixel), kBlack) << "its tick";
        }
    }
    for (const char* deg : {"0", "20", "40", "60"}) EXPECT_TRUE(texts.contains(deg)) << deg;
    EXPECT_TRUE(texts.contains(QString::fromUtf8("80° θ")));
    for (QLabel* l : dlg.scaleLabels())
        EXPECT_TRUE(dlg.clientArea()->rect().contains(l->geometry())) << l->text().toStdString();
}

TEST_F(RealPlotDialog, CloseEndsItToo) {
    add(exampleIron());
    TScatFac dlg(nullptr, s);
    dlg.show();
    dlg.close();
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace zarvel::test
