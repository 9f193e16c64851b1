// Series, axes, edge markers and labels of the Curves window's charts.
#include "curves/ui/curvescharts.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "curves/labellayout.h"
#include "curves/plotmapping.h"

namespace zarvel {

namespace {

// Edge labels stack in at most this many rows at the top of the plot.
constexpr int kLabelRows = 4;
// Part of the f′/f″ axis kept free above the curves for the edge labels.
constexpr double kLabelHeadroom = 0.3;

// Edge lines and the leaders of edge labels share this grey; the markers on a curve take the
// curve's own colour or black.
const QColor kEdgeColor(110, 110, 110);
// Emission lines: thin, in a colour of their own, their labels in rows at the foot.
const QColor kLineColor(200, 110, 0);
// Handed to placeLabels as the row count for line labels; layOutLabels counts these rows upward
// from the foot, row 0 lowest.
constexpr int kLineLabelRows = 3;

// 1, 2 or 5 times a power of ten, near span / 8: the step of the horizontal ticks.
double tickStep(double span) {
    // A span of 10 gives raw 1.25 and p 1, and the first of 1, 2, 5 that is not below 1.25 is 2:
    // five intervals.
    const double raw = span / 8;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) return m * p;
    // Reached when raw lies above 5 p: a span of 60 gives raw 7.5 and p 1, so the step becomes 10.
    return 10 * p;
}

// No axis shows more major ticks than this, whatever its range.
constexpr double kMaxTicks = 25;

// Sets the range of `axis` and dynamic ticks `step` apart through `anchor`. Qt Charts lays
// out every tick at each of these changes, so the range and the interval are never set
// while the other still belongs to another range (a 200 keV range with a 10 eV range's
// interval is 10⁵ ticks: seconds of work and gigabytes): the axis holds a fixed handful of
// ticks while both change, and takes the dynamic ones when they fit together. A step that
// would give too many ticks keeps the fixed ones.
void setRangeAndTicks(QValueAxis* axis, double lo, double hi, double anchor, double step) {
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(lo, hi);
    // Written as a negation so that a NaN in the step or the range fails the test too. The range
    // is already set at this point, so returning here leaves a usable axis.
    if (!(std::isfinite(step) && step > 0 && (hi - lo) / step <= kMaxTicks)) return;
    axis->setTickAnchor(anchor);
    axis->setTickInterval(step);
    axis->setTickType(QValueAxis::TicksDynamic);
}

// The format must hold exactly one floating-point conversion, as nothing checks it against the
// argument. Units such as Å in it are read as UTF-8.
QString label(const char* fmt, double v) {
    return QString::asprintf(fmt, v);
}

// The legend has markers for a series only once the chart holds it, so this goes after addSeries;
// earlier, the loop would find nothing to hide.
void hideFromLegend(QChart* chart, QAbstractSeries* s) {
    for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
}

// Called for the horizontal axis of each chart with the same model, so both get the same limits,
// ticks and number format.
void setHorizontalAxis(QValueAxis* x, const CurvesModel& model) {
    // On the wavelength axis the low energy is the long wavelength: 5 to 15 keV gives a ≈ 2.48 and
    // b ≈ 0.83 Å. Hence the abs, min and max below.
    const double a = axisValue(model.axis(), model.range().fromKeV);
    const double b = axisValue(model.axis(), model.range().toKeV);
    x->setTitleText(model.axis() == Axis::Energy ? "Energy (keV)" : "Wavelength (Å)");
    const double step = tickStep(std::abs(b - a));
    x->setMinorTickCount(1);
    // The anchor is the first multiple of the step inside the range. From 0.83 to 2.48 Å the step
    // is 0.5 and the anchor 1.0, so the ticks read 1.0, 1.5 and 2.0.
    setRangeAndTicks(x, std::min(a, b), std::max(a, b), std::ceil(std::min(a, b) / step) * step,
                     step);
    // As many decimals as the step needs: 0.5 has a log10 of −0.3, floored to −1, so one decimal;
    // a step of 2 gives none. The 1e-9 keeps a step of 0.01, whose log10 may come out a hair below
    // −2, from getting three.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
    // arg() replaces the %1 alone, which leaves a printf format such as "%.2f" for the axis.
    x->setLabelFormat(QString("%.%1f").arg(decimals));
}

// A vertical line as a series in data units, so it follows the axes when the window is resized.
// Callers pass the vertical axis's limits as y0 and y1, so that axis must have its final range
// first.
void addEdgeLine(QChart* chart, QAbstractAxis* x, QAbstractAxis* y, double xv, double y0, double y1,
                 const QPen& pen = QPen(kEdgeColor, 1, Qt::DashDotLine)) {
    auto* s = new QLineSeries;
    s->append(xv, y0);
    s->append(xv, y1);
    s->setPen(pen);
    // The chart takes ownership here. This has to precede attachAxis and the legend call, which
    // work on a series the chart already holds.
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
    hideFromLegend(chart, s);
}

// Both charts start from these margins and alignPlotAreas adds to the left one, so an extra of 0
// in m_fpExtraLeft or m_muExtraLeft means exactly this.
const QMargins kMargins(6, 6, 12, 6);

QChart* newChart() {
    auto* c = new QChart;
    // Each update builds the series anew, so an animation would start over at every zoom or pan
    // step.
    c->setAnimationOptions(QChart::NoAnimation);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(kMargins);
    return c;
}

}  // namespace

