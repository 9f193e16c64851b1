// Edge planning, the scan's values and choices, and anomalous-signal estimates for the current
// element.
#include "curves/ui/planningpanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "curves/curvedata.h"
#include "curves/measured/measuredtext.h"
#include "curves/planfluorescence.h"
#include "curves/signal.h"
#include "element/atomdata.h"
#include "element/symbols.h"
#include "lines/edgenames.h"

namespace zarvel {

namespace {

// Plans peak, inflection and remote energies at a chosen edge and shows them with the expected
// signal and the crystal's fluorescence. curvesChanged refills the element and edge boxes and ends
// in replan, which sets m_plan from the curve and m_scanPlan from the open scan. The scan, signal
// and fluorescence texts are then rebuilt from these two, and planChanged is emitted last. A new
// edge, offset, region or scan signal leads back to replan, while site, protein and formula inputs
// refresh just their own texts. Choosing an element is only announced to the owner.
QString percent(const std::optional<double>& r) {
    return r ? QString::asprintf("%.2f %%", 100 * *r) : QString("—");
}

// A string_view need not end in a null character, so its length is passed along.
QString fromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Peak, inflection and remote as an HTML table: keV, Å, f′, f″.
QString planTable(const EdgePlan& p) {
    QString t =
        "<table cellspacing='4'><tr><th></th><th align='right'>keV</th>"
        "<th align='right'>Å</th><th align='right'>f′</th><th align='right'>f″</th></tr>";
    auto row = [&](const char* name, const CurvePoint& q) {
        t += QString::asprintf(
            "<tr><td>%s</td><td align='right'>%.5f</td><td align='right'>%.5f</td>"
            "<td align='right'>%.2f</td><td align='right'>%.2f</td></tr>",
            name, q.keV, wavelengthOfKeV(q.keV), q.fp, q.fpp);
    };
    row("Peak", p.peak);
    row("Inflection", p.inflection);
    row("Remote", p.remote);
    return t + "</table>";
}

// The ratios of one plan, as the panel gives them.
QString ratios(const EdgePlan& p, double na, double np) {
    // planSignal gives fractions and percent turns them into per cent, or a dash where a ratio is
    // absent. By the formula in the label, N_A = 4, N_P = 800 and f″ = 5 give √(4/1600) = 0.05
    // times 10/6.7 ≈ 1.49, or about 7.46 %.
    const PlanSignal s = planSignal(p, na, np);
    return "Bijvoet ratio √(N_A/2N_P)·2f″/6.7:<br>&nbsp;peak " + percent(s.peak) + ", inflection " +
           percent(s.inflection) + ", remote " + percent(s.remote) +
           "<br>Dispersive ratio √(N_A/2N_P)·|Δf′|/6.7:<br>&nbsp;inflection–remote " +
           percent(s.inflectionRemote) + ", peak–remote " + percent(s.peakRemote);
}

// For text put into rich-text labels, where a bare < or & would be taken as markup.
QString escaped(const std::string& s) {
    return QString::fromStdString(s).toHtmlEscaped();
}

// `text` with every word wider than `width` pixels elided in its middle, so that a label can
// wrap it; `cut` is set when one was.
QString fitWords(const QString& text, const QFontMetrics& fm, int width, bool& cut) {
    QStringList words = text.split(' ');
    for (QString& w : words)
        if (fm.horizontalAdvance(w) > width) {
            w = fm.elidedText(w, Qt::ElideMiddle, width);
            // Set but never cleared here, so a caller can pass the same flag through several calls
            // and learn whether a word was shortened in one of them.
            cut = true;
        }
    return words.join(' ');
}

}  // namespace

// The handlers that recompute are connected after the starting values are set, so construction
// plans once, through the closing curvesChanged.
PlanningPanel::PlanningPanel(CurvesModel& model, MeasuredEdges& measured, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_measured(measured),
      m_element(new QComboBox),
      m_edge(new QComboBox),
      m_offset(new QDoubleSpinBox),
      m_widths(new QLabel),
      m_table(new QLabel),
      m_scanPart(new QWidget),
      m_scanTable(new QLabel),
      m_scanSignal(new QComboBox),
      m_applyRegions(new QPushButton("Apply")),
      m_defaultRegions(new QPushButton("Defaults")),
      m_scanMessage(new QLabel),
      m_sites(new QDoubleSpinBox),
      m_protein(new QDoubleSpinBox),
      m_unit(new QComboBox),
      m_atoms(new QLabel),
      m_signal(new QLabel),
      m_formula(new QLineEdit),
      m_fluorescence(new QLabel) {
    auto* form = new QFormLayout;
    form->addRow("Element:", m_element);
    form->addRow("Edge:", m_edge);
    // The limits are in keV and the box works in eV, hence the factor 1000; replan divides by it
    // again, so 100 in the box becomes 0.1 keV.
    m_offset->setRange(kRemoteOffsetMinKeV * 1000, kRemoteOffsetMaxKeV * 1000);
    m_offset->setDecimals(0);
    m_offset->setSingleStep(10);
    m_offset->setSuffix(" eV");
    m_offset->setValue(kRemoteOffsetKeV * 1000);
    form->addRow("Remote above edge:", m_offset);

    auto* show = new QPushButton("Show the edge");
    m_widths->setWordWrap(true);
    m_widths->setStyleSheet("color: #444;");
    m_table->setTextFormat(Qt::RichText);
    m_table->setWordWrap(true);
    auto* note = new QLabel(fromUtf8(kFluorescenceScanNote) +
                            " File > Open scan… overlays one and gives its values below.");
    note->setWordWrap(true);
    note->setStyleSheet("color: #444;");

    // The scan's part, shown while a scan is open.
    m_scanTable->setTextFormat(Qt::RichText);
    m_scanTable->setWordWrap(true);
    // The order of these items matters: the handler below uses the index to pick from its prefer
    // array, and updateScan sets the index from the enum's value.
    m_scanSignal->addItem("as the file says");
    m_scanSignal->addItem("fluorescence");
    m_scanSignal->addItem("transmission");
    auto* scanForm = new QFormLayout;
    scanForm->addRow("Signal:", m_scanSignal);
    // The five fields run pre-edge from, pre-edge to, post-edge from, post-edge to, smoothing.
    // applyRegions and updateScan list their texts in this same order, so a change must be made in
    // all three places.
    const char* tips[5] = {"Pre-edge region: from (eV)", "Pre-edge region: to (eV)",
                           "Post-edge region: from (eV)", "Post-edge region: to (eV)",
                           "Savitzky–Golay smoothing width of f″ (eV); empty: none"};
    for (int i = 0; i < 5; ++i) {
        m_regions[i] = new QLineEdit;
        m_regions[i]->setToolTip(tips[i]);
        connect(m_regions[i], &QLineEdit::returnPressed, this, &PlanningPanel::applyRegions);
    }
    for (int r = 0; r < 2; ++r) {
        auto* row = new QHBoxLayout;
        // Pass 0 takes fields 0 and 1, pass 1 takes fields 2 and 3; field 4 gets a row of its own
        // after the loop.
        row->addWidget(m_regions[2 * r], 1);
        row->addWidget(new QLabel("to"));
        row->addWidget(m_regions[2 * r + 1], 1);
        scanForm->addRow(r == 0 ? "Pre-edge (eV):" : "Post-edge (eV):", row);
    }
    scanForm->addRow("Smoothing (eV):", m_regions[4]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_applyRegions);
    buttons->addWidget(m_defaultRegions);
    m_defaultRegions->setToolTip("The regions the edge suggests, no smoothing");
    m_scanMessage->setWordWrap(true);
    m_scanMessage->setStyleSheet("color: #a00000;");
    auto* scanV = new QVBoxLayout(m_scanPart);
    scanV->setContentsMargins(0, 0, 0, 0);
    scanV->addWidget(new QLabel("<b>Scan</b>"));
    scanV->addWidget(m_scanTable);
    scanV->addLayout(scanForm);
    scanV->addLayout(buttons);
    scanV->addWidget(m_scanMessage);
    m_scanPart->hide();

    auto* sig = new QFormLayout;
    m_sites->setRange(1, kMaxAnomalousSites);
    m_sites->setDecimals(0);
    m_sites->setValue(1);
    sig->addRow("Anomalous sites N_A:", m_sites);
    // The count enters the ratios as a divisor, so the minimum of 1 keeps zero out.
    m_protein->setRange(1, kMaxProteinCount);
    m_protein->setDecimals(0);
    m_protein->setValue(100);
    // updateSignal treats index 0 as residues and the other as atoms, so the order must stay.
    m_unit->addItem("residues");
    m_unit->addItem("atoms");
    auto* protRow = new QHBoxLayout;
    protRow->addWidget(m_protein, 1);
    protRow->addWidget(m_unit);
    sig->addRow("Protein:", protRow);
    sig->addRow("", m_atoms);
    m_atoms->setWordWrap(true);
    m_signal->setTextFormat(Qt::RichText);
    m_signal->setWordWrap(true);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel("<b>Edge planning</b>");
    v->addWidget(title);
    v->addLayout(form);
    v->addWidget(m_widths);
    v->addWidget(show);
    v->addWidget(m_table);
    v->addWidget(note);
    v->addWidget(m_scanPart);
    auto* sigTitle = new QLabel("<b>Expected anomalous signal</b>");
    v->addWidget(sigTitle);
    v->addLayout(sig);
    v->addWidget(m_signal);
    v->addWidget(new QLabel("<b>Fluorescence of the crystal</b>"));
    auto* fl = new QFormLayout;
    m_formula->setPlaceholderText("C1500H2400N400O450S12Se8FeZn2");
    m_formula->setToolTip(
        "The crystal's formula: which of its elements fluoresce at the peak, inflection and "
        "remote, and their strong lines (Enter to apply)");
    fl->addRow("Crystal formula:", m_formula);
    v->addLayout(fl);
    m_fluorescence->setWordWrap(true);
    m_fluorescence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    v->addWidget(m_fluorescence);
    v->addStretch(1);

    connect(m_element, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing the box signals index −1, and refilling it signals choices the user did not
        // make; neither may reach the owner as a chosen element.
        if (!m_filling && i >= 0) emit currentChosen(i);
    });
    connect(m_edge, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) replan();
    });
    connect(m_offset, &QDoubleSpinBox::valueChanged, this, [this] { replan(); });
    connect(show, &QPushButton::clicked, this, [this] {
        // The button does nothing while no edge is planned. Otherwise it passes on the edge's and
        // the remote's energies in keV.
        if (m_plan) emit showEdgeRequested(m_plan->edge.keV, m_plan->remote.keV);
    });
    connect(m_applyRegions, &QPushButton::clicked, this, &PlanningPanel::applyRegions);
    connect(m_defaultRegions, &QPushButton::clicked, this, [this] {
        m_measured.resetRegions();
        m_scanMessage->clear();
        // Replanning also writes the reset regions into the fields, through updateScan.
        replan();
    });
    // activated comes only from the user, unlike currentIndexChanged, so updateScan can set this
    // box without having the scan's signal set again.
    connect(m_scanSignal, &QComboBox::activated, this, [this](int i) {
        const ScanReadOptions::Prefer prefer[] = {ScanReadOptions::Prefer::automatic,
                                                  ScanReadOptions::Prefer::fluorescence,
                                                  ScanReadOptions::Prefer::transmission};
        try {
            m_measured.setSignal(prefer[i]);
            m_scanMessage->clear();
        } catch (const ScanError& e) {
            showScanMessage(e.what());
        }
        // Runs after a failure too: updateScan then puts the box back to the signal option the
        // scan holds, while the message stays.
        replan();
    });
    for (QDoubleSpinBox* b : {m_sites, m_protein})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { updateSignal(); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { updateSignal(); });
    connect(m_formula, &QLineEdit::editingFinished, this, &PlanningPanel::updateFluorescence);
    curvesChanged();
}

