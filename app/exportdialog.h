// The Export dialog: a thin Qt shell over ExportModel (format, scope, preview, Save).
#pragma once

#include <QDialog>

#include "export/exportmodel.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zarvel {

/// Shows the text of the chosen export and saves it. The logic (which format takes which
/// scope, the text, its extension) is the model's; Save asks for a file (with the format's
/// extension, confirming an overwrite) and writes it whole, or says why it could not.
/// Its object name is "EXPORT", what ModalRecorder records.
class ExportDialog : public QDialog {
    Q_OBJECT
  public:
    /// `model` must outlive the dialog; `wavelength` (Å) is the one its current values are at.
    ExportDialog(const ExportModel& model, double wavelength, QWidget* parent = nullptr);

    ExportRequest request() const;
    /// Chooses format and scope as the user would; a scope the format cannot hold gives way
    /// to the first one it can.
    void setFormat(ExportFormat format);
    void setScope(ExportScope scope);
    void setRange(const WavelengthRange& range);

    /// The preview's text (the whole file), or the message saying why there is none.
    QString previewText() const;
    QPushButton* saveButton() const { return m_save; }
    /// The LAUE range's boxes: from, to and step (Å).
    QDoubleSpinBox* rangeBox(int i) const { return i == 0 ? m_from : i == 1 ? m_to : m_step; }
    /// Asks for the file and writes; true when written.
    bool save();

  private:
    void updatePreview();
    void formatChanged();

    const ExportModel& m_model;
    ExportPreview m_preview;
    QComboBox* m_format;
    QRadioButton* m_current;
    QRadioButton* m_curves;
    QRadioButton* m_laue;
    QDoubleSpinBox* m_from;
    QDoubleSpinBox* m_to;
    QDoubleSpinBox* m_step;
    QPlainTextEdit* m_text;
    QLabel* m_message;
    QPushButton* m_save;
};

}  // namespace zarvel
