// The edge-planning panel: edge choice, peak/inflection/remote of the curves and of a scan,
// the scan's normalisation choices, and the expected signal.
#pragma once

#include <QWidget>
#include <optional>

#include "curves/curvesmodel.h"
#include "curves/measured/measurededges.h"
#include "element/datafiles.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvel {

class PlanningPanel : public QWidget {
    Q_OBJECT
  public:
    /// The panel's width, px: a word of the scan's texts wider than it is elided (the whole
    /// text in the tooltip), so that the panel never grows past it.
    static constexpr int kWidth = 340;

    /// Works on `model` and `measured`, which outlive the panel.
    PlanningPanel(CurvesModel& model, MeasuredEdges& measured, QWidget* parent = nullptr);

    /// Refills the element and edge choices after the model's curves or current one changed.
    void curvesChanged();
    /// Plans again (the curves' broadening changed) and shows the scan as it is now.
    void replan();
    /// Chooses the edge labelled `label` of the current element, if it has it.
    void chooseEdge(const std::string& label);
    /// Where the fluorescence note reads the crystal's elements that are not shown.
    void setDataFiles(const DataFiles& files);
    /// A formula from elsewhere (the Crystal dialog's): it fills the formula field when the
    /// field is empty or still holds the formula offered before, so a formula typed here stays.
    void offerFormula(const QString& formula);

    /// The plan on show; nullopt without curves or edges.
    const std::optional<EdgePlan>& plan() const { return m_plan; }
    /// The scan's plan on show: the scan is of the current element at the edge planned.
    const std::optional<EdgePlan>& scanPlan() const { return m_scanPlan; }

    QComboBox* elementBox() const { return m_element; }
    QComboBox* edgeBox() const { return m_edge; }
    QDoubleSpinBox* remoteOffsetBox() const { return m_offset; }
    QDoubleSpinBox* sitesBox() const { return m_sites; }
    QDoubleSpinBox* proteinBox() const { return m_protein; }
    QComboBox* proteinUnitBox() const { return m_unit; }
    QComboBox* scanSignalBox() const { return m_scanSignal; }
    /// The crystal's formula, whose fluorescence at the plan's energies the panel notes.
    QLineEdit* formulaField() const { return m_formula; }
    /// The fluorescence note: a line for each of peak, inflection and remote, or why none.
    QString fluorescenceText() const;
    /// Pre-edge from, to; post-edge from, to; smoothing.
    QLineEdit* regionField(int i) const { return m_regions[i]; }
    QPushButton* applyRegionsButton() const { return m_applyRegions; }
    QPushButton* defaultRegionsButton() const { return m_defaultRegions; }
    /// The text of the results (Bijvoet and dispersive ratios).
    QString signalText() const;
    /// The plan's table, or why there is none.
    QString planText() const;
    /// What the curves are: "Broadened: core hole Γ …" or "Free atom".
    QString widthsText() const;
    /// The scan's part: its name, table, fit, warnings or why it has none.
    QString scanText() const;
    /// The scan part's own message (a typed region refused, a signal not read).
    QString scanMessage() const;
    /// The label of the scan's texts, and that of its message.
    QLabel* scanLabel() const { return m_scanTable; }
    QLabel* scanMessageLabel() const { return m_scanMessage; }

  signals:
    void currentChosen(int index);  ///< the user chose another element
    void planChanged();
    /// Show the plan's edge and remote (keV).
    void showEdgeRequested(double edgeKeV, double remoteKeV);

  private:
    void updateScan();
    void updateSignal();
    void applyRegions();
    void showScanMessage(const std::string& text);
    void updateFluorescence();

    CurvesModel& m_model;
    MeasuredEdges& m_measured;
    std::vector<Edge> m_edges;
    std::optional<EdgePlan> m_plan;
    std::optional<EdgePlan> m_scanPlan;
    QComboBox* m_element;
    QComboBox* m_edge;
    QDoubleSpinBox* m_offset;
    QLabel* m_widths;
    QLabel* m_table;
    QWidget* m_scanPart;
    QLabel* m_scanTable;
    QComboBox* m_scanSignal;
    QLineEdit* m_regions[5];
    QPushButton* m_applyRegions;
    QPushButton* m_defaultRegions;
    QLabel* m_scanMessage;
    QDoubleSpinBox* m_sites;
    QDoubleSpinBox* m_protein;
    QComboBox* m_unit;
    QLabel* m_atoms;
    QLabel* m_signal;
    QLineEdit* m_formula;
    QLabel* m_fluorescence;
    DataFiles m_files;
    QString m_offered;  ///< the formula last offered
    bool m_filling = false;
};

}  // namespace zarvel
