// The Beam path window's widgets: editing calls the model, the model's results are drawn.
#include "optics/ui/beampathwindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>

#include "export/safewrite.h"
#include "export/textformat.h"
#include "optics/materialtable.h"

namespace zarvel {

namespace {

// Builds the window's widgets, fills them from the model and afterwards keeps the two in step.
// Edits end in recompute, which copies the widgets into the model, lets the model update itself
// and then redraws the curves, the energy marker and the value table from its results. The widgets
// are therefore the source for the layers, the optional elements and the range, while the energy
// comes in through setEnergy. Copying and saving take their text from the model as the last
// recompute left it. A flag, m_filling, holds recompute back while several cells are written as
// one change.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Trims the text, so blanks around a material, a thickness or a number typed by the user never
// reach the model.
std::string text(const QString& s) {
    return s.trimmed().toStdString();
}

// The names of the materials table, for the completer of the material cells.
QStringList materialNames() {
    QStringList names;
    for (const MaterialEntry& e : builtInMaterialTable().entries()) {
        names << qs(e.name);
        // Aliases are offered beside the main names; choosing one puts the alias itself in the
        // cell, and it goes to the model in that form.
        for (const std::string& a : e.aliases) names << qs(a);
    }
    return names;
}

// The material column's editor: a line edit that completes the table's names.
class MaterialDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Takes the editor the base class would create and only adds a completer, so loading and
    // committing the cell's text stay with the base class. An editor that is not a line edit is
    // returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The line edit is the completer's parent, so each completer goes when its cell editor
            // is destroyed.
            auto* completer = new QCompleter(materialNames(), line);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            line->setCompleter(completer);
        }
        return editor;
    }
};

}  // namespace

