// The Curves window's layout and wiring; the work is the model's.
#include "curves/ui/curveswindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <utility>

#include "curves/ui/curvescharts.h"
#include "curves/ui/legendview.h"
#include "curves/ui/linefinderdialog.h"
#include "curves/ui/planningpanel.h"
#include "curves/ui/plotfile.h"
#include "curves/ui/plotview.h"
#include "dispersion/wavegrid.h"
#include "export/textformat.h"
#include "lines/edgenames.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/messagebox.h"

namespace zarvel {

namespace {

// Six significant digits without trailing zeros: 12.657812 shows as 12.6578, and 15 as 15.
// applyTypedRange reads this text back, not the model's own limits.
QString number(double v) {
    return QString::number(v, 'g', 6);
}

}  // namespace

// The plot and legend views take their charts from m_charts, and m_measured and the planning panel
// work on m_model, so those must be built before them.
CurvesWindow::CurvesWindow(QWidget* parent)
    : QMainWindow(parent),
      m_measured(m_model),
      m_charts(std::make_unique<CurvesCharts>()),
      m_fpView(new PlotView(m_charts->fpChart())),
      m_muView(new PlotView(m_charts->muChart())),
      m_fpLegend(new LegendView(m_charts->fpChart())),
      m_muLegend(new LegendView(m_charts->muChart())),
      m_plots(new QWidget),
      m_planning(new PlanningPanel(m_model, m_measured)),
      m_axis(new QComboBox),
      m_from(new QLineEdit),
      m_to(new QLineEdit),
      m_unit(new QLabel),
      m_presets(new QComboBox),
      m_mu(new QCheckBox("μ panel")),
      m_broadened(new QCheckBox("Broadened (core hole + bandwidth)")),
      m_bandwidth(new QLineEdit),
      m_lines(new QCheckBox("Lines")),
      m_finder(new LineFinderDialog(this)),
      m_bandwidthText(QString::fromUtf8(kSi111BandwidthText)),
      m_status(new QLabel),
      m_hoverKeV(std::numeric_limits<double>::quiet_NaN()) {
    setWindowTitle("Zarvel – Curves");
    // Closing only hides the window; its curves, scan and range are still there when it is shown
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_axis->addItem("Energy (keV)");
    m_axis->addItem("Wavelength (Å)");
    // Wide enough for the longest number the fields show (six significant digits).
    for (QLineEdit* f : {m_from, m_to}) {
        const int digits = f->fontMetrics().horizontalAdvance(QStringLiteral("0.000000000"));
        f->setMinimumWidth(digits + 12);
        f->setMaximumWidth(digits + 40);
    }
    auto* apply = new QPushButton("Apply");
    auto* reset = new QPushButton("Reset");
    reset->setToolTip("The main window's range (Home, or a double click on the plot)");
    auto* save = new QPushButton("Save plot…");
    auto* copy = new QPushButton("Copy data");
    copy->setToolTip("The visible curves as tab-separated text");
    auto* closeButton = new QPushButton("Close");
    closeButton->setToolTip("Esc or Ctrl+W; View > Curves… (Ctrl+K) shows the window again");
    // Set before the toggled signal is connected, so that the starting state sets off no
    // recalculation.
    m_broadened->setChecked(m_measured.broadened());
    m_broadened->setToolTip(
        "Each edge convolved with its core hole's Lorentzian (widths of Campbell & Papp 2001) "
        "and the beam's Gaussian bandwidth, as edges are measured; off: the free atom");
    // m_bandwidthText is the last accepted text; applyBandwidth puts it back after input it can't
    // use.
    m_bandwidth->setText(m_bandwidthText);
    m_bandwidth->setToolTip(
        "The beam's bandwidth (FWHM): relative ΔE/E (1.3e-4, Si(111)), in eV (\"1.7 eV\"), "
        "or none");
    m_bandwidth->setMaximumWidth(m_bandwidth->fontMetrics().horizontalAdvance("0.000000 eV") + 16);

    m_lines->setToolTip(
        "Marks the emission lines of the shown elements: the strong ones (rate ≥ 5 %), and the "
        "weaker ones as you zoom in (under 2 keV wide from 1 %, under 0.2 keV all)");
    auto* findButton = new QPushButton("Find…");
    findButton->setToolTip("Find the edges and lines near an energy (Ctrl+F)");

    QMenu* file = menuBar()->addMenu("&File");
    QAction* openScanAction = file->addAction("Open scan…");
    openScanAction->setShortcut(QKeySequence::Open);
    QAction* closeScanAction = file->addAction("Close scan");
    file->addSeparator();
    QAction* savePlotAction = file->addAction("Save plot…");
    QAction* copyAction = file->addAction("Copy data");
    file->addSeparator();
    QAction* closeAction = file->addAction("Close");
    connect(openScanAction, &QAction::triggered, this, &CurvesWindow::openScanAs);
    connect(closeScanAction, &QAction::triggered, this, &CurvesWindow::closeScan);
    connect(savePlotAction, &QAction::triggered, this, &CurvesWindow::savePlotAs);
    connect(copyAction, &QAction::triggered, this, &CurvesWindow::copyData);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    QMenu* tools = menuBar()->addMenu("&Tools");
    QAction* findAction = tools->addAction("Find edges and lines…");
    findAction->setShortcut(QKeySequence::Find);
    QAction* linesAction = tools->addAction("Mark emission lines");
    linesAction->setCheckable(true);
    connect(findAction, &QAction::triggered, this, &CurvesWindow::showFinder);
    connect(linesAction, &QAction::toggled, this, &CurvesWindow::setLinesShown);
    // The box drives the menu entry here, and the entry drives the box through setLinesShown.
    // setChecked emits nothing when the state is already right, so the two don't call each other
    // endlessly.
    connect(m_lines, &QCheckBox::toggled, linesAction, &QAction::setChecked);

    // Two rows, so that the fields keep their width in a narrow window.
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("Axis:"));
    bar->addWidget(m_axis);
    bar->addSpacing(8);
    bar->addWidget(new QLabel("From"));
    bar->addWidget(m_from);
    bar->addWidget(new QLabel("to"));
    bar->addWidget(m_to);
    bar->addWidget(m_unit);
    bar->addWidget(apply);
    bar->addWidget(reset);
    bar->addSpacing(8);
    bar->addWidget(m_lines);
    bar->addWidget(findButton);
    bar->addStretch(1);
    auto* bar2 = new QHBoxLayout;
    bar2->addWidget(m_presets, 1);
    bar2->addWidget(m_broadened);
    bar2->addWidget(new QLabel("Bandwidth:"));
    bar2->addWidget(m_bandwidth);
    bar2->addWidget(m_mu);
    bar2->addWidget(save);
    bar2->addWidget(copy);
    bar2->addWidget(closeButton);