void PlanningPanel::curvesChanged() {
    m_filling = true;
    // Taken before the box is cleared. The text holds label and energy to three decimals, so the K
    // edge of another element at a different energy does not count as the same edge.
    const QString oldEdge = m_edge->currentText();
    m_element->clear();
    for (const auto& c : m_model.curves()) m_element->addItem(QString::fromStdString(c.symbol));
    m_element->setCurrentIndex(m_model.current());
    // The edge box gets one item per element of m_edges in the same order, so its index can be
    // used directly in replan.
    m_edges = m_model.plannableEdges();
    m_edge->clear();
    for (const Edge& e : m_edges) {
        m_edge->addItem(QString::fromStdString(e.label) + QString::asprintf("  %.3f keV", e.keV));
        // An edge whose label names no known shell is listed without a tooltip.
        if (const auto shell = shellOfEdge(e.label))
            m_edge->setItemData(
                m_edge->count() - 1,
                QString::fromStdString(e.label + " edge (" + orbitalName(*shell) + " orbital)"),
                Qt::ToolTipRole);
    }
    // The edge chosen before, if this element has it; else, among the edges in the range on
    // show, the innermost shell's lowest (U in the main window's range: L3, not K at
    // 115.6 keV outside it, nor M3); else the first.
    int keep = m_edge->findText(oldEdge);
    if (keep < 0 && !m_edges.empty()) {
        keep = 0;
        const EnergyRange r = m_model.range();
        std::optional<std::pair<char, double>> best;
        for (std::size_t k = 0; k < m_edges.size(); ++k) {
            const Edge& e = m_edges[k];
            // The ends of the range are excluded. An empty label is passed over because its first
            // letter is read next.
            if (!(e.keV > r.fromKeV && e.keV < r.toKeV) || e.label.empty()) continue;
            // Pairs compare by letter first, then by energy: for uranium, {'L', 17.17} comes
            // before {'L', 20.95} and also before {'M', 5.18}, although that energy is lower.
            const std::pair<char, double> rank{e.label[0], e.keV};  // K before L before M
            if (!best || rank < *best) best = rank, keep = static_cast<int>(k);
        }
    }
    m_edge->setCurrentIndex(m_edges.empty() ? -1 : keep);
    // Lowered only now, so the selections made above did not replan with half-filled boxes; the
    // one call below covers them.
    m_filling = false;
    replan();
}

