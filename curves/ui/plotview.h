// A chart view that turns mouse and keys into range requests in axis units.
#pragma once

#include <QChartView>
#include <QPoint>

class QRubberBand;

namespace zarvel {

/// Left drag: a rectangle whose horizontal span is zoomed to; wheel: zoom about the mouse;
/// middle drag or Shift + left drag: pan; left click: clicked(); double click or Home:
/// resetRequested(). Keys: Left/Right pan by a tenth (Shift: a half), +/− zoom about the
/// middle. Values are those of the chart's horizontal axis (keV or Å).
class PlotView : public QChartView {
    Q_OBJECT
  public:
    explicit PlotView(QChart* chart, QWidget* parent = nullptr);

    /// Horizontal axis value at a view position; nullopt-like NaN outside the plot area.
    double axisValueAt(const QPoint& viewPos, bool insideOnly = true) const;

  signals:
    void hovered(double axisValue);  ///< NaN when the mouse leaves the plot area
    void clicked(double axisValue);
    void zoomSpanRequested(double a, double b);
    void zoomRequested(double centre, double factor);
    void panRequested(double fraction);
    void resetRequested();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;

  private:
    enum class Drag { None, Pending, Rectangle, Pan };
    Drag m_drag = Drag::None;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QRubberBand* m_band = nullptr;
};

}  // namespace zarvel
