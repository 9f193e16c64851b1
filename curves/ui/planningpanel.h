// The edge-planning panel: edge choice, peak/inflection/remote, and the expected signal.
#pragma once

#include <QWidget>
#include <optional>

#include "curves/curvesmodel.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace zarvel {

class PlanningPanel : public QWidget {
    Q_OBJECT
  public:
    /// Works on `model`, which outlives the panel.
    explicit PlanningPanel(CurvesModel& model, QWidget* parent = nullptr);

    /// Refills the element and edge choices after the model's curves or current one changed.
    void curvesChanged();
    /// The plan on show; nullopt without curves or edges.
    const std::optional<EdgePlan>& plan() const { return m_plan; }

    QComboBox* elementBox() const { return m_element; }
    QComboBox* edgeBox() const { return m_edge; }
    QDoubleSpinBox* remoteOffsetBox() const { return m_offset; }
    QDoubleSpinBox* sitesBox() const { return m_sites; }
    QDoubleSpinBox* proteinBox() const { return m_protein; }
    QComboBox* proteinUnitBox() const { return m_unit; }
    /// The text of the results (Bijvoet and dispersive ratios).
    QString signalText() const;
    /// The plan's table, or why there is none.
    QString planText() const;

  signals:
    void currentChosen(int index);  ///< the user chose another element
    void planChanged();
    /// Show the plan's edge and remote (keV).
    void showEdgeRequested(double edgeKeV, double remoteKeV);

  private:
    void replan();
    void updateSignal();

    CurvesModel& m_model;
    std::vector<Edge> m_edges;
    std::optional<EdgePlan> m_plan;
    QComboBox* m_element;
    QComboBox* m_edge;
    QDoubleSpinBox* m_offset;
    QLabel* m_table;
    QDoubleSpinBox* m_sites;
    QDoubleSpinBox* m_protein;
    QComboBox* m_unit;
    QLabel* m_atoms;
    QLabel* m_signal;
    bool m_filling = false;
};

}  // namespace zarvel