    // savePlot hands this widget to savePicture, so what is laid out in it belongs to the saved
    // plot, and the planning panel beside it does not.
    auto* plots = new QVBoxLayout(m_plots);
    plots->setContentsMargins(0, 0, 0, 0);
    plots->setSpacing(0);
    // Each chart's legend under it, in as many rows as its entries need.
    plots->addWidget(m_fpView, 3);
    plots->addWidget(m_fpLegend);
    plots->addWidget(m_muView, 2);
    plots->addWidget(m_muLegend);
    // Matches the μ box, which starts unticked; setMuShown shows or hides the view and its legend
    // together.
    m_muView->hide();
    m_muLegend->hide();
    m_fpView->setMinimumSize(320, 200);
    // The planning panel scrolls when the window is too low for it, rather than squeezing
    // its rows into each other.
    auto* planningArea = new QScrollArea;
    planningArea->setWidget(m_planning);
    planningArea->setWidgetResizable(true);
    planningArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    planningArea->setFrameShape(QFrame::NoFrame);
    // Leaves room for the scroll bar even while it isn't needed, so the panel keeps its width when
    // the bar appears.
    planningArea->setFixedWidth(PlanningPanel::kWidth +
                                planningArea->verticalScrollBar()->sizeHint().width());

    auto* body = new QHBoxLayout;
    body->addWidget(m_plots, 1);
    body->addWidget(planningArea);
    auto* central = new QWidget;
    auto* v = new QVBoxLayout(central);
    v->addLayout(bar);
    v->addLayout(bar2);
    v->addLayout(body, 1);
    // From here on the widgets are children of the window, which the findChildren call below
    // relies on to reach every drop-down.
    setCentralWidget(central);
    // A long text (a scan's file name) is cut at the window's edge, never widening it.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(m_status, 1);
    // 1200 × 760, or nine tenths of the screen where that is smaller (a small or scaled one).
    const QSize room = screen()->availableSize() * 0.9;
    // The minimum is applied last, so it wins over the screen limit. On an available area of 1280
    // × 720 the window gets 1152 × 648, unless its contents need more.
    resize(QSize(1200, 760).boundedTo(room).expandedTo(minimumSizeHint()));

    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+W closes from anywhere; Escape only when no child takes it (keyPressEvent), so that
    // on an open drop-down it closes the drop-down alone.
    auto* closeKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKeys, &QShortcut::activated, this, &QWidget::close);

    // The lists of every drop-down (the planning panel's too) say when Escape closes them.
    for (QComboBox* box : findChildren<QComboBox*>()) box->view()->installEventFilter(this);

    connect(m_axis, &QComboBox::currentIndexChanged, this,
            [this](int i) { setAxis(i == 1 ? Axis::Wavelength : Axis::Energy); });
    connect(m_from, &QLineEdit::returnPressed, this, &CurvesWindow::applyTypedRange);
    connect(m_to, &QLineEdit::returnPressed, this, &CurvesWindow::applyTypedRange);
    connect(apply, &QPushButton::clicked, this, &CurvesWindow::applyTypedRange);
    connect(reset, &QPushButton::clicked, this, [this] { setRange(mainWindowRange()); });
    // activated comes only from the user's choice. With currentIndexChanged, refilling the list in
    // curvesChanged or going back to entry 0 would count as choosing.
    connect(m_presets, &QComboBox::activated, this, &CurvesWindow::choosePreset);
    connect(m_mu, &QCheckBox::toggled, this, &CurvesWindow::setMuShown);
    connect(m_broadened, &QCheckBox::toggled, this, &CurvesWindow::setBroadened);
    // This signal comes when the field loses the focus as well as on Return, so applyBandwidth has
    // to cope with unchanged text.
    connect(m_bandwidth, &QLineEdit::editingFinished, this, &CurvesWindow::applyBandwidth);
    connect(save, &QPushButton::clicked, this, &CurvesWindow::savePlotAs);
    connect(copy, &QPushButton::clicked, this, &CurvesWindow::copyData);
    connect(m_lines, &QCheckBox::toggled, this, &CurvesWindow::setLinesShown);
    connect(findButton, &QPushButton::clicked, this, &CurvesWindow::showFinder);
    connect(m_finder, &LineFinderDialog::rowActivated, this, &CurvesWindow::showFinderRow);
    // Both plots act on the one model, so a zoom or pan in either moves both.
    for (PlotView* view : {m_fpView, m_muView}) {
        connect(view, &PlotView::hovered, this, &CurvesWindow::hover);
        connect(view, &PlotView::clicked, this, &CurvesWindow::click);
        connect(view, &PlotView::zoomSpanRequested, this, [this](double a, double b) {
            m_model.zoomTo(a, b);
            rangeChanged();
        });
        connect(view, &PlotView::zoomRequested, this, [this](double c, double f) {
            m_model.zoom(c, f);
            rangeChanged();
        });
        connect(view, &PlotView::panRequested, this, [this](double f) {
            m_model.pan(f);
            rangeChanged();
        });
        // Goes the same way as the Reset button, through setRange.
        connect(view, &PlotView::resetRequested, this, [this] { setRange(mainWindowRange()); });
    }
    connect(m_planning, &PlanningPanel::currentChosen, this, &CurvesWindow::setCurrent);
    // Plans are drawn by the charts, so a new plan needs the full redraw of rangeChanged even
    // though the range is the same.
    connect(m_planning, &PlanningPanel::planChanged, this, [this] { rangeChanged(); });
    connect(m_planning, &PlanningPanel::showEdgeRequested, this,
            [this](double edge, double remote) { setRange(rangeAroundPlan(edge, remote)); });
    // Comes after the connections: the first drawing goes through the planning panel, whose
    // planChanged must already lead to rangeChanged.
    curvesChanged();
}

