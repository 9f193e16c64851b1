// The Curves window: f′, f″ (and μ) of the main window's curves over any range 1–200 keV.
#pragma once

#include <QMainWindow>
#include <functional>
#include <vector>

#include "curves/curvedata.h"
#include "curves/curvesmodel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;

namespace zarvel {

class CurvesCharts;
class PlanningPanel;
class PlotView;

/// A resizable window titled "Zarvel – Curves". Its owner gives the curves (setCurves) and
/// the current one, and may be told of clicks on the plot (setClickCallback). Nothing is
/// stored on disk.
class CurvesWindow : public QMainWindow {
    Q_OBJECT
  public:
    /// Called with the energy (keV) and the wavelength (Å) of a click on a plot.
    using ClickCallback = std::function<void(double keV, double wavelength)>;

    explicit CurvesWindow(QWidget* parent = nullptr);
    ~CurvesWindow() override;

    /// Shows these curves in this order (each element is copied at once; a null one is
    /// skipped). Call again whenever the owner's curves change.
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

    CurvesModel& model() { return m_model; }
    CurvesCharts& charts() { return *m_charts; }
    PlotView* fpView() const { return m_fpView; }
    PlotView* muView() const { return m_muView; }
    /// The widget that holds the plots; savePlot writes what it shows.
    QWidget* plotsWidget() const { return m_plots; }
    PlanningPanel* planningPanel() const { return m_planning; }
    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QComboBox* presetBox() const { return m_presets; }
    /// The status line's text (readout under the mouse, or a message).
    QString statusText() const;

  private:
    void rangeChanged();
    void curvesChanged();
    void applyTypedRange();
    void hover(double axisValue);
    void click(double axisValue);
    void choosePreset(int index);

    CurvesModel m_model;
    std::unique_ptr<CurvesCharts> m_charts;
    ClickCallback m_onClick;
    PlotView* m_fpView;
    PlotView* m_muView;
    QWidget* m_plots;
    PlanningPanel* m_planning;
    QComboBox* m_axis;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QLabel* m_unit;
    QComboBox* m_presets;
    QCheckBox* m_mu;
    QLabel* m_status;
    double m_hoverKeV;  ///< under the mouse, for the readout; NaN when none
};

}  // namespace zarvel
