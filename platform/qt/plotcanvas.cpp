// The drawing surface on a frame control: persistent pixels shown inside the border.
#include "platform/qt/plotcanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/dialogwindow.h"
#include "platform/qt/painterdc.h"

namespace zarvel {

PlotCanvas::PlotCanvas(PaintRoutine paint, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint)) {
    // The buffer covers every pixel, so Qt must not erase before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

PlotCanvas* PlotCanvas::attach(DialogWindow& window, int id, PaintRoutine paint) {
    auto* canvas = new PlotCanvas(std::move(paint));
    if (!window.attachChild(id, canvas)) {
        delete canvas;
        return nullptr;
    }
    return canvas;
}

int PlotCanvas::pixelRatio() const {
    return std::max(1, qRound(devicePixelRatioF()));
}

void PlotCanvas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitBuffer();
}

void PlotCanvas::fitBuffer() {
    const int r = pixelRatio();
    const QSize device = size() * r;
    if (m_buffer.size() == device) return;
    // Pixels already drawn keep their place (scaled by a change of ratio); new ones are white.
    QImage grown(device, QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_buffer.isNull()) {
        QPainter p(&grown);
        const int old = m_bufferRatio;
        p.drawImage(QRect(QPoint(0, 0), m_buffer.size() * r / old), m_buffer);
    }
    m_buffer = std::move(grown);
    m_bufferRatio = r;
}

void PlotCanvas::paintEvent(QPaintEvent*) {
    fitBuffer();  // the window may have moved to a screen of another ratio
    if (m_buffer.isNull()) return;
    if (m_paint) {
        PainterDC dc(m_buffer, m_bufferRatio);
        m_paint(dc);
    }
    // The buffer has one pixel per device pixel: drawn onto the area, nothing is scaled.
    QPainter p(this);
    p.drawImage(QRect(QPoint(0, 0), size()), m_buffer);
}

}  // namespace zarvel