// Works in a fixed order: create the widgets, fill them from the model, connect the signals, then
// compute once. The slots use nearly every widget member, so none of them may run before all of
// these exist.
BeamPathWindow::BeamPathWindow(const DataFiles& files, QWidget* parent)
    : QMainWindow(parent), m_model(files) {
    setWindowTitle(QString::fromUtf8("Zarvel \xE2\x80\x93 Beam path"));
    auto* central = new QWidget(this);
    auto* top = new QHBoxLayout(central);

    // Left: the layers, the detector, the range, the values.
    auto* left = new QVBoxLayout;
    left->addWidget(
        new QLabel(QString::fromUtf8("Layers in the beam (a material of the list "
                                     "or a formula; a thickness with nm, \xC2\xB5m, "
                                     "mm, cm):")));
    m_layers = new QTableWidget(0, 2, central);
    m_layers->setHorizontalHeaderLabels({QStringLiteral("Material"), QStringLiteral("Thickness")});
    m_layers->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_layers->verticalHeader()->setVisible(true);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted with the table.
    m_layers->setItemDelegateForColumn(0, new MaterialDelegate(m_layers));
    left->addWidget(m_layers);
    auto* rowButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add layer"), central);
    auto* remove = new QPushButton(QStringLiteral("&Remove layer"), central);
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch();
    left->addLayout(rowButtons);

    auto* form = new QFormLayout;
    auto* detRow = new QHBoxLayout;
    m_detectorOn = new QCheckBox(QStringLiteral("&Detector"), central);
    m_detMaterial = new QLineEdit(central);
    m_detThickness = new QLineEdit(central);
    auto* completer = new QCompleter(materialNames(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_detMaterial->setCompleter(completer);
    detRow->addWidget(m_detMaterial, 2);
    detRow->addWidget(m_detThickness, 1);
    form->addRow(m_detectorOn, detRow);
    // A monochromator and a mirror before the layers, off at first.
    auto* monoRow = new QHBoxLayout;
    m_monoOn = new QCheckBox(QStringLiteral("Mo&nochromator"), central);
    m_monoCrystal = new QLineEdit(QStringLiteral("Si111"), central);
    m_monoCrystal->setToolTip(
        QStringLiteral("A double-crystal monochromator: Si111, Si311, Ge220, diamond111"));
    monoRow->addWidget(m_monoCrystal);
    form->addRow(m_monoOn, monoRow);
    auto* mirrorRow = new QHBoxLayout;
    m_mirrorOn = new QCheckBox(QStringLiteral("&Mirror"), central);
    m_mirrorLayers = new QLineEdit(QStringLiteral("Rh"), central);
    m_mirrorLayers->setToolTip(
        QStringLiteral("COATING:THICKNESS,...,SUBSTRATE (Pt:30nm,Cr:5nm,SiO2); Rh alone: bulk"));
    m_mirrorAngle = new QLineEdit(QStringLiteral("3"), central);
    mirrorRow->addWidget(m_mirrorLayers, 2);
    mirrorRow->addWidget(m_mirrorAngle, 1);
    mirrorRow->addWidget(new QLabel(QStringLiteral("mrad")));
    form->addRow(m_mirrorOn, mirrorRow);
    auto* rangeRow = new QHBoxLayout;
    m_from = new QLineEdit(central);
    m_to = new QLineEdit(central);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(new QLabel(QStringLiteral("to")));
    rangeRow->addWidget(m_to);
    rangeRow->addWidget(new QLabel(QStringLiteral("keV")));
    form->addRow(QStringLiteral("Energies:"), rangeRow);
    left->addLayout(form);

    m_message = new QLabel(central);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00020"));
    left->addWidget(m_message);
    m_values = new QTableWidget(0, 2, central);
    m_values->setHorizontalHeaderLabels(
        {QStringLiteral("At the main window's energy"), QStringLiteral("Fraction")});
    m_values->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_values->verticalHeader()->setVisible(false);
    m_values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(m_values);
    auto* fileButtons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("&Copy"), central);
    auto* save = new QPushButton(QString::fromUtf8("&Save\xE2\x80\xA6"), central);
    fileButtons->addWidget(copy);
    fileButtons->addWidget(save);
    fileButtons->addStretch();
    left->addLayout(fileButtons);
    top->addLayout(left, 2);

    // Right: the plot.
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_x = new QValueAxis;
    m_x->setTitleText(QStringLiteral("Energy (keV)"));
    m_y = new QValueAxis;
    // Every curve is a fraction, so the axis stays at 0 to 1 and is not rescaled to the data;
    // curves from different settings can be compared by height.
    m_y->setRange(0, 1);
    m_y->setTitleText(QStringLiteral("Fraction"));
    m_chart->addAxis(m_x, Qt::AlignBottom);
    m_chart->addAxis(m_y, Qt::AlignLeft);
    m_tSeries = new QLineSeries;
    m_tSeries->setName(QStringLiteral("Transmission"));
    m_aSeries = new QLineSeries;
    m_aSeries->setName(QStringLiteral("Absorbed in the detector"));
    m_monoSeries = new QLineSeries;
    m_monoSeries->setName(QStringLiteral("Monochromator (two crystals)"));
    m_mirrorSeries = new QLineSeries;
    m_mirrorSeries->setName(QStringLiteral("Mirror reflectivity"));
    m_throughSeries = new QLineSeries;
    m_throughSeries->setName(QStringLiteral("Through all"));
    m_marker = new QLineSeries;
    m_marker->setName(QStringLiteral("Energy"));
    QPen dashed(Qt::gray);
    dashed.setStyle(Qt::DashLine);
    m_marker->setPen(dashed);
    // A series can be attached to an axis only once both belong to the chart, so the axes are
    // added above and addSeries comes before attachAxis. The chart then owns the series.
    for (QLineSeries* s :
         {m_tSeries, m_aSeries, m_monoSeries, m_mirrorSeries, m_throughSeries, m_marker}) {
        m_chart->addSeries(s);
        s->attachAxis(m_x);
        s->attachAxis(m_y);
    }
    auto* view = new QChartView(m_chart, central);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(520, 380);
    top->addWidget(view, 3);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QString::fromUtf8("&Save curves\xE2\x80\xA6"), QKeySequence::Save, this,
                    &BeamPathWindow::saveCurvesAs);
    file->addAction(QStringLiteral("&Close"), QKeySequence::Close, this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Copy curves and values"), QKeySequence::Copy, this,
                    &BeamPathWindow::copyData);

    // What the model starts with.
    m_filling = true;
    for (const BeamRow& r : m_model.layers()) {
        const int row = m_layers->rowCount();
        m_layers->insertRow(row);
        m_layers->setItem(row, 0, new QTableWidgetItem(qs(r.material)));
        m_layers->setItem(row, 1, new QTableWidgetItem(qs(r.thickness)));
    }
    // Only the layers, the detector and the range are taken from the model here; the monochromator
    // and mirror fields keep the texts given at their creation.
    m_detectorOn->setChecked(m_model.detector().has_value());
    if (m_model.detector()) {
        m_detMaterial->setText(qs(m_model.detector()->material));
        m_detThickness->setText(qs(m_model.detector()->thickness));
    }
    m_from->setText(qs(m_model.fromText()));
    m_to->setText(qs(m_model.toText()));
    m_filling = false;

    // Connected only after the fill, because setItem emits cellChanged for each cell it writes.
    connect(m_layers, &QTableWidget::cellChanged, this, [this] { recompute(); });
    connect(add, &QPushButton::clicked, this, &BeamPathWindow::addLayer);
    connect(remove, &QPushButton::clicked, this, &BeamPathWindow::removeLayer);
    connect(m_detectorOn, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(m_monoOn, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(m_mirrorOn, &QCheckBox::toggled, this, [this] { recompute(); });
    // editingFinished fires on Enter or when the field loses focus, so a half-typed value such as
    // "0." is not computed at each keystroke.
    for (QLineEdit* e : {m_detMaterial, m_detThickness, m_monoCrystal, m_mirrorLayers,
                         m_mirrorAngle, m_from, m_to})
        connect(e, &QLineEdit::editingFinished, this, [this] { recompute(); });
    connect(copy, &QPushButton::clicked, this, &BeamPathWindow::copyData);
    connect(save, &QPushButton::clicked, this, &BeamPathWindow::saveCurvesAs);
    // Draws the first curves. As the monochromator and mirror boxes are still off, it also clears
    // both in the model.
    recompute();
    resize(1100, 560);
}

BeamPathWindow::~BeamPathWindow() = default;

// The energy must be in the model before recompute, which reads it back for the marker, the value
// table and its heading. Field texts are read again as well, so an edit not yet finished is picked
// up here.
void BeamPathWindow::setEnergy(double kev) {
    m_model.setEnergy(kev);
    recompute();
}

// Rebuilds the model's inputs from the widgets instead of patching them. A change made directly to
// the model's layers, detector, monochromator, mirror or range is thus overwritten at the next
// recompute unless the widgets show it too.
void BeamPathWindow::readFields() {
    auto& layers = m_model.layers();
    layers.clear();
    for (int r = 0; r < m_layers->rowCount(); ++r) {
        // item() returns null for a cell that was never given an item; such a cell becomes an
        // empty string, and the row still counts as a layer, so model rows match table rows.
        const QTableWidgetItem* m = m_layers->item(r, 0);
        const QTableWidgetItem* t = m_layers->item(r, 1);
        layers.push_back({m ? text(m->text()) : "", t ? text(t->text()) : ""});
    }
    // An unticked box empties the optional in the model but leaves the texts in their fields, so
    // ticking it again brings the same entry back. The two boxes below work alike.
    if (m_detectorOn->isChecked())
        m_model.detector() = BeamRow{text(m_detMaterial->text()), text(m_detThickness->text())};
    else
        m_model.detector().reset();
    if (m_monoOn->isChecked())
        m_model.monochromator() = text(m_monoCrystal->text());
    else
        m_model.monochromator().reset();
    if (m_mirrorOn->isChecked())
        m_model.mirror() = MirrorRow{text(m_mirrorLayers->text()), text(m_mirrorAngle->text())};
    else
        m_model.mirror().reset();
    m_model.fromText() = text(m_from->text());
    m_model.toText() = text(m_to->text());
}

// The single path from an edit to the display. The inputs must be read before update, and the
// model's results may be fetched only after it, since all curves are indexed by the energies of
// that same update.
void BeamPathWindow::recompute() {
    if (m_filling) return;
    readFields();
    // The label takes whatever text update returns, an empty one clearing the previous message.
    // saveCurves later reuses this text as its reason.
    m_message->setText(qs(m_model.update()));
    QList<QPointF> t, a;
    for (std::size_t i = 0; i < m_model.energies().size(); ++i) {
        t.append({m_model.energies()[i], m_model.transmission()[i]});
        // absorbed is either empty or as long as the energies; when it is empty, the list a stays
        // empty and the series is hidden below.
        if (!m_model.absorbed().empty()) a.append({m_model.energies()[i], m_model.absorbed()[i]});
    }
    m_tSeries->replace(t);
    m_aSeries->replace(a);
    m_aSeries->setVisible(!a.isEmpty());
    // The monochromator's, the mirror's and the product's curves, where those rows are on.
    auto curve = [this](QLineSeries* series, const std::vector<double>& v) {
        QList<QPointF> points;
        for (std::size_t i = 0; i < v.size(); ++i) points.append({m_model.energies()[i], v[i]});
        series->replace(points);
        series->setVisible(!points.isEmpty());
    };
    curve(m_monoSeries, m_model.monochromatorFraction());
    curve(m_mirrorSeries, m_model.reflectivity());
    curve(m_throughSeries, m_model.through());
    // front() and back() need at least one energy. Without any, the axis keeps its former range
    // and ticks.
    if (!t.isEmpty()) {
        const double from = m_model.energies().front(), to = m_model.energies().back();
        m_x->setRange(from, to);
        // Ticks at a round step (1, 2 or 5 times a power of ten), about eight of them.
        const double raw = (to - from) / 8, power = std::pow(10, std::floor(std::log10(raw)));
        const double m = raw / power;
        const double step = (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * power;
        m_x->setTickType(QValueAxis::TicksDynamic);
        // Anchoring at 0 puts the ticks on multiples of the step, not at offsets from the first
        // energy: a range from 4.3 with step 5 is labelled 5, 10, 15.
        m_x->setTickAnchor(0);
        m_x->setTickInterval(step);
        m_x->setLabelFormat(QStringLiteral("%g"));
    }
    const double e = m_model.energy();
    // A vertical line over the full height of the fixed 0 to 1 axis.
    m_marker->replace(QList<QPointF>{{e, 0}, {e, 1}});
    // The test for points is needed besides the range test, because an axis without new curves
    // still holds its earlier limits.
    m_marker->setVisible(!t.isEmpty() && e >= m_x->min() && e <= m_x->max());

    const auto& values = m_model.values();
    // Shrinking the row count drops rows left from a longer result; setItem then replaces, and
    // deletes, the items of those that remain.
    m_values->setRowCount(static_cast<int>(values.size()));
    for (int r = 0; r < static_cast<int>(values.size()); ++r) {
        m_values->setItem(r, 0, new QTableWidgetItem(qs(values[r].what)));
        m_values->setItem(r, 1, new QTableWidgetItem(qs(generalNumber(values[r].fraction, 5))));
    }
    m_values->setHorizontalHeaderLabels(
        {qs("At " + generalNumber(e, 6) + " keV (the main window's energy)"),
         QStringLiteral("Fraction")});
}

// Appends a row with a valid default. m_filling covers the inserts, since the first setItem would
// otherwise recompute with a material but no thickness; one recompute follows when the row is
// complete.
void BeamPathWindow::addLayer() {
    const int row = m_layers->rowCount();
    m_filling = true;
    m_layers->insertRow(row);
    m_layers->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Be")));
    m_layers->setItem(row, 1, new QTableWidgetItem(QStringLiteral("0.5 mm")));
    m_filling = false;
    recompute();
    m_layers->setCurrentCell(row, 0);
}

void BeamPathWindow::removeLayer() {
    // currentRow is -1 when no cell is current, and then the last row is taken. In an empty table
    // that gives 0 - 1 = -1, and nothing is removed.
    const int row = m_layers->currentRow() >= 0 ? m_layers->currentRow() : m_layers->rowCount() - 1;
    if (row < 0) return;
    m_layers->removeRow(row);
    // Removing a row does not emit cellChanged, so the recompute has to be called here.
    recompute();
}

// Puts the values first and the curves after them, joined as one text.
void BeamPathWindow::copyData() {
    QApplication::clipboard()->setText(qs(m_model.valuesTsv() + m_model.curvesTsv()));
}

// An empty TSV means there are no curves to write: the file is left untouched and the message
// shown in the window becomes the reason. Otherwise error is set only when the write fails, so
// callers must go by the returned value.
bool BeamPathWindow::saveCurves(const QString& path, QString& error) {
    const std::string tsv = m_model.curvesTsv();
    if (tsv.empty()) {
        error = m_message->text();
        return false;
    }
    const WriteResult w = writeFileWhole(path.toStdString(), tsv);
    if (!w) error = qs(w.error);
    return static_cast<bool>(w);
}

void BeamPathWindow::saveCurvesAs() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save the curves"),
                                     QDir::homePath() + QStringLiteral("/beam-path.tsv"),
                                     QStringLiteral("TSV (*.tsv);;All files (*)"));
    // Cancelling the dialog yields an empty path, which ends the action without a warning.
    if (path.isEmpty()) return;
    QString error;
    if (!saveCurves(path, error))
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Not saved: ") + error);
}

}  // namespace zarvel