// A label the current element does not have leaves the choice as it is. Qt signals only a change
// of index, so choosing the edge already selected starts no new plan.
void PlanningPanel::chooseEdge(const std::string& label) {
    for (std::size_t k = 0; k < m_edges.size(); ++k)
        if (m_edges[k].label == label) {
            m_edge->setCurrentIndex(static_cast<int>(k));  // replans
            return;
        }
}

void PlanningPanel::replan() {
    const int i = m_edge->currentIndex();
    // Both plans are dropped first, so without a valid edge the texts below cannot use those of an
    // earlier one.
    m_plan.reset();
    m_scanPlan.reset();
    const bool hasEdge = i >= 0 && i < static_cast<int>(m_edges.size());
    if (hasEdge) {
        m_plan = m_model.plan(m_edges[i], m_offset->value() / 1000);
        // The scan gets the same offset as the curve's plan, and gets it before its own plan is
        // asked for, so the two remotes can be compared.
        m_measured.setRemoteOffset(m_offset->value() / 1000);
        m_scanPlan = m_measured.scanPlan(m_edges[i]);
    }
    if (!m_plan) {
        m_widths->clear();
        m_table->setText(m_model.curves().empty()
                             ? "No curve yet: add an element with New in the main window."
                             : "No edge of the current element lies within 1–200 keV.");
    } else {
        const std::string d = m_model.description(m_plan->edge);
        m_widths->setText(QString::fromStdString(planWidthsText(d)));
        // Broadening must be switched on and also be mentioned in this edge's description before
        // the note is told that the curve is broadened.
        const bool broadened = m_measured.broadened() && describesBroadened(d);
        QString t = planTable(*m_plan);
        const QString note = escaped(planNote(*m_plan, broadened));
        // A peak at the end of the search keeps the note in the normal text colour, so that it
        // stands out; other notes are grey.
        if (m_plan->peakAtSearchEnd)
            t += note;
        else if (!note.isEmpty())
            t += "<span style='color:#444'>" + note + "</span>";
        m_table->setText(t);
    }
    // These three read the plans set above, so they follow them. The signal comes last, when the
    // panel's texts already match the new plan.
    updateScan();
    updateSignal();
    updateFluorescence();
    emit planChanged();
}