// Defaulted here, where curvescharts.h is included, because deleting m_charts needs the complete
// class.
CurvesWindow::~CurvesWindow() = default;

// Escape on an open drop-down: eventFilter sets the flag, the list closes, and if the key press
// then arrives here it is swallowed and the flag cleared. The next Escape closes the window. With
// a modifier the key goes to the base class.
void CurvesWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // An open drop-down closes on the key's shortcut check, and the same key may then
        // come on to the window: it has been used.
        if (std::exchange(m_escapeClosedDropDown, false)) return;
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool CurvesWindow::event(QEvent* e) {
    // A key's shortcut check that comes up to the window was no drop-down's.
    if (e->type() == QEvent::ShortcutOverride) m_escapeClosedDropDown = false;
    // The base class still handles the event; the flag is the only thing changed here. A flag left
    // over from a drop-down would otherwise swallow a later Escape.
    return QMainWindow::event(e);
}

// Watches the lists of the drop-downs. A key other than Escape clears the flag again.
bool CurvesWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride)
        m_escapeClosedDropDown = static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
    // Only looks on: the event isn't consumed, so the list itself still acts on the key.
    return QMainWindow::eventFilter(watched, e);
}

void CurvesWindow::setCurves(const std::vector<CurveSpec>& curves) {
    const ScanOverlay& scan = m_measured.scan();
    // Noted before the curves change. scan is a reference, so the same test further down sees the
    // state after the change.
    const bool analysed = scan.isOpen() && scan.result();
    // The model comes first, then the measured data that works on it, then the window that shows
    // both.
    m_model.setCurves(curves);
    m_measured.curvesChanged();
    curvesChanged();
    // A scan whose element has just come is shown as if opened now: its element, its edge.
    if (!analysed && scan.isOpen() && scan.result()) {
        // Only for a scan that had no result before: one already analysed leaves the range as the
        // user has it.
        followScan();
        measuredChanged();
        rangeChanged();
    }
}

