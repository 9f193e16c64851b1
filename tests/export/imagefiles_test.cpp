// Plot images: PNG pixel for pixel, SVG through the vector device context, failed writes.
#include "export/qt/imagefiles.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <cstring>

#include "common/tempdir.h"
#include "platform/qt/painterdc.h"

namespace zarvel {
namespace {

constexpr QSize kSize(40, 30);

// A grey-filled frame with a black outline, a red horizontal and a blue vertical line.
void paintScene(DeviceContext& dc) {
    const GdiObject grey = dc.CreatePen(PS_SOLID, 1, rgbRef(0, 0, 0));
    dc.Rectangle(0, 0, 40, 30);
    const GdiObject red = dc.CreatePen(PS_SOLID, 1, rgbRef(255, 0, 0));
    const GdiObject old = dc.SelectObject(red);
    dc.MoveTo(5, 10);
    dc.LineTo(35, 10);
    const GdiObject blue = dc.CreatePen(PS_SOLID, 1, rgbRef(0, 0, 255));
    dc.SelectObject(blue);
    const DcPoint column[] = {{20, 3}, {20, 27}};
    dc.Polyline(column, 2);
    dc.SelectObject(old);
    for (GdiObject p : {grey, red, blue}) dc.DeleteObject(p);
}

QImage pixels(const PaintRoutine& paint) {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    PainterDC dc(image);
    paint(dc);
    return image;
}

TEST(ImageFiles, PngReadsBackPixelForPixel) {
    test::TempDir dir;
    const QImage image = pixels(paintScene);
    const auto path = dir.path() / "plot.png";
    ASSERT_TRUE(savePng(image, path));
    const QImage back(QString::fromStdString(path.string()));
    ASSERT_EQ(back.size(), kSize);
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
}

// The SVG drawn back: the same colours at the pixels of the frame, the lines and the white
// inside as the pixel drawing, on a canvas of the plot's size.
TEST(ImageFiles, SvgDrawsTheSameScene) {
    const QByteArray svg = renderSvg(paintScene, kSize, "Fe, Cu", "Zarvel 1.0, data set x");
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 40 30\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("<title>Fe, Cu</title>"));
    EXPECT_TRUE(svg.contains("<desc>Zarvel 1.0, data set x</desc>"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), kSize);
    QImage drawn(kSize, QImage::Format_RGB32);
    drawn.fill(Qt::green);
    {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    const QImage expected = pixels(paintScene);
    for (QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(0, 15), QPoint(20, 0),  // outline
                     QPoint(10, 10), QPoint(30, 10),                              // red line
                     QPoint(20, 5), QPoint(20, 25),                               // blue line
                     QPoint(10, 20), QPoint(30, 5)})                              // inside
        EXPECT_EQ(drawn.pixelColor(p), expected.pixelColor(p)) << p.x() << "," << p.y();
}

TEST(ImageFiles, FailedWritesGiveTheReasonAndLeaveNothing) {
    test::TempDir dir;
    const auto missing = dir.path() / "gone" / "plot";
    const WriteResult png = savePng(pixels(paintScene), missing.string() + ".png");
    EXPECT_FALSE(png);
    EXPECT_NE(png.error.find(std::strerror(ENOENT)), std::string::npos) << png.error;
    const WriteResult svg = saveSvg(paintScene, kSize, missing.string() + ".svg");
    EXPECT_FALSE(svg);
    EXPECT_NE(svg.error.find(std::strerror(ENOENT)), std::string::npos) << svg.error;
    EXPECT_FALSE(savePng(QImage(), dir.path() / "empty.png"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace zarvel