// Bits above the lower 24 are masked away: 0x00C86E00 and 0xFFC86E00 both give the opaque colour
// (200, 110, 0).
QColor colorOfRgb(std::uint32_t rgb) {
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// Sets up what stays the same between updates: the axes, the vertical titles and number formats,
// and the legend style. Ranges, ticks and the horizontal titles wait for update().
CurvesCharts::CurvesCharts()
    : m_fp(newChart()),
      m_mu(newChart()),
      m_x(new QValueAxis),
      m_y(new QValueAxis),
      m_muX(new QValueAxis),
      m_muY(new QLogValueAxis) {
    m_fp->addAxis(m_x, Qt::AlignBottom);
    m_fp->addAxis(m_y, Qt::AlignLeft);
    m_mu->addAxis(m_muX, Qt::AlignBottom);
    m_mu->addAxis(m_muY, Qt::AlignLeft);
    m_y->setTitleText("f′, f″ (electrons)");
    m_y->setLabelFormat("%.3g");
    m_muY->setBase(10);
    m_muY->setLabelFormat("%g");
    m_muY->setTitleText("μ (barns/atom)");
    // Eight ticks for the whole multiples 2 to 9 between one power of ten and the next.
    m_muY->setMinorTickCount(8);
    for (QChart* c : {m_fp, m_mu}) c->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    // Labels are graphics items placed in pixels, not series, so they don't follow the plot area
    // by themselves.
    connect(m_fp, &QChart::plotAreaChanged, this, &CurvesCharts::layOutLabels);
    for (QChart* c : {m_fp, m_mu})
        connect(c, &QChart::plotAreaChanged, this, &CurvesCharts::alignPlotAreas);
}

// Each step rests on the one before: the curves give the span, the span sets the vertical axis,
// and the edge and line marks take their ends from that axis. Labels come last, as they need the
// ranges, the plans and a series to map through.
void CurvesCharts::update(const CurvesModel& model, const std::optional<EdgePlan>& plan,
                          const ScanOverlay* scan, const std::optional<EdgePlan>& scanPlan) {
    m_axis = model.axis();
    m_edges = model.visibleEdges();
    m_lineMarks.clear();
    if (m_linesShown) {
        std::vector<int> zs;
        for (const auto& c : model.curves()) zs.push_back(c.element->Element.ElZ);
        m_lineMarks = zarvel::lineMarks(builtInLineTables(), zs, model.range());
    }
    const QPen linePen(kLineColor, 1, Qt::DotLine);
    auto inRange = [&model](const std::optional<EdgePlan>& p) {
        // Strict on both sides, so a plan whose edge lies right on a limit is dropped. Only the
        // edge is tested: the remote point may still fall outside, and layOutLabels then leaves
        // its label out.
        return p && p->edge.keV > model.range().fromKeV && p->edge.keV < model.range().toKeV;
    };
    m_plan = inRange(plan) ? plan : std::nullopt;
    m_scanPlan = inRange(scanPlan) ? scanPlan : std::nullopt;
    for (QChart* c : {m_fp, m_mu}) c->removeAllSeries();
    // removeAllSeries has deleted this line with the curves. Null tells setMarkedWavelength that
    // there is nothing to move.
    m_markLine = nullptr;

    setHorizontalAxis(m_x, model);
    Span span = addFpSeries(model);
    // The scan must widen the span before setFpAxis reads it, or measured points beyond the
    // computed curves would be cut off.
    if (scan && scan->result()) addScanSeries(model, *scan, span);
    setFpAxis(span);
    for (const Edge& e : m_edges)
        addEdgeLine(m_fp, m_x, m_y, axisValue(m_axis, e.keV), m_y->min(), m_y->max());
    for (const LineMark& l : m_lineMarks)
        addEdgeLine(m_fp, m_x, m_y, axisValue(m_axis, l.keV), m_y->min(), m_y->max(), linePen);
    // setMarkedWavelength tests against m_range and reads the limits of m_y, so both must be up to
    // date before the call below.
    m_range = model.range();
    // Made even while no wavelength is marked, and hidden then, so that a later
    // setMarkedWavelength has a line to move.
    m_markLine = new QLineSeries;
    m_markLine->setPen(QPen(QColor(0, 0, 0), 1, Qt::SolidLine));
    m_fp->addSeries(m_markLine);
    m_markLine->attachAxis(m_x);
    m_markLine->attachAxis(m_y);
    if (m_marked)
        setMarkedWavelength(*m_marked);
    else
        m_markLine->setVisible(false);
    if (m_plan) addPlanMarks(model);
    if (m_scanPlan) addScanPlanMarks(model);

    setHorizontalAxis(m_muX, model);
    // As on the other chart, the axis gets its range from the curves before the edge and line
    // marks read its limits.
    setMuAxis(addMuSeries(model));
    for (const Edge& e : m_edges)
        addEdgeLine(m_mu, m_muX, m_muY, axisValue(m_axis, e.keV), m_muY->min(), m_muY->max());
    for (const LineMark& l : m_lineMarks)
        addEdgeLine(m_mu, m_muX, m_muY, axisValue(m_axis, l.keV), m_muY->min(), m_muY->max(),
                    linePen);
    // New ranges can leave the plot area as it was, and then no plotAreaChanged comes to place the
    // labels.
    layOutLabels();
}

CurvesCharts::Span CurvesCharts::addFpSeries(const CurvesModel& model) {
    // An empty span, lo above hi: the first point replaces both limits, and without points it
    // stays recognisable as empty.
    Span span{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& c : model.curves()) {
        auto* fp = new QLineSeries;
        auto* fpp = new QLineSeries;
        QList<QPointF> a, b;
        a.reserve(c.points.size());
        b.reserve(c.points.size());
        for (const CurvePoint& p : c.points) {
            const double xv = axisValue(m_axis, p.keV);
            a.append({xv, p.fp});
            b.append({xv, p.fpp});
            span.lo = std::min({span.lo, p.fp, p.fpp});
            span.hi = std::max({span.hi, p.fp, p.fpp});
        }
        // The points go in with a single call, since appending them one by one would notify the
        // chart for each.
        fp->replace(a);
        fpp->replace(b);
        fp->setName(QString::fromStdString(c.symbol + " f′"));
        fpp->setName(QString::fromStdString(c.symbol + " f″"));
        fp->setPen(QPen(colorOfRgb(c.rgb), 2, Qt::SolidLine));
        fpp->setPen(QPen(colorOfRgb(c.rgb), 2, Qt::DashLine));
        for (QLineSeries* s : {fp, fpp}) {
            m_fp->addSeries(s);
            s->attachAxis(m_x);
            s->attachAxis(m_y);
        }
    }
    // The fallback also covers values that are all equal, as a span of no height gives no tick
    // step.
    return span.lo < span.hi ? span : Span{-1, 1};
}

void CurvesCharts::setFpAxis(Span values) {
    // Values from −8 to 4 with edges shown: the limits become −8.36 and 7.6, the step 2, and the
    // axis runs from −10 to 8. Without edges the upper limit is 4.36 and the axis ends at 6.
    const double lo = values.lo, hi = values.hi;
    const double span = hi - lo;
    // Limits on whole ticks, 1, 2 or 5 times a power of ten apart.
    const double yLo = lo - 0.03 * span,
                 yHi = hi + (m_edges.empty() ? 0.03 : kLabelHeadroom) * span;
    const double yStep = tickStep(yHi - yLo);
    // Both limits and the anchor 0 are multiples of the step, so ticks fall on both ends. The step
    // is at least an eighth of the span and the rounding adds less than two steps, so kMaxTicks
    // isn't reached.
    setRangeAndTicks(m_y, std::floor(yLo / yStep) * yStep, std::ceil(yHi / yStep) * yStep, 0,
                     yStep);
}

void CurvesCharts::addScanSeries(const CurvesModel& model, const ScanOverlay& scan, Span& span) {
    const int index = scan.curveIndex(model);
    // None of the curves belongs to the scan: nothing is drawn and the span stays as it was. Past
    // this point result() is used unchecked; update() calls here only when there is one.
    if (index < 0) return;
    const QColor colour = colorOfRgb(model.curves()[static_cast<std::size_t>(index)].rgb);
    const std::string sym = scan.result()->symbol;
    auto* fp = new QScatterSeries;
    auto* fpp = new QScatterSeries;
    fp->setName(QString::fromStdString(sym + " f′ scan"));
    fpp->setName(QString::fromStdString(sym + " f″ scan"));
    fp->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    fpp->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    QList<QPointF> a, b;
    const EnergyRange r = model.range();
    for (const ScanValue& v : scan.result()->curve) {
        // Scans are in eV, the model's range in keV: 12658 eV is 12.658 keV.
        const double keV = v.energyEv / 1000;
        // A point outside the range would be invisible but still widen the span and flatten the
        // curves that show.
        if (keV < r.fromKeV || keV > r.toKeV) continue;
        const double xv = axisValue(m_axis, keV);
        a.append({xv, v.fp});
        b.append({xv, v.fpp});
        span.lo = std::min({span.lo, v.fp, v.fpp});
        span.hi = std::max({span.hi, v.fp, v.fpp});
    }
    fp->replace(a);
    fpp->replace(b);
    for (QScatterSeries* s : {fp, fpp}) {
        s->setMarkerSize(6);
        // A paler fill and a darker rim keep the points visible on a curve of the same colour.
        s->setColor(colour.lighter(130));
        s->setBorderColor(colour.darker(130));
        m_fp->addSeries(s);
        s->attachAxis(m_x);
        s->attachAxis(m_y);
    }
}

void CurvesCharts::addScanPlanMarks(const CurvesModel& model) {
    auto* marks = new QScatterSeries;
    // The name uses the current curve's symbol, so current() must be a valid index whenever a plan
    // is passed on.
    marks->setName(QString::fromStdString(model.curves()[model.current()].symbol + " " +
                                          m_scanPlan->edge.label +
                                          " scan: peak, inflection, remote"));
    marks->setMarkerShape(QScatterSeries::MarkerShapeStar);
    marks->setMarkerSize(16);
    marks->setColor(Qt::black);
    marks->setBorderColor(Qt::white);
    const EdgePlan& p = *m_scanPlan;
    // f″ at the peak, f′ at the inflection and both at the remote energy: four stars for three
    // energies.
    for (const auto& [keV, y] : {std::pair{p.peak.keV, p.peak.fpp},
                                 {p.inflection.keV, p.inflection.fp},
                                 {p.remote.keV, p.remote.fpp},
                                 {p.remote.keV, p.remote.fp}})
        marks->append(axisValue(m_axis, keV), y);
    m_fp->addSeries(marks);
    marks->attachAxis(m_x);
    marks->attachAxis(m_y);
}

void CurvesCharts::addPlanMarks(const CurvesModel& model) {
    auto* marks = new QScatterSeries;
    marks->setName(QString::fromStdString(model.curves()[model.current()].symbol + " " +
                                          m_plan->edge.label + ": peak, inflection, remote"));
    // The default circles at size 9, against the stars of 16 in addScanPlanMarks, so the two sets
    // can be told apart when both are drawn.
    marks->setMarkerSize(9);
    marks->setColor(Qt::black);
    marks->setBorderColor(Qt::white);
    marks->append(axisValue(m_axis, m_plan->peak.keV), m_plan->peak.fpp);
    marks->append(axisValue(m_axis, m_plan->inflection.keV), m_plan->inflection.fp);
    marks->append(axisValue(m_axis, m_plan->remote.keV), m_plan->remote.fpp);
    marks->append(axisValue(m_axis, m_plan->remote.keV), m_plan->remote.fp);
    m_fp->addSeries(marks);
    marks->attachAxis(m_x);
    marks->attachAxis(m_y);
}

CurvesCharts::Span CurvesCharts::addMuSeries(const CurvesModel& model) {
    // Zero will do as the upper start, since only positive values are taken in below.
    Span span{std::numeric_limits<double>::infinity(), 0};
    for (const auto& c : model.curves()) {
        auto* s = new QLineSeries;
        QList<QPointF> pts;
        for (const CurvePoint& p : c.points) {
            // A log axis has no place for zero or negative values; the negated test drops NaN as
            // well. The line then joins the neighbours of a skipped point.
            if (!(p.mu > 0)) continue;
            pts.append({axisValue(m_axis, p.keV), p.mu});
            span.lo = std::min(span.lo, p.mu);
            span.hi = std::max(span.hi, p.mu);
        }
        s->replace(pts);
        s->setName(QString::fromStdString(c.symbol + " μ"));
        s->setPen(QPen(colorOfRgb(c.rgb), 2));
        m_mu->addSeries(s);
        s->attachAxis(m_muX);
        s->attachAxis(m_muY);
    }
    return span.lo < span.hi ? span : Span{1, 10};
}

void CurvesCharts::setMuAxis(Span values) {
    // Values from 35 to 42000 give an axis from 10 to 100000; a limit that is already a power of
    // ten stays. The lower value must be positive and below the upper one, which addMuSeries sees
    // to.
    m_muY->setRange(std::pow(10, std::floor(std::log10(values.lo))),
                    std::pow(10, std::ceil(std::log10(values.hi))));
}

void CurvesCharts::setMarkedWavelength(double wavelength) {
    // Kept even when there is no line yet or the wavelength is out of range, so that the next
    // update() can show it.
    m_marked = wavelength;
    if (!m_markLine) return;
    const double keV = keVOfWavelength(wavelength);
    // A wavelength of 0 or less hides the line, whatever energy the conversion gives for it.
    const bool inside = wavelength > 0 && keV >= m_range.fromKeV && keV <= m_range.toKeV;
    m_markLine->setVisible(inside);
    for (QLegendMarker* m : m_fp->legend()->markers(m_markLine)) m->setVisible(inside);
    if (!inside) return;
    const double xv = axisValue(m_axis, keV);
    // The line ends where the vertical axis ends now. That axis changes only in update(), which
    // calls here again afterwards.
    m_markLine->replace(QList<QPointF>{{xv, m_y->min()}, {xv, m_y->max()}});
    m_markLine->setName(QString::asprintf("main window: %.5f \u00C5", wavelength));
}

void CurvesCharts::alignPlotAreas() {
    if (m_fp->plotArea().isEmpty() || m_mu->plotArea().isEmpty()) return;
    // Where each plot would start without the extra margin given earlier. With natural starts of
    // 52 and 70 the target is 70 and the extras are 18 and 0. Leaving out the subtraction would
    // count an old extra again, and margins could not shrink back.
    const double fpNatural = m_fp->plotArea().left() - m_fpExtraLeft;
    const double muNatural = m_mu->plotArea().left() - m_muExtraLeft;
    const double target = std::max(fpNatural, muNatural);
    const int fpExtra = static_cast<int>(std::lround(target - fpNatural));
    const int muExtra = static_cast<int>(std::lround(target - muNatural));
    if (fpExtra != m_fpExtraLeft) {
        // Stored before setMargins, which can bring plotAreaChanged and this method back at once:
        // the nested pass must subtract the new extra, and then finds nothing more to change.
        m_fpExtraLeft = fpExtra;
        m_fp->setMargins(kMargins + QMargins(fpExtra, 0, 0, 0));
    }
    if (muExtra != m_muExtraLeft) {
        m_muExtraLeft = muExtra;
        m_mu->setMargins(kMargins + QMargins(muExtra, 0, 0, 0));
    }
}

void CurvesCharts::layOutLabels() {
    // The list holds boxes and leader lines; the text of a box is its child and is deleted with
    // it. This comes before the early return, so no old label outlives its layout.
    qDeleteAll(m_labels);
    m_labels.clear();
    const QRectF area = m_fp->plotArea();
    const auto axes = m_fp->axes(Qt::Horizontal);
    const auto* x = axes.isEmpty() ? nullptr : qobject_cast<const QValueAxis*>(axes.first());
    if (!x || area.isEmpty()) return;
    const QFont font = m_fp->font();
    const QFontMetricsF fm(font);
    auto addLabel = [&](const QString& text, QPointF topLeft) {
        // Three pixels of padding at each side and one above and below. The text offset and the +
        // 6 in the widths measured below rest on the same numbers and must change with them.
        const QRectF box(topLeft, QSizeF(fm.horizontalAdvance(text) + 6, fm.height() + 2));
        auto* bg = new QGraphicsRectItem(box, m_fp);
        bg->setBrush(QColor(255, 255, 255, 215));
        bg->setPen(Qt::NoPen);
        // The box item itself stays at the origin, its place being in its rectangle, so its child
        // is still positioned in chart coordinates.
        auto* t = new QGraphicsSimpleTextItem(text, bg);
        t->setFont(font);
        t->setPos(topLeft + QPointF(3, 1));
        bg->setZValue(10);
        m_labels.append(bg);
    };

    // Edge labels in rows at the top; one moved aside from its edge gets a leader line.
    std::vector<double> centres, widths;
    std::vector<QString> texts;
    for (const Edge& e : m_edges) {
        // On the energy axis the axis title gives the unit.
        texts.push_back(QString::fromStdString(e.label) +
                        label(m_axis == Axis::Energy ? " %.3f" : " %.3f keV", e.keV));
        centres.push_back(
            pixelOfValue(axisValue(m_axis, e.keV), area.left(), area.width(), x->min(), x->max()));
        widths.push_back(fm.horizontalAdvance(texts.back()) + 6);
    }
    const auto places =
        zarvel::placeLabels(centres, widths, 3, kLabelRows, area.left(), area.right());
    const double rowHeight = fm.height() + 4;
    const double rowsBottom = area.top() + 2 + kLabelRows * rowHeight;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const double top = area.top() + 2 + places[i].row * rowHeight;
        addLabel(texts[i], QPointF(places[i].left, top));
        if (std::abs(places[i].left + widths[i] / 2 - centres[i]) > widths[i] / 2) {
            // Runs from under the label's left end to the edge's own position at the foot of all
            // label rows. It is drawn only when the edge falls outside the label: one 60 pixels
            // wide may be 30 off centre without a leader.
            auto* leader = new QGraphicsLineItem(places[i].left + 3, top + rowHeight - 3,
                                                 centres[i], rowsBottom, m_fp);
            leader->setPen(QPen(kEdgeColor, 0.8));
            leader->setZValue(9);
            m_labels.append(leader);
        }
    }

    // Line labels in rows at the foot of the plot, in the lines' colour.
    std::vector<double> lineCentres, lineWidths;
    std::vector<QString> lineTexts;
    for (const LineMark& l : m_lineMarks) {
        lineTexts.push_back(QString::fromStdString(l.label));
        lineCentres.push_back(
            pixelOfValue(axisValue(m_axis, l.keV), area.left(), area.width(), x->min(), x->max()));
        lineWidths.push_back(fm.horizontalAdvance(lineTexts.back()) + 6);
    }
    const auto linePlaces =
        zarvel::placeLabels(lineCentres, lineWidths, 3, kLineLabelRows, area.left(), area.right());
    for (std::size_t i = 0; i < lineTexts.size(); ++i) {
        // Rows count upward here: row 0 has its top one row height above the foot, row 1 two.
        const double top = area.bottom() - 2 - (linePlaces[i].row + 1) * rowHeight;
        addLabel(lineTexts[i], QPointF(linePlaces[i].left, top));
        // addLabel has just appended the box, so the last item's first child is the text to
        // colour. value(0) gives null if there is no child, and the cast passes that on.
        if (auto* t = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(
                m_labels.back()->childItems().value(0)))
            t->setBrush(kLineColor.darker(130));
    }

    if (!m_plan && !m_scanPlan) return;
    // mapToPosition finds the axes through a series. Every series of this chart is attached to m_x
    // and m_y, so the first will do.
    QAbstractSeries* any = m_fp->series().isEmpty() ? nullptr : m_fp->series().first();
    if (!any) return;
    auto mark = [&](const char* name, const CurvePoint& p, double yv, bool below) {
        const double xv = axisValue(m_axis, p.keV);
        if (xv < x->min() || xv > x->max()) return;  // its marker is outside too
        const QPointF at = m_fp->mapToPosition({xv, yv}, any);
        // In the axis's unit, as the axis and the readout give it.
        const QString text =
            QString(name) + (m_axis == Axis::Energy ? label(" %.6g keV", p.keV)
                                                    : label(" %.5f Å", wavelengthOfKeV(p.keV)));
        const double w = fm.horizontalAdvance(text) + 6;
        double left = at.x() + 8;
        // Right of the point unless that crosses the plot's edge: at x 700 with a width of 120 and
        // the edge at 800, the label would end at 828, so it starts at 572 instead.
        if (left + w > area.right()) left = at.x() - 8 - w;
        // The box is the font height + 2 tall, so both offsets leave 4 pixels between it and the
        // point.
        addLabel(text, {left, at.y() + (below ? 4 : -fm.height() - 6)});
    };
    // The scan's energies are the ones to measure at: labelled in place of the computed ones.
    if (m_scanPlan) {
        mark("scan peak", m_scanPlan->peak, m_scanPlan->peak.fpp, false);
        mark("scan inflection", m_scanPlan->inflection, m_scanPlan->inflection.fp, true);
        mark("scan remote", m_scanPlan->remote, m_scanPlan->remote.fpp, true);
        return;
    }
    // m_plan is set here: with neither plan the method has returned above, and with a scan plan
    // just now.
    mark("peak", m_plan->peak, m_plan->peak.fpp, false);
    mark("inflection", m_plan->inflection, m_plan->inflection.fp, true);
    mark("remote", m_plan->remote, m_plan->remote.fpp, true);
}

}  // namespace zarvel