// Brings the current curve, the edge and the range in line with the scan. The range goes straight
// into the model, so callers follow up with measuredChanged and rangeChanged.
void CurvesWindow::followScan() {
    const ScanOverlay& scan = m_measured.scan();
    const int index = scan.curveIndex(m_model);
    // A negative index means that no curve belongs to the scan; the current curve then stays.
    if (index >= 0 && index != m_model.current()) {
        m_model.setCurrent(index);
        // The panel must know the new current curve before chooseEdge below asks it for one of its
        // edges.
        curvesChanged();
    }
    if (const auto& r = scan.result()) {
        m_planning->chooseEdge(r->edge);
        // Without a range from scanRange the present one is kept.
        if (const auto range = scanRange(*r)) m_model.setRange(*range);
        m_status->setText("Scan " + QString::fromStdString(scan.fileName()) + " of " +
                          QString::fromStdString(r->symbol + " " + r->edge));
    } else {
        // No result: the status line says why the scan could not be analysed.
        m_status->setText(QString::fromStdString(scan.error()));
    }
}

void CurvesWindow::setBroadened(bool on) {
    // When called from code, setChecked emits toggled and the nested call does the work; the outer
    // call then finds the value already set and returns at the next test.
    if (m_broadened->isChecked() != on) m_broadened->setChecked(on);  // comes back here
    if (on == m_measured.broadened()) return;
    m_measured.setBroadened(on);
    measuredChanged();
}

