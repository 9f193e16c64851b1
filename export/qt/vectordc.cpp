// A device context on QPainter's vector operations.
#include "export/qt/vectordc.h"

#include <QPolygonF>
#include <utility>

// Colour conversion of the painter device context, wherever the platform layer keeps it.
#include "platform/qt/painterdc.h"

namespace zarvel {

namespace {

QPointF centre(int x, int y) {
    return {x + 0.5, y + 0.5};
}

}  // namespace

VectorDC::VectorDC(QPainter& painter) : m_painter(painter) {}

QPen VectorDC::pen() const {
    QPen p(colorFromRef(penColor()));
    p.setWidthF(1);
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

void VectorDC::LineTo(int x, int y) {
    if (DcPoint{x, y} != m_current) {
        m_painter.setPen(pen());
        m_painter.drawLine(centre(m_current.x, m_current.y), centre(x, y));
    }
    m_current = {x, y};
}

void VectorDC::Polyline(const DcPoint* points, int count) {
    if (count < 2) return;
    QPolygonF path;
    for (int i = 0; i < count; ++i) path << centre(points[i].x, points[i].y);
    m_painter.setPen(pen());
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(path);
}

void VectorDC::Rectangle(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right == left || bottom == top) return;
    m_painter.fillRect(QRectF(left, top, right - left, bottom - top), colorFromRef(brushColor()));
    // The outline as four one-pixel bands: its corners are whole pixels, as on the screen,
    // whatever join a reader would give a stroked path.
    const QColor pen = colorFromRef(penColor());
    const double w = right - left, h = bottom - top;
    m_painter.fillRect(QRectF(left, top, w, 1), pen);
    m_painter.fillRect(QRectF(left, bottom - 1, w, 1), pen);
    m_painter.fillRect(QRectF(left, top, 1, h), pen);
    m_painter.fillRect(QRectF(right - 1, top, 1, h), pen);
}

}  // namespace zarvel
