// The Export dialog's widgets, wired to ExportModel and the whole-file write.
#include "app/exportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dispersion/wavegrid.h"
#include "export/laue.h"
#include "export/safewrite.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/messagebox.h"

namespace zarvel {

namespace {

// A wavelength of the LAUE grid, from `min` to the longest a table takes.
QDoubleSpinBox* wavelengthBox(double value, double min, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(3);
    box->setRange(min, kLaueMaxWavelength);
    box->setSingleStep(0.01);
    box->setSuffix(QStringLiteral(" Å"));
    box->setValue(value);
    return box;
}

}  // namespace

ExportDialog::ExportDialog(const ExportModel& model, double wavelength, QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QStringLiteral("EXPORT"));
    setWindowTitle(QStringLiteral("Zarvel – Export"));

    m_format = new QComboBox(this);
    for (ExportFormat f : kExportFormats)
        if (!binaryFormat(f))  // the dialog previews what it saves as text
            m_format->addItem(QString::fromUtf8(formatLabel(f).data(), formatLabel(f).size()),
                              static_cast<int>(f));

    auto* scope = new QGroupBox(QStringLiteral("What to export"), this);
    m_current = new QRadioButton(
        QStringLiteral("The values at the current wavelength, %1 Å").arg(wavelength, 0, 'f', 5),
        scope);
    m_curves = new QRadioButton(QStringLiteral("The curves: %1 wavelengths from %2 to %3 Å")
                                    .arg(kGridPoints)
                                    .arg(kGridLMin, 0, 'f', 2)
                                    .arg(kGridLMax, 0, 'f', 2),
                                scope);
    m_laue = new QRadioButton(QStringLiteral("A LAUE table over a range:"), scope);
    const WavelengthRange r;
    // The boxes hold what a LAUE range may hold (export/laue.h, as zarvel-calc checks it).
    m_from = wavelengthBox(r.from, laueMinWavelength(), scope);
    m_to = wavelengthBox(r.to, laueMinWavelength(), scope);
    m_step = wavelengthBox(r.step, kLaueResolution, scope);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addSpacing(24);
    rangeRow->addWidget(new QLabel(QStringLiteral("from"), scope));
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(QStringLiteral("to"), scope));
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(new QLabel(QStringLiteral("step"), scope));
    rangeRow->addWidget(m_step);
    rangeRow->addStretch();
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_current);
    scopeLayout->addWidget(m_curves);
    scopeLayout->addWidget(m_laue);
    scopeLayout->addLayout(rangeRow);
    m_current->setChecked(true);

    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tabs wide enough for the longest column name, so a TSV preview shows its columns.
    m_text->setTabStopDistance(QFontMetricsF(m_text->font()).horizontalAdvance(' ') * 13);
    m_text->setMinimumSize(720, 280);
    m_message = new QLabel(this);
    m_message->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    m_save = buttons->addButton(QStringLiteral("&Save…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Format:"), m_format);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scope);
    layout->addWidget(new QLabel(QStringLiteral("Preview:"), this));
    layout->addWidget(m_text, 1);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    for (QRadioButton* b : {m_current, m_curves, m_laue})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) updatePreview();
        });
    for (QDoubleSpinBox* b : {m_from, m_to, m_step})
        connect(b, &QDoubleSpinBox::valueChanged, this, &ExportDialog::updatePreview);
    formatChanged();
}

ExportRequest ExportDialog::request() const {
    ExportRequest r;
    r.format = static_cast<ExportFormat>(m_format->currentData().toInt());
    r.scope = m_laue->isChecked()     ? ExportScope::LaueRange
              : m_curves->isChecked() ? ExportScope::Curves
                                      : ExportScope::CurrentValues;
    r.range = WavelengthRange{m_from->value(), m_to->value(), m_step->value()};
    return r;
}

void ExportDialog::setFormat(ExportFormat format) {
    m_format->setCurrentIndex(m_format->findData(static_cast<int>(format)));
}

void ExportDialog::setScope(ExportScope scope) {
    QRadioButton* b = scope == ExportScope::LaueRange ? m_laue
                      : scope == ExportScope::Curves  ? m_curves
                                                      : m_current;
    if (b->isEnabled()) b->setChecked(true);
}

void ExportDialog::setRange(const WavelengthRange& range) {
    m_from->setValue(range.from);
    m_to->setValue(range.to);
    m_step->setValue(range.step);
}

void ExportDialog::formatChanged() {
    const ExportFormat f = request().format;
    const std::pair<QRadioButton*, ExportScope> scopes[] = {{m_current, ExportScope::CurrentValues},
                                                            {m_curves, ExportScope::Curves},
                                                            {m_laue, ExportScope::LaueRange}};
    QRadioButton* firstAllowed = nullptr;
    bool checkedAllowed = false;
    for (auto [button, scope] : scopes) {
        const bool allowed = ExportModel::allows(f, scope);
        button->setEnabled(allowed);
        if (allowed && !firstAllowed) firstAllowed = button;
        if (allowed && button->isChecked()) checkedAllowed = true;
    }
    if (!checkedAllowed && firstAllowed) firstAllowed->setChecked(true);
    const bool range = m_laue->isEnabled();
    for (QDoubleSpinBox* b : {m_from, m_to, m_step}) b->setEnabled(range);
    updatePreview();
}

void ExportDialog::updatePreview() {
    m_preview = m_model.preview(request());
    m_text->setPlainText(QString::fromStdString(m_preview.text));
    m_message->setText(QString::fromStdString(m_preview.error));
    m_save->setEnabled(m_preview.ok());
}

QString ExportDialog::previewText() const {
    return QString::fromStdString(m_preview.ok() ? m_preview.text : m_preview.error);
}

bool ExportDialog::save() {
    if (!m_preview.ok()) return false;
    const ExportFormat f = request().format;
    const QString ext = QString::fromStdString(m_preview.extension);
    SaveFileRequest ask;
    ask.owner = this;
    ask.caption = QStringLiteral("Export");
    ask.suggestedName = QString::fromStdString(m_model.suggestedFileName(request()));
    ask.filters = {QStringLiteral("%1 (*%2)")
                       .arg(QString::fromUtf8(formatLabel(f).data(), formatLabel(f).size()), ext),
                   QStringLiteral("All files (*)")};
    const std::optional<QString> path = chooseSaveFile(ask);
    if (!path) return false;
    const WriteResult written =
        writeFileWhole(QFile::encodeName(*path).toStdString(), m_preview.text);
    if (!written) {
        messageBox(this, QString::fromStdString(written.error), QStringLiteral("Export failed"),
                   MessageIcon::Stop);
        return false;
    }
    rememberSavedFile(*path);
    return true;
}

}  // namespace zarvel
