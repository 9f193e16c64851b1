// A device context that draws into a QImage with QPainter, pixel for pixel; Qt colours.
#pragma once

#include <QColor>
#include <QImage>
#include <vector>

#include "platform/base/devicecontext.h"

namespace zarvel {

/// The Qt colour a reference stands for.
inline QColor colorFromRef(ColorRef ref) {
    const RgbColor c = rgbFromRef(ref);
    return QColor(c.r, c.g, c.b);
}

/// Draws into `image` without antialiasing. Lines are rasterised here (one pixel per step
/// of the longer axis, the other coordinate rounded, end point left out), clipped to the
/// image and written as pixels, so they do not depend on the paint engine's line rules;
/// QPainter fills the rectangles. At a pixel ratio r > 1 each pixel of a line or outline is
/// an r × r block (see DeviceContext).
class PainterDC : public DeviceContext {
  public:
    explicit PainterDC(QImage& image, int pixelRatio = 1);
    ~PainterDC() override;
    PainterDC(const PainterDC&) = delete;
    PainterDC& operator=(const PainterDC&) = delete;

    void LineTo(int x, int y) override;
    void Polyline(const DcPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;

  private:
    /// The lines joining `count` points, without the last point, in the pen's colour.
    void drawLines(const DcPoint* points, int count);
    /// Sets the pixels collected in m_pixels (any image format).
    void plot(ColorRef color);

    QImage& m_image;
    QRect m_clip;
    std::vector<QPoint> m_pixels;  ///< pixels of the current primitive, reused
};

/// Appends to `out` the pixels of the line from `a` to `b` without `b` that lie in `clip`.
void rasterLine(DcPoint a, DcPoint b, const QRect& clip, std::vector<QPoint>& out);

}  // namespace zarvel
