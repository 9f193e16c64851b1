// The Beam path window: layers and a detector in a table, their transmission and absorbed
// fraction over an energy range, the values at the main window's energy.
#pragma once

#include <QMainWindow>

#include "optics/beampathmodel.h"

class QCheckBox;
class QChart;
class QLabel;
class QLineEdit;
class QLineSeries;
class QTableWidget;
class QValueAxis;

namespace zarvel {

/// A resizable window titled "Zarvel – Beam path". Its owner gives the main window's energy
/// (setEnergy); every edit recomputes through BeamPathModel. Nothing is stored on disk but
/// what Save writes.
class BeamPathWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit BeamPathWindow(const DataFiles& files, QWidget* parent = nullptr);
    ~BeamPathWindow() override;

    /// The main window's energy, keV: marked in the plot, its values in the table.
    void setEnergy(double kev);

    /// Puts the curves and the values on the clipboard as TSV.
    void copyData();
    /// Writes the curves' TSV to `path` whole; false with the reason.
    bool saveCurves(const QString& path, QString& error);
    /// Asks for a file name (the dialog confirms an overwrite) and saves; a failure is shown.
    void saveCurvesAs();

    BeamPathModel& model() { return m_model; }
    QTableWidget* layerTable() const { return m_layers; }
    QTableWidget* valueTable() const { return m_values; }
    QCheckBox* detectorBox() const { return m_detectorOn; }
    QLineEdit* detectorMaterial() const { return m_detMaterial; }
    QLineEdit* detectorThickness() const { return m_detThickness; }
    QCheckBox* mirrorBox() const { return m_mirrorOn; }
    QLineEdit* mirrorLayers() const { return m_mirrorLayers; }
    QLineEdit* mirrorAngle() const { return m_mirrorAngle; }
    QCheckBox* monochromatorBox() const { return m_monoOn; }
    QLineEdit* monochromatorCrystal() const { return m_monoCrystal; }
    QLineEdit* fromField() const { return m_from; }
    QLineEdit* toField() const { return m_to; }
    QLabel* messageLabel() const { return m_message; }
    QLineSeries* transmissionSeries() const { return m_tSeries; }
    QLineSeries* absorbedSeries() const { return m_aSeries; }
    QLineSeries* throughSeries() const { return m_throughSeries; }

  private:
    void readFields();
    void recompute();
    void addLayer();
    void removeLayer();

    BeamPathModel m_model;
    QTableWidget* m_layers = nullptr;
    QTableWidget* m_values = nullptr;
    QCheckBox* m_detectorOn = nullptr;
    QLineEdit *m_detMaterial = nullptr, *m_detThickness = nullptr;
    QCheckBox *m_mirrorOn = nullptr, *m_monoOn = nullptr;
    QLineEdit *m_mirrorLayers = nullptr, *m_mirrorAngle = nullptr, *m_monoCrystal = nullptr;
    QLineEdit *m_from = nullptr, *m_to = nullptr;
    QLabel* m_message = nullptr;
    QChart* m_chart = nullptr;
    QValueAxis *m_x = nullptr, *m_y = nullptr;
    QLineSeries *m_tSeries = nullptr, *m_aSeries = nullptr, *m_marker = nullptr;
    QLineSeries *m_monoSeries = nullptr, *m_mirrorSeries = nullptr, *m_throughSeries = nullptr;
    bool m_filling = false;  ///< the table is being filled: no recompute per cell
};

}  // namespace zarvel
