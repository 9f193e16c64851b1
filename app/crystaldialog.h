// The Crystal dialog: a formula and its cell at the main window's wavelength give μ, F(000),
// the density and the SHELXL and CIF lines; a thin shell over CrystalModel.
#pragma once

#include <QDialog>
#include <array>

#include "crystal/crystalmodel.h"
#include "crystal/elementcache.h"
#include "element/datafiles.h"
#include "export/datasource.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zarvel {

/// A modeless dialog titled "Zarvel – Crystal". Every keystroke in a field goes to the
/// model, which recomputes; the dialog shows its results and, beside each field, its error.
/// The wavelength is not typed here: the owner sets it (setWavelength) whenever its own
/// changes.
class CrystalDialog : public QDialog {
    Q_OBJECT
  public:
    using Field = CrystalModel::Field;
    using Output = CrystalModel::Output;

    /// Elements are read from `files` when first needed; `source` names their data set.
    CrystalDialog(const DataFiles& files, DataSource source, QWidget* parent = nullptr);
    ~CrystalDialog() override;

    /// The wavelength of the results, Å.
    /// `given`: the user gave this wavelength (the outputs write it as given), else it was
    /// derived from an energy or a scroll bar (written to six digits).
    void setWavelength(double angstrom, bool given = true);
    double wavelength() const { return m_wavelength; }

    const CrystalModel& model() const { return m_model; }
    /// The entry field of Formula, Z, CellVolume, Density or Thickness; null for Wavelength.
    QLineEdit* field(Field f) const { return m_fields[index(f)]; }
    /// The message beside a field (the wavelength's beside its value).
    QLabel* errorLabel(Field f) const { return m_errors[index(f)]; }
    /// The value of a one-line result (MolarMass to F000NoDispersion).
    QLabel* resultLabel(Output o) const { return m_results[static_cast<int>(o)]; }
    QLabel* messageLabel() const { return m_message; }
    QPlainTextEdit* shelxlView() const { return m_shelxl; }
    QPlainTextEdit* cifView() const { return m_cif; }
    QPushButton* copyShelxlButton() const { return m_copyShelxl; }
    QPushButton* copyCifButton() const { return m_copyCif; }

  private:
    static int index(Field f) { return static_cast<int>(f); }
    void showModel();

    ElementCache m_elements;
    CrystalModel m_model;
    double m_wavelength = 0;
    std::array<QLineEdit*, CrystalModel::kFields> m_fields{};
    std::array<QLabel*, CrystalModel::kFields> m_errors{};
    std::array<QLabel*, CrystalModel::kOutputs> m_results{};
    QLabel* m_wavelengthText = nullptr;
    QLabel* m_message = nullptr;
    QPlainTextEdit* m_shelxl = nullptr;
    QPlainTextEdit* m_cif = nullptr;
    QPushButton* m_copyShelxl = nullptr;
    QPushButton* m_copyCif = nullptr;
};

}  // namespace zarvel
