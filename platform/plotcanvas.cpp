// The drawing surface on a frame control: persistent pixels shown inside the border.
#include "platform/plotcanvas.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/dialogwindow.h"
#include "platform/painterdc.h"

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

void PlotCanvas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (m_buffer.size() == size()) return;
    // Pixels already drawn keep their place; new ones are white.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!m_buffer.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_buffer);
    }
    m_buffer = std::move(grown);
}

void PlotCanvas::paintEvent(QPaintEvent*) {
    if (m_buffer.isNull()) return;
    if (m_paint) {
        PainterDC dc(m_buffer);
        m_paint(dc);
    }
    QPainter p(this);
    p.drawImage(0, 0, m_buffer);
}

}  // namespace zarvel
