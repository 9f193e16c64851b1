// Mouse and keyboard handling of the Curves plots.
#include "curves/ui/plotview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>
#include <QWheelEvent>
#include <cmath>
#include <limits>

#include "curves/plotmapping.h"
#include "curves/range.h"

namespace zarvel {

namespace {

// A press that moves less than this is a click, pixels.
constexpr int kClickSlop = 4;

}  // namespace

PlotView::PlotView(QChart* chart, QWidget* parent) : QChartView(chart, parent) {
    setRubberBand(QChartView::NoRubberBand);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHint(QPainter::Antialiasing);
}

double PlotView::axisValueAt(const QPoint& viewPos, bool insideOnly) const {
    const auto axes = chart()->axes(Qt::Horizontal);
    const auto* x = axes.isEmpty() ? nullptr : qobject_cast<const QValueAxis*>(axes.first());
    if (!x) return std::numeric_limits<double>::quiet_NaN();
    const QPointF p = chart()->mapFromScene(mapToScene(viewPos));
    const QRectF area = chart()->plotArea();
    if (insideOnly && !area.contains(p)) return std::numeric_limits<double>::quiet_NaN();
    return valueAtPixel(p.x(), area.left(), area.width(), x->min(), x->max());
}

void PlotView::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);  // the keys then act on this plot
    m_pressPos = m_lastPos = e->position().toPoint();
    if (e->button() == Qt::MiddleButton ||
        (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ShiftModifier)))
        m_drag = Drag::Pan;
    else if (e->button() == Qt::LeftButton)
        m_drag = Drag::Pending;
    e->accept();
}

void PlotView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    emit hovered(axisValueAt(pos));
    if (m_drag == Drag::Pending && (pos - m_pressPos).manhattanLength() > kClickSlop) {
        m_drag = Drag::Rectangle;
        if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
        m_band->show();
    }
    if (m_drag == Drag::Rectangle) m_band->setGeometry(QRect(m_pressPos, pos).normalized());
    if (m_drag == Drag::Pan) {
        const double width = chart()->plotArea().width();
        if (width > 0 && pos.x() != m_lastPos.x())
            emit panRequested(-(pos.x() - m_lastPos.x()) / width);
    }
    m_lastPos = pos;
    e->accept();
}

void PlotView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (m_drag == Drag::Rectangle) {
        m_band->hide();
        const double a = axisValueAt(m_pressPos, false), b = axisValueAt(pos, false);
        if (std::isfinite(a) && std::isfinite(b)) emit zoomSpanRequested(a, b);
    } else if (m_drag == Drag::Pending) {
        const double v = axisValueAt(pos);
        if (std::isfinite(v)) emit clicked(v);
    }
    m_drag = Drag::None;
    e->accept();
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* e) {
    m_drag = Drag::None;
    emit resetRequested();
    e->accept();
}

void PlotView::wheelEvent(QWheelEvent* e) {
    const double notches = e->angleDelta().y() / 120.0;
    const double centre = axisValueAt(e->position().toPoint(), false);
    if (notches != 0 && std::isfinite(centre))
        emit zoomRequested(centre, std::pow(kZoomStep, notches));
    e->accept();
}

void PlotView::keyPressEvent(QKeyEvent* e) {
    const double step = (e->modifiers() & Qt::ShiftModifier) ? kPanStepShift : kPanStep;
    const auto axes = chart()->axes(Qt::Horizontal);
    const auto* x = axes.isEmpty() ? nullptr : qobject_cast<const QValueAxis*>(axes.first());
    const double middle = x ? 0.5 * (x->min() + x->max()) : 0;
    switch (e->key()) {
        case Qt::Key_Left:
            emit panRequested(-step);
            break;
        case Qt::Key_Right:
            emit panRequested(step);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            emit zoomRequested(middle, kZoomStep);
            break;
        case Qt::Key_Minus:
            emit zoomRequested(middle, 1 / kZoomStep);
            break;
        case Qt::Key_Home:
            emit resetRequested();
            break;
        default:
            QChartView::keyPressEvent(e);
            return;
    }
    e->accept();
}

void PlotView::leaveEvent(QEvent* e) {
    emit hovered(std::numeric_limits<double>::quiet_NaN());
    QChartView::leaveEvent(e);
}

}  // namespace zarvel