void PlanningPanel::updateScan() {
    const ScanOverlay& scan = m_measured.scan();
    m_scanPart->setVisible(scan.isOpen());
    // The texts of a closed scan stay in the hidden widgets; they are written anew when a scan is
    // open at a later replan.
    if (!scan.isOpen()) return;
    // The file's own names (its file name, its column labels) can be one long word: each
    // word wider than the panel is elided, and the tooltip gives the texts whole.
    const QFontMetrics fm(m_scanTable->font());
    const int room = kWidth - 24;
    bool cut = false;
    QStringList whole;
    auto fit = [&](const std::string& s) {
        // Collects the unshortened texts in the order shown; they become the tooltip if at least
        // one word was cut. Escaping follows the shortening, so an entity such as &amp; is not
        // split or measured as text.
        whole << QString::fromStdString(s);
        return fitWords(QString::fromStdString(s), fm, room, cut).toHtmlEscaped();
    };
    QString t = "<i>" + fit(scan.fileName()) + "</i>: " + fit(scanDescription(scan));
    if (const auto& r = scan.result()) {
        if (m_scanPlan) {
            // A scan can be read and still have no plan for the chosen edge; the text then says so
            // in place of the table. The current index may be −1, and an empty symbol is passed
            // instead of reading the curves with it.
            t += planTable(*m_scanPlan);
        } else {
            const int current = m_model.current();
            t += "<br>" +
                 fit(scanElsewhereText(
                     *r, current < 0 ? std::string() : m_model.curves()[current].symbol)) +
                 "<br>";
        }
        t += escaped(scanFitText(*r));
        for (const std::string& w : r->warnings)
            t += "<br><span style='color:#a05000'>Warning: " + fit(w) + "</span>";
    } else {
        t += "<br><span style='color:#a00000'>" + fit(scan.error()) + "</span>";
    }
    m_scanTable->setText(t);
    m_scanTable->setToolTip(cut ? whole.join('\n') : QString());
    const ScanRegionTexts shown = m_measured.regionTexts();
    const std::string* texts[5] = {&shown.preFrom, &shown.preTo, &shown.postFrom, &shown.postTo,
                                   &shown.smoothing};
    // The fields are rewritten from the values m_measured holds, so text typed but not applied is
    // lost at the next replan.
    for (int i = 0; i < 5; ++i) m_regions[i]->setText(QString::fromStdString(*texts[i]));
    const int signal = static_cast<int>(scan.readOptions().prefer);
    if (m_scanSignal->currentIndex() != signal) m_scanSignal->setCurrentIndex(signal);
}