void CurvesWindow::setLinesShown(bool on) {
    if (m_lines->isChecked() != on) m_lines->setChecked(on);  // comes back here
    // Ends the round between the box, the menu entry and this method, and saves a redraw when
    // nothing changed.
    if (on == m_charts->linesShown()) return;
    m_charts->setLinesShown(on);
    // The charts build the line marks only in their update, so the setting shows after a full
    // redraw.
    rangeChanged();
}

void CurvesWindow::showFinder() {
    m_finder->show();
    // The finder may already be open behind another window, where show() alone changes nothing.
    m_finder->raise();
    m_finder->activateWindow();
    m_finder->energyField()->setFocus();
}

void CurvesWindow::showFinderRow(const FinderRow& row) {
    const auto range = rangeShowingRow(row);
    // "Se K edge (1s1/2), 12.6578 keV", "Fe Kα1 line (K-L3), 6.4039 keV".
    const auto shell = row.edge ? shellOfEdge(row.name) : std::nullopt;
    // An edge is described by its orbital, or by its own name if no shell is known for it; a line
    // by its IUPAC name.
    const std::string detail = row.edge ? (shell ? orbitalName(*shell) : row.name) : row.iupac;
    const QString what =
        QString::fromStdString(row.symbol + " " + row.name + (row.edge ? " edge (" : " line (") +
                               detail + "), " + shortestNumber(row.keV) + " keV");
    // Nothing has been changed yet at this point, so a row out of reach leaves the curve, the edge
    // and the range alone.
    if (!range) {
        m_status->setText(what + QString::asprintf(" lies outside the window's %g–%g keV",
                                                   kRangeMinKeV, kRangeMaxKeV));
        return;
    }
    // Only an edge can change the current curve, and only if its element is among the curves.
    // Otherwise just the range moves.
    if (row.edge) {
        const auto& curves = m_model.curves();
        for (std::size_t i = 0; i < curves.size(); ++i)
            if (curves[i].element->Element.ElZ == row.z) {
                // Before chooseEdge, since the panel's edges are those of the current curve.
                setCurrent(static_cast<int>(i));
                m_planning->chooseEdge(row.name);
                break;
            }
    }
    setRange(*range);
    // Written last, because setCurrent can put the readout of the last hovered energy into the
    // status line.
    m_status->setText(what);
}

// setBandwidth gives back a message when it refuses the text and nothing when it accepts it.
void CurvesWindow::applyBandwidth() {
    if (const auto msg = m_measured.setBandwidth(m_bandwidth->text().toStdString())) {
        m_status->setText(QString::fromStdString(*msg));
        QApplication::beep();
        // The refused text is replaced by the last accepted one, so the field agrees with the
        // value in use.
        m_bandwidth->setText(m_bandwidthText);
        return;
    }
    // Leaving the field without a change ends here and costs no new plan or redraw.
    if (m_bandwidth->text() == m_bandwidthText) return;
    m_bandwidthText = m_bandwidth->text();
    measuredChanged();
}

// For changes in the values themselves: a scan opened or closed, broadening, bandwidth. The plan
// depends on them, and so does the readout, which is written again for the last hovered energy.
void CurvesWindow::measuredChanged() {
    m_planning->replan();  // redraws
    if (std::isfinite(m_hoverKeV))
        m_status->setText(QString::fromStdString(readoutText(m_measured.readout(m_hoverKeV))));
}

bool CurvesWindow::openScan(const QString& path) {
    try {
        m_measured.openScan(path.toStdString());
    } catch (const ScanError& e) {
        messageBox(this, "Could not open the scan:\n" + QString::fromStdString(e.what()),
                   QStringLiteral("Zarvel – Curves"));
        // The curve, edge, range and drawing stay as they are when reading fails.
        return false;
    }
    followScan();
    measuredChanged();
    // followScan set the range on the model alone; this brings it to the fields and the charts.
    rangeChanged();
    return true;
}

