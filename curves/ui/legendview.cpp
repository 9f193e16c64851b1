// The wrapping legend of a Curves chart.
#include "curves/ui/legendview.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>

namespace zarvel {

namespace {

// Turns a chart's visible, named series into entries of swatch and text, places them in wrapped
// rows and paints them. refresh rebuilds the entries from the chart, while layOut does the placing
// for painting and for the reported heights alike, so the two agree. A resize places the existing
// entries again without reading the chart. Painting uses the stored entries and rectangles, so a
// change in the chart shows after the next refresh.
constexpr int kSwatch = 26;   // width of a line's swatch, px
constexpr int kGap = 5;       // swatch to text
constexpr int kSpacing = 16;  // entry to entry in a row
constexpr int kMargin = 4;

// Draws with the pen and brush the caller has set; r is about half the marker's extent around c. A
// shape without a case of its own becomes a circle.
void drawMarker(QPainter& p, int shape, QPointF c, double r) {
    switch (shape) {
        case QScatterSeries::MarkerShapeRectangle:
            p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
            break;
        case QScatterSeries::MarkerShapeTriangle: {
            const QPointF t[] = {
                {c.x(), c.y() - r}, {c.x() + r, c.y() + r}, {c.x() - r, c.y() + r}};
            p.drawPolygon(t, 3);
            break;
        }
        case QScatterSeries::MarkerShapeStar: {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36° apart, the first straight up because y grows downwards. Even
                // points lie at 1.1 r and odd ones at 0.45 r, giving five tips: for r = 4.5, tips
                // at 4.95 px and notches at about 2.03 px from the centre.
                const double a = -M_PI / 2 + i * M_PI / 5;
                const double rr = i % 2 ? r * 0.45 : r * 1.1;
                star << QPointF(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
            }
            p.drawPolygon(star);
            break;
        }
        default:
            p.drawEllipse(c, r, r);
    }
}

}  // namespace

LegendView::LegendView(QChart* chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
    m_chart->legend()->hide();
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Without this a plain child widget lets its parent's background through, and the white set
    // below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void LegendView::refresh() {
    m_entries.clear();
    // Every named series on show has an entry: the edge lines have no name, and the line of
    // the main window's wavelength is hidden outside the range.
    for (QAbstractSeries* series : m_chart->series()) {
        if (series->name().isEmpty() || !series->isVisible()) continue;
        Entry e;
        e.text = series->name();
        // A series that is neither scatter nor line keeps shape −1 and the default pen, so it is
        // drawn with a line swatch.
        if (auto* s = qobject_cast<QScatterSeries*>(series)) {
            e.shape = s->markerShape();
            e.brush = s->color();
            e.pen = QPen(s->borderColor(), 1);
        } else if (auto* l = qobject_cast<QLineSeries*>(series)) {
            e.pen = l->pen();
        }
        m_entries.push_back(e);
    }
    std::vector<QRect> rects;
    // layOut adds one rectangle per entry in entry order, so index i means the same entry in both
    // vectors.
    layOut(width(), &rects);
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rect = rects[i];
    updateGeometry();
    update();
}

int LegendView::entryWidth(const Entry& e) const {
    return kSwatch + kGap + fontMetrics().horizontalAdvance(e.text);
}

int LegendView::layOut(int width, std::vector<QRect>* rects) const {
    const int rowHeight = fontMetrics().height() + 4;
    int x = kMargin, y = kMargin;
    for (const Entry& e : m_entries) {
        const int w = entryWidth(e);
        // The first entry of a row stays even when it is too wide, or a blank row would precede
        // it. At width 200, two entries of 90 px: the second would start at 4 + 90 + 16 = 110 and
        // end at 200, beyond 196, so it wraps.
        if (x > kMargin && x + w > width - kMargin) {  // a new row
            x = kMargin;
            y += rowHeight;
        }
        if (rects) rects->push_back(QRect(x, y, w, rowHeight));
        x += w + kSpacing;
    }
    return m_entries.empty() ? 0 : y + rowHeight + kMargin;
}

int LegendView::heightForWidth(int width) const {
    return layOut(width, nullptr);
}

QSize LegendView::sizeHint() const {
    return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)};
}

QSize LegendView::minimumSizeHint() const {
    int widest = 0;
    for (const Entry& e : m_entries) widest = std::max(widest, entryWidth(e));
    return {widest + 2 * kMargin, heightForWidth(widest + 2 * kMargin)};
}

void LegendView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    std::vector<QRect> rects;
    const int h = layOut(width(), &rects);
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_entries[i].rect = rects[i];
    // A new width can change the number of rows. Asking for a new layout only on a mismatch lets
    // the resizing settle.
    if (h != height()) updateGeometry();
}

void LegendView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Entry& e : m_entries) {
        const QRect r = e.rect;
        const double mid = r.top() + r.height() / 2.0;
        if (e.shape < 0) {
            QPen pen = e.pen;
            // The default square cap would lengthen the swatch by half the pen's width at both
            // ends.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(r.left() + 1, mid), QPointF(r.left() + kSwatch - 3, mid));
        } else {
            p.setPen(e.pen);
            p.setBrush(e.brush);
            drawMarker(p, e.shape, QPointF(r.left() + kSwatch / 2.0 - 1, mid), 4.5);
            p.setBrush(Qt::NoBrush);
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(
            QRect(r.left() + kSwatch + kGap, r.top(), r.width() - kSwatch - kGap, r.height()),
            Qt::AlignLeft | Qt::AlignVCenter, e.text);
    }
}

}  // namespace zarvel