void PlanningPanel::applyRegions() {
    ScanRegionTexts t;
    std::string* texts[5] = {&t.preFrom, &t.preTo, &t.postFrom, &t.postTo, &t.smoothing};
    for (int i = 0; i < 5; ++i) *texts[i] = m_regions[i]->text().toStdString();
    // A refusal must return before replan, which would overwrite the typed texts through
    // updateScan.
    if (const auto msg = m_measured.setRegions(t)) {
        showScanMessage(*msg);
        return;  // the fields keep what was typed, to be mended
    }
    m_scanMessage->clear();
    replan();
}

void PlanningPanel::showScanMessage(const std::string& text) {
    bool cut = false;
    const QString whole = QString::fromStdString(text);
    m_scanMessage->setText(fitWords(whole, QFontMetrics(m_scanMessage->font()), kWidth - 24, cut));
    m_scanMessage->setToolTip(cut ? whole : QString());
}

void PlanningPanel::updateSignal() {
    const bool residues = m_unit->currentIndex() == 0;
    // The ratios need a number of atoms, so a count of residues is converted first, while a count
    // of atoms is used as typed.
    const double np = residues ? atomsOfResidues(m_protein->value()) : m_protein->value();
    m_atoms->setText(residues ? QString::asprintf("= %.0f atoms at %.1f non-H atoms per residue",
                                                  np, kAtomsPerResidue)
                              : QString());
    // The atom count above is already updated, so it is right even when there is no plan to give
    // ratios for.
    if (!m_plan) {
        m_signal->setText(QString());
        return;
    }
    const double na = m_sites->value();
    if (!m_scanPlan) {
        m_signal->setText(ratios(*m_plan, na, np));
        return;
    }
    // Both sets use the same N_A and N_P, so a difference between them comes from the scan's and
    // the curve's f′ and f″ values.
    m_signal->setText("<i>From the scan:</i><br>" + ratios(*m_scanPlan, na, np) +
                      "<br><i>From the curve:</i><br>" + ratios(*m_plan, na, np));
}