void CurvesWindow::openScanAs() {
    // Static, so the folder is shared by all windows of this class and lasts until the program
    // ends.
    static QString folder = QDir::homePath();
    QFileDialog dialog(this, QStringLiteral("Open scan"), folder,
                       QStringLiteral("Scans (*.xdi *.dat *.txt *.raw *.csv *.mu *.xmu);;"
                                      "All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().first();
    // The next time where a scan was read, never on a pseudo file system (/proc blocks a
    // file dialog).
    if (openScan(path) && isRememberableFolder(QFileInfo(path).absolutePath()))
        folder = QFileInfo(path).absolutePath();
}

// The range stays where the scan put it; only the plan, the drawing and the readout are renewed.
void CurvesWindow::closeScan() {
    m_measured.closeScan();
    measuredChanged();
}

void CurvesWindow::setCurrent(int index) {
    // Choosing the same curve again must not rebuild the presets and the panel.
    if (index == m_model.current()) return;
    m_model.setCurrent(index);
    curvesChanged();
}

// The range is held in keV, so a new axis changes how the limits are shown and not what they are.
void CurvesWindow::setAxis(Axis axis) {
    m_model.setAxis(axis);
    const int i = axis == Axis::Wavelength ? 1 : 0;
    // A call from code changes the drop-down, whose signal comes back here once; the index then
    // agrees and the round ends.
    if (m_axis->currentIndex() != i) m_axis->setCurrentIndex(i);
    rangeChanged();
}

void CurvesWindow::setRange(const EnergyRange& range) {
    // rangeChanged reads the limits back from the model, so the fields show what the model holds
    // rather than what was asked for.
    m_model.setRange(range);
    rangeChanged();
}

void CurvesWindow::setMarkedWavelength(double wavelength) {
    m_charts->setMarkedWavelength(wavelength);
    // The line's legend entry may have appeared, gone or changed its wavelength, though the curves
    // were not redrawn.
    m_fpLegend->refresh();
}

void CurvesWindow::setMuShown(bool shown) {
    m_muView->setVisible(shown);
    m_muLegend->setVisible(shown);
    // Keeps the box right when called from code; the signal comes back once with the box already
    // set.
    if (m_mu->isChecked() != shown) m_mu->setChecked(shown);
}

// For a change in the set of curves or in the current one. The list built here has a fixed order
// that choosePreset relies on: the title, two fixed ranges, then one entry for each edge from
// index 3.
void CurvesWindow::curvesChanged() {
    m_presets->clear();
    m_presets->addItem("Presets…");
    m_presets->addItem(QString::asprintf("Main window: %g–%.1f Å", kGridLMin, kGridLMax));
    m_presets->addItem(QString::asprintf("All: %g–%g keV", kRangeMinKeV, kRangeMaxKeV));
    // The index is negative without a current curve, and the list then ends after the two fixed
    // ranges.
    if (m_model.current() >= 0) {
        const std::string& sym = m_model.curves()[m_model.current()].symbol;
        for (const Edge& e : m_model.plannableEdges())
            m_presets->addItem(QString::fromStdString("Around " + sym + " " + e.label) +
                                   QString::asprintf(" (%.3f keV)", e.keV),
                               e.keV);
    }
    m_planning->curvesChanged();  // replans, which redraws
    // The readout names the curves there are now.
    if (std::isfinite(m_hoverKeV))
        m_status->setText(QString::fromStdString(readoutText(m_measured.readout(m_hoverKeV))));
}

// Index 0 is the list's title and does nothing. From 3 on, the energy comes from the entry's data,
// not from its text, which is rounded to three decimals.
void CurvesWindow::choosePreset(int index) {
    if (index == 1) setRange(mainWindowRange());
    if (index == 2) setRange({kRangeMinKeV, kRangeMaxKeV});
    if (index >= 3) setRange(rangeAroundEdge(m_presets->itemData(index).toDouble()));
    // Back to the title, so that the same preset can be chosen again after zooming or panning.
    m_presets->setCurrentIndex(0);
}

// Every redraw ends here: it writes the model's range into the fields and hands the model, the
// plans and the scan to the charts.
void CurvesWindow::rangeChanged() {
    const Axis axis = m_model.axis();
    const double a = axisValue(axis, m_model.range().fromKeV);
    const double b = axisValue(axis, m_model.range().toKeV);
    // On the wavelength axis the limits come in falling order: 5 to 15 keV is shown as 0.826561 to
    // 2.47968 Å.
    m_from->setText(number(std::min(a, b)));
    m_to->setText(number(std::max(a, b)));
    m_unit->setText(axis == Axis::Energy ? "keV" : "Å");
    m_charts->update(m_model, m_planning->plan(), &m_measured.scan(), m_planning->scanPlan());
    // The update has replaced all series, so the legends have to be read again after it.
    m_fpLegend->refresh();
    m_muLegend->refresh();
}

void CurvesWindow::applyTypedRange() {
    const auto r =
        parseRange(m_model.axis(), m_from->text().toStdString(), m_to->text().toStdString());
    // parseRange gives either a range or a message. With a message the model is left alone.
    if (const auto* msg = std::get_if<std::string>(&r)) {
        m_status->setText(QString::fromStdString(*msg));
        QApplication::beep();
        rangeChanged();  // the fields show the range again
        return;
    }
    setRange(std::get<EnergyRange>(r));
    // Removes the message of an earlier refused entry once a range has been accepted.
    m_status->clear();
}

void CurvesWindow::hover(double v) {
    // A position without a value leaves the last readout standing.
    if (!std::isfinite(v)) return;
    // Kept in keV, so it stays valid when the axis is switched; curvesChanged and measuredChanged
    // use it to write the readout again.
    m_hoverKeV = keVOfAxisValue(m_model.axis(), v);
    m_status->setText(QString::fromStdString(readoutText(m_measured.readout(m_hoverKeV))));
}

void CurvesWindow::click(double v) {
    const double keV = keVOfAxisValue(m_model.axis(), v);
    // The handler is optional; without one a click does nothing. It gets the same point as energy
    // and as wavelength.
    if (m_onClick) m_onClick(keV, wavelengthOfKeV(keV));
}

bool CurvesWindow::savePlot(const QString& path, QString& error) {
    return savePicture(*m_plots, path, error);
}

void CurvesWindow::savePlotAs() {
    // The platform's chooser: the suffix of the chosen type, then the overwrite question.
    SaveFileRequest ask;
    ask.owner = this;
    ask.caption = QStringLiteral("Save plot");
    // Named after what it shows: "Fe-Se-curves-5-15keV.png".
    QString name;
    // Each symbol brings its own dash, so without curves the name starts at "curves-".
    for (const auto& c : m_model.curves()) name += QString::fromStdString(c.symbol) + '-';
    // The arguments fill the literal alone, before it is joined to the symbols. Five significant
    // digits: 12.657812 becomes 12.658.
    ask.suggestedName = name + QStringLiteral("curves-%1-%2keV.png")
                                   .arg(m_model.range().fromKeV, 0, 'g', 5)
                                   .arg(m_model.range().toKeV, 0, 'g', 5);
    ask.filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")};
    const std::optional<QString> path = chooseSaveFile(ask);
    // No path means that the user cancelled, which needs no message.
    if (!path) return;
    QString error;
    if (!savePlot(*path, error)) {
        messageBox(this, "Could not save " + *path + ":\n" + error,
                   QStringLiteral("Zarvel – Curves"));
        return;
    }
    // Reached only after the file has been written, so a failed save is not remembered.
    rememberSavedFile(*path);
}

void CurvesWindow::copyData() {
    QApplication::clipboard()->setText(QString::fromStdString(m_model.tsv()));
    // %zu matches the size_t of both counts.
    m_status->setText(QString::asprintf("Copied %zu energies of %zu curves as TSV",
                                        m_model.energies().size(), m_model.curves().size()));
}

// The whole text, even where the label is cut at the window's edge.
QString CurvesWindow::statusText() const {
    return m_status->text();
}

}  // namespace zarvel
