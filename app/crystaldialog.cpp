// The Crystal dialog's layout and wiring; the work is CrystalModel's.
#include "app/crystaldialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <charconv>

#include "element/numbertext.h"

namespace zarvel {

namespace {

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The shortest text that reads back as the same double, so the model computes at exactly
// the wavelength the main window holds.
std::string exactText(double v) {
    char buf[32];
    const auto r = writeShortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

struct FieldRow {
    CrystalModel::Field field;
    const char* label;
    const char* example;
};

constexpr FieldRow kFieldRows[] = {
    {CrystalModel::Field::Formula, "Formula:", "C12H10FeN2O4"},
    {CrystalModel::Field::Z, "Z:", "4"},
    {CrystalModel::Field::CellVolume, "Cell volume, \xC3\x85\xC2\xB3:", "1854.2"},
    {CrystalModel::Field::Density, "or density, g/cm\xC2\xB3:", "1.6"},
    {CrystalModel::Field::Thickness, "Thickness, mm:", "0.2"},
};

struct ResultRow {
    CrystalModel::Output output;
    const char* label;
};

constexpr ResultRow kResultRows[] = {
    {CrystalModel::Output::MolarMass, "Molar mass:"},
    {CrystalModel::Output::Density, "Density:"},
    {CrystalModel::Output::CellVolume, "Cell volume:"},
    {CrystalModel::Output::Mu, "\xCE\xBC (total):"},
    {CrystalModel::Output::MuOverRho, "\xCE\xBC/\xCF\x81:"},
    {CrystalModel::Output::AttenuationLength, "Attenuation length:"},
    {CrystalModel::Output::Transmission, "Transmission:"},
    {CrystalModel::Output::F000, "F(000):"},
    {CrystalModel::Output::F000NoDispersion, "F(000) without dispersion:"},
};

QLabel* errorLabelWidget() {
    auto* l = new QLabel;
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(176, 0, 0));
    l->setPalette(p);
    l->setMinimumWidth(220);
    return l;
}

}  // namespace

CrystalDialog::CrystalDialog(const DataFiles& files, DataSource source, QWidget* parent)
    : QDialog(parent), m_elements(files), m_model(m_elements, source) {
    setWindowTitle(QStringLiteral("Zarvel – Crystal"));
    setModal(false);

    auto* inputs = new QGridLayout;
    int row = 0;
    for (const FieldRow& r : kFieldRows) {
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(QString::fromUtf8(r.example));
        m_fields[index(r.field)] = edit;
        m_errors[index(r.field)] = errorLabelWidget();
        inputs->addWidget(new QLabel(QString::fromUtf8(r.label)), row, 0);
        inputs->addWidget(edit, row, 1);
        inputs->addWidget(m_errors[index(r.field)], row, 2);
        const Field f = r.field;
        connect(edit, &QLineEdit::textChanged, this, [this, f](const QString& text) {
            m_model.setText(f, text.toStdString());
            showModel();
        });
        ++row;
    }
    m_wavelengthText = new QLabel;
    m_wavelengthText->setToolTip(QStringLiteral("The main window's wavelength"));
    m_errors[index(Field::Wavelength)] = errorLabelWidget();
    inputs->addWidget(new QLabel(QStringLiteral("Wavelength:")), row, 0);
    inputs->addWidget(m_wavelengthText, row, 1);
    inputs->addWidget(m_errors[index(Field::Wavelength)], row, 2);
    inputs->setColumnStretch(2, 1);

    m_message = new QLabel;
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);

    auto* results = new QGridLayout;
    row = 0;
    for (const ResultRow& r : kResultRows) {
        auto* value = new QLabel;
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_results[static_cast<int>(r.output)] = value;
        results->addWidget(new QLabel(QString::fromUtf8(r.label)), row / 2, (row % 2) * 2);
        results->addWidget(value, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    results->setColumnStretch(1, 1);
    results->setColumnStretch(3, 1);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_shelxl = new QPlainTextEdit;
    m_cif = new QPlainTextEdit;
    for (QPlainTextEdit* view : {m_shelxl, m_cif}) {
        view->setReadOnly(true);
        view->setFont(fixed);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    auto* texts = new QTabWidget;
    texts->addTab(m_shelxl, QStringLiteral("SHELXL"));
    texts->addTab(m_cif, QStringLiteral("CIF"));

    m_copyShelxl = new QPushButton(QStringLiteral("Copy SHELXL lines"));
    m_copyCif = new QPushButton(QStringLiteral("Copy CIF block"));
    m_copyShelxl->setToolTip(QStringLiteral("SFAC, DISP and UNIT for the .ins file"));
    m_copyCif->setToolTip(QStringLiteral("The CIF items and the _atom_type dispersion loop"));
    auto copy = [this](Output o) {
        QApplication::clipboard()->setText(fromUtf8(m_model.output(o)));
    };
    connect(m_copyShelxl, &QPushButton::clicked, this, [copy] { copy(Output::Shelxl); });
    connect(m_copyCif, &QPushButton::clicked, this, [copy] { copy(Output::Cif); });
    auto* close = new QPushButton(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyShelxl);
    buttons->addWidget(m_copyCif);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(m_message);
    layout->addLayout(results);
    layout->addWidget(texts, 1);
    layout->addLayout(buttons);
    for (QPushButton* b : {m_copyShelxl, m_copyCif, close}) b->setAutoDefault(false);
    resize(720, 640);
    showModel();
}

CrystalDialog::~CrystalDialog() = default;

void CrystalDialog::setWavelength(double angstrom, bool given) {
    m_model.setWavelengthGiven(given);
    if (angstrom == m_wavelength) {
        showModel();
        return;
    }
    m_wavelength = angstrom;
    m_model.setText(Field::Wavelength, exactText(angstrom));
    showModel();
}

void CrystalDialog::showModel() {
    for (int f = 0; f < CrystalModel::kFields; ++f)
        m_errors[f]->setText(fromUtf8(m_model.error(static_cast<Field>(f))));
    m_wavelengthText->setText(
        m_wavelength > 0 ? QStringLiteral("%1 Å, the main window's").arg(m_wavelength, 0, 'f', 5)
                         : QString());
    m_message->setText(fromUtf8(m_model.message()));
    m_message->setVisible(!m_model.message().empty());
    for (const ResultRow& r : kResultRows)
        m_results[static_cast<int>(r.output)]->setText(fromUtf8(m_model.output(r.output)));
    m_shelxl->setPlainText(fromUtf8(m_model.output(Output::Shelxl)));
    m_cif->setPlainText(fromUtf8(m_model.output(Output::Cif)));
    m_copyShelxl->setEnabled(!m_model.output(Output::Shelxl).empty());
    m_copyCif->setEnabled(!m_model.output(Output::Cif).empty());
}

}  // namespace zarvel