// Returns the label's text as set, which for a planned edge is the HTML table with its tags.
QString PlanningPanel::planText() const {
    return m_table->text();
}

QString PlanningPanel::signalText() const {
    return m_signal->text();
}

QString PlanningPanel::widthsText() const {
    return m_widths->text();
}

QString PlanningPanel::scanText() const {
    return m_scanTable->text();
}

QString PlanningPanel::scanMessage() const {
    return m_scanMessage->text();
}

void PlanningPanel::setDataFiles(const DataFiles& files) {
    m_files = files;
    // Elements without a shown curve are loaded from these files, so the present text may depend
    // on the old ones.
    updateFluorescence();
}

void PlanningPanel::offerFormula(const QString& formula) {
    // An offer replaces a blank field or the last offer left untouched, but not a formula the user
    // typed. After an offer of FeS2 edited to FeS, a later offer of ZnS leaves FeS standing; once
    // the field is emptied, the next offer fills it.
    const bool follows = m_formula->text().trimmed().isEmpty() || m_formula->text() == m_offered;
    m_offered = formula;
    if (!follows || m_formula->text() == formula) return;
    m_formula->setText(formula);
    // setText does not emit editingFinished, so the text has to be refreshed here.
    updateFluorescence();
}

void PlanningPanel::updateFluorescence() {
    const std::string formula = m_formula->text().toStdString();
    // Removes the red of an earlier error before the early returns below, which do not set a
    // style.
    m_fluorescence->setStyleSheet(QString());
    if (formula.find_first_not_of(" \t") == std::string::npos) {
        m_fluorescence->clear();
        return;
    }
    if (!m_plan) {
        m_fluorescence->setText("No edge planned: nothing to note.");
        return;
    }
    // The shown curves' elements as they are; the others from the data files.
    auto load = [this](int z) -> std::unique_ptr<TElement> {
        // Shown elements are handed over as copies, so the calculation works on its own object and
        // leaves the curve's element alone.
        for (const auto& c : m_model.curves())
            if (c.symbol == elementSymbol(z)) return copyForComputation(*c.element);
        return NewElement(z, m_files);
    };
    PlanFluorescence f;
    try {
        f = planFluorescence(formula, *m_plan, load);
    } catch (const std::exception& e) {
        // Reading the formula or loading an element may throw. The reason is put where
        // planFluorescence reports its own errors, so both kinds are shown by the same branch.
        f.error = e.what();
    }
    if (!f.error.empty()) {
        m_fluorescence->setStyleSheet("color: #a00000;");
        m_fluorescence->setText(QString::fromStdString(f.error));
        return;
    }
    QStringList lines;
    for (const std::string& l : f.lines) lines << QString::fromStdString(l);
    m_fluorescence->setText(lines.join('\n'));
}

QString PlanningPanel::fluorescenceText() const {
    return m_fluorescence->text();
}

}  // namespace zarvel
