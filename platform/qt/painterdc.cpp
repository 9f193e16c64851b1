// Line rasterisation and QPainter rectangles of the painter device context.
#include "platform/qt/painterdc.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zarvel {

namespace {

// Visits the pixels of the line from `a` to `b` without `b` that lie in `clip`.
template <class Visit>
void forEachLinePixel(DcPoint a, DcPoint b, const QRect& clip, Visit&& visit) {
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const std::int64_t n = xMajor ? adx : ady;  // pixels drawn: steps 0..n−1
    if (n == 0) return;
    const std::int64_t major0 = xMajor ? a.x : a.y;
    const std::int64_t minor0 = xMajor ? a.y : a.x;
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const std::int64_t dMinor = xMajor ? ady : adx;
    const std::int64_t lo = xMajor ? clip.left() : clip.top();
    const std::int64_t hi = xMajor ? clip.right() : clip.bottom();
    const std::int64_t minorLo = xMajor ? clip.top() : clip.left();
    const std::int64_t minorHi = xMajor ? clip.bottom() : clip.right();

    // Only the steps whose major coordinate lies inside the clip are visited.
    std::int64_t k0 = majorStep > 0 ? lo - major0 : major0 - hi;
    std::int64_t k1 = majorStep > 0 ? hi - major0 : major0 - lo;
    k0 = std::max<std::int64_t>(k0, 0);
    k1 = std::min<std::int64_t>(k1, n - 1);
    if (k0 > k1) return;
    // Minor offset of step k rounded half up: (2·k·dMinor + n) / (2n), kept incrementally
    // as quotient and remainder (2·dMinor <= 2n, so one carry at most per step).
    const std::int64_t den = 2 * n;
    std::int64_t num = 2 * k0 * dMinor + n;
    std::int64_t q = num / den, r = num % den;
    for (std::int64_t k = k0; k <= k1; ++k) {
        const std::int64_t major = major0 + majorStep * k;
        const std::int64_t minor = minor0 + minorStep * q;
        if (minor >= minorLo && minor <= minorHi)
            visit(int(xMajor ? major : minor), int(xMajor ? minor : major));
        r += 2 * dMinor;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

}  // namespace

void rasterLine(DcPoint a, DcPoint b, const QRect& clip, std::vector<QPoint>& out) {
    forEachLinePixel(a, b, clip, [&out](int x, int y) { out.emplace_back(x, y); });
}

PainterDC::PainterDC(QImage& image, int pixelRatio)
    : DeviceContext(pixelRatio), m_image(image), m_clip(image.rect()) {}

PainterDC::~PainterDC() = default;

void PainterDC::plot(ColorRef color) {
    if (m_pixels.empty()) return;
    const QColor c = colorFromRef(color);
    const int r = pixelRatio();
    for (const QPoint& p : m_pixels)
        for (int dy = 0; dy < r; ++dy)
            for (int dx = 0; dx < r; ++dx)
                if (m_clip.contains(p.x() + dx, p.y() + dy))
                    m_image.setPixelColor(p.x() + dx, p.y() + dy, c);
    m_pixels.clear();
}

void PainterDC::drawLines(const DcPoint* points, int count) {
    if (count < 2) return;
    const QImage::Format f = m_image.format();
    if (pixelRatio() == 1 && (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                              f == QImage::Format_ARGB32_Premultiplied)) {
        // The plots' pixels are opaque: write them straight into the buffer.
        const QRgb rgb = colorFromRef(penColor()).rgb();
        uchar* bits = m_image.bits();
        const qsizetype stride = m_image.bytesPerLine();
        auto put = [=](int x, int y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb; };
        for (int i = 0; i + 1 < count; ++i) forEachLinePixel(points[i], points[i + 1], m_clip, put);
        return;
    }
    // Blocks that start just left of or above the image still reach into it.
    const int in = pixelRatio() - 1;
    const QRect clip = m_clip.adjusted(-in, -in, 0, 0);
    for (int i = 0; i + 1 < count; ++i) rasterLine(points[i], points[i + 1], clip, m_pixels);
    plot(penColor());
}

void PainterDC::LineTo(int x, int y) {
    const DcPoint line[2] = {m_current, {x, y}};
    drawLines(line, 2);
    m_current = {x, y};
}

void PainterDC::Polyline(const DcPoint* points, int count) {
    drawLines(points, count);
}

void PainterDC::Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & m_clip;
    if (!area.isEmpty()) {
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(area, colorFromRef(brushColor()));
    }
    // The outline's blocks stay inside the rectangle: the last row and column start r − 1
    // pixels in, and so do the ends of the lines.
    const int in = pixelRatio() - 1;
    const QRect grown = m_clip.adjusted(-in, -in, 0, 0);  // blocks reaching into the image
    rasterLine({left, top}, {right - in, top}, grown, m_pixels);
    rasterLine({left, bottom - 1 - in}, {right - in, bottom - 1 - in}, grown, m_pixels);
    rasterLine({left, top}, {left, bottom - in}, grown, m_pixels);
    rasterLine({right - 1 - in, top}, {right - 1 - in, bottom - in}, grown, m_pixels);
    plot(penColor());
}

}  // namespace zarvel
