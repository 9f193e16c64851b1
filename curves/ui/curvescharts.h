// The two charts of the Curves window (f′/f″, and μ on a log scale), built from the model.
#pragma once

#include <QChart>
#include <QList>
#include <optional>

#include "curves/curvesmodel.h"
#include "curves/linemarks.h"
#include "curves/measured/scanoverlay.h"

class QGraphicsItem;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace zarvel {

class CurvesCharts : public QObject {
    Q_OBJECT
  public:
    CurvesCharts();

    QChart* fpChart() const { return m_fp; }
    QChart* muChart() const { return m_mu; }

    /// Redraws both charts from the model: f′ solid and f″ dashed in each curve's colour,
    /// μ of each curve, the current element's edges in the range marked and labelled, and
    /// the points of `plan` (when its edge is in the range) marked and labelled. With a
    /// `scan` analysed, its f′ (circles) and f″ (triangles) in its curve's colour, and the
    /// points of `scanPlan` as stars, labelled in place of the plan's.
    void update(const CurvesModel& model, const std::optional<EdgePlan>& plan,
                const ScanOverlay* scan = nullptr, const std::optional<EdgePlan>& scanPlan = {});
    /// The main window's wavelength (Å), marked by a vertical line while it is in the range;
    /// the line moves at once, without redrawing the curves.
    void setMarkedWavelength(double wavelength);
    /// Marks the emission lines of the shown curves' elements (lineMarks) from the next update:
    /// thin lines on both charts, labelled at the foot of the f′/f″ chart.
    void setLinesShown(bool shown) { m_linesShown = shown; }
    bool linesShown() const { return m_linesShown; }
    /// The lines marked by the last update (none while they are not shown).
    const std::vector<LineMark>& lineMarks() const { return m_lineMarks; }
    /// The line of the marked wavelength; null before the first update.
    QLineSeries* markedWavelengthLine() const { return m_markLine; }

  private:
    /// Lowest and highest value of a chart's series.
    struct Span {
        double lo, hi;
    };
    /// The f′ (solid) and f″ (dashed) series of every curve; the span of their values, −1 to
    /// 1 electron without any.
    Span addFpSeries(const CurvesModel& model);
    /// The f′/f″ axis on whole ticks around `values`, with room above for edge labels.
    void setFpAxis(Span values);
    /// The scan's f′ and f″ inside the range, widening `span` to them.
    void addScanSeries(const CurvesModel& model, const ScanOverlay& scan, Span& span);
    /// The plan's peak, inflection and remote points on the f′/f″ chart.
    void addPlanMarks(const CurvesModel& model);
    /// The scan plan's points, as stars.
    void addScanPlanMarks(const CurvesModel& model);
    /// The μ series of every curve, positive values only; the span of their values, 1 to 10
    /// barns without any.
    Span addMuSeries(const CurvesModel& model);
    /// The μ axis from the decade below `values` to the decade above.
    void setMuAxis(Span values);
    void layOutLabels();
    /// Widens the left margin of the chart whose vertical axis takes less room, so both
    /// plot areas start at the same column and their energies line up.
    void alignPlotAreas();

    QChart* m_fp;
    QChart* m_mu;
    // The axes live as long as the charts; each update sets their ranges and ticks.
    QValueAxis* m_x;
    QValueAxis* m_y;
    QValueAxis* m_muX;
    QLogValueAxis* m_muY;
    // What placeLabels needs after a layout change.
    std::vector<Edge> m_edges;
    std::vector<LineMark> m_lineMarks;
    bool m_linesShown = false;
    std::optional<EdgePlan> m_plan;
    std::optional<EdgePlan> m_scanPlan;
    Axis m_axis = Axis::Energy;
    std::optional<double> m_marked;
    QLineSeries* m_markLine = nullptr;  ///< owned by the f′/f″ chart
    EnergyRange m_range{};
    QList<QGraphicsItem*> m_labels;
    int m_fpExtraLeft = 0;
    int m_muExtraLeft = 0;
};

/// The colour of 0xRRGGBB.
QColor colorOfRgb(std::uint32_t rgb);

}  // namespace zarvel
