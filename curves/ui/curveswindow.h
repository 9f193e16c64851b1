// The Curves window: f′, f″ (and μ) of the main window's curves over any range 1–200 keV.
#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <vector>

#include "curves/curvedata.h"
#include "curves/curvesmodel.h"
#include "curves/measured/measurededges.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;

namespace zarvel {

class CurvesCharts;
class LegendView;
class LineFinderDialog;
struct FinderRow;
class PlanningPanel;
class PlotView;

/// A resizable window titled "Zarvel – Curves". Its owner gives the curves (setCurves) and
/// the current one, and may be told of clicks on the plot (setClickCallback). Its curves are
/// broadened (core hole + bandwidth) unless switched off; File > Open scan… overlays a
/// measured scan. Nothing is stored on disk.
class CurvesWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// Called with the energy (keV) and the wavelength (Å) of a click on a plot.
    using ClickCallback = std::function<void(double keV, double wavelength)>;

    explicit CurvesWindow(QWidget* parent = nullptr);
    ~CurvesWindow() override;

    /// Shows these curves in this order (each element is copied at once; a null one is
    /// skipped). Call again whenever the owner's curves change. An open scan whose element
    /// comes with them is then shown as openScan shows it.
    void setCurves(const std::vector<CurveSpec>& curves);
    /// Makes curve `index` current: its edges are marked and planned.
    void setCurrent(int index);
    void setClickCallback(ClickCallback callback) { m_onClick = std::move(callback); }

    void setAxis(Axis axis);
    void setRange(const EnergyRange& range);
    /// The main window's wavelength (Å), marked in the plot.
    void setMarkedWavelength(double wavelength);
    /// Shows or hides the μ panel.
    void setMuShown(bool shown);

    /// Writes the plots as PNG or SVG (by the name's ending); false with the reason.
    bool savePlot(const QString& path, QString& error);
    /// Asks for a file name (confirming an overwrite) and saves; a failure is shown.
    void savePlotAs();
    /// Puts the visible curves on the clipboard as TSV.
    void copyData();

    /// Opens the scan at `path` over the curves: its element becomes current, its edge is
    /// planned and its energies shown. A file that cannot be read is said in a box; false then.
    bool openScan(const QString& path);
    /// Asks for a scan file and opens it.
    void openScanAs();
    void closeScan();
    /// Broadened curves, or the free atom's.
    void setBroadened(bool on);
    /// Marks the emission lines of the shown elements on the plots, or not.
    void setLinesShown(bool on);
    /// Shows the edge and line finder (Tools > Find edges and lines…).
    void showFinder();
    /// Shows a finder's row: the range around it and, for an edge of a shown element, that
    /// element and edge planned.
    void showFinderRow(const FinderRow& row);

    CurvesModel& model() { return m_model; }
    MeasuredEdges& measured() { return m_measured; }
    CurvesCharts& charts() { return *m_charts; }
    PlotView* fpView() const { return m_fpView; }
    PlotView* muView() const { return m_muView; }
    /// The legends under the two charts.
    LegendView* fpLegend() const { return m_fpLegend; }
    LegendView* muLegend() const { return m_muLegend; }
    /// The widget that holds the plots; savePlot writes what it shows.
    QWidget* plotsWidget() const { return m_plots; }
    PlanningPanel* planningPanel() const { return m_planning; }
    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QComboBox* presetBox() const { return m_presets; }
    QCheckBox* broadenedBox() const { return m_broadened; }
    QLineEdit* bandwidthField() const { return m_bandwidth; }
    QCheckBox* linesBox() const { return m_lines; }
    /// The edge and line finder (hidden until showFinder).
    LineFinderDialog* finder() const { return m_finder; }
    /// The status line's text (readout under the mouse, or a message).
    QString statusText() const;

  protected:
    /// Escape that no child took (an open drop-down takes its own) closes the window.
    void keyPressEvent(QKeyEvent* e) override;
    /// Notes an Escape that an open drop-down's list takes to close itself.
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void rangeChanged();
    void curvesChanged();
    void applyTypedRange();
    void hover(double axisValue);
    void click(double axisValue);
    void choosePreset(int index);
    void applyBandwidth();
    /// Makes the scan's element current, plans its edge and shows its energies.
    void followScan();
    /// Replans and redraws after the broadening or the scan changed.
    void measuredChanged();

    CurvesModel m_model;
    MeasuredEdges m_measured;
    std::unique_ptr<CurvesCharts> m_charts;
    ClickCallback m_onClick;
    PlotView* m_fpView;
    PlotView* m_muView;
    LegendView* m_fpLegend;
    LegendView* m_muLegend;
    QWidget* m_plots;
    PlanningPanel* m_planning;
    QComboBox* m_axis;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLabel* m_unit;
    QComboBox* m_presets;
    QCheckBox* m_mu;
    QCheckBox* m_broadened;
    QLineEdit* m_bandwidth;
    QCheckBox* m_lines;
    LineFinderDialog* m_finder;
    QString m_bandwidthText;  ///< as last accepted
    QLabel* m_status;
    double m_hoverKeV;                    ///< under the mouse, for the readout; NaN when none
    bool m_escapeClosedDropDown = false;  ///< the Escape on its way closed a drop-down
};

}  // namespace zarvel
