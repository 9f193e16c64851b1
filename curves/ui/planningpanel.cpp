// Edge planning and anomalous-signal estimates for the current element.
#include "curves/ui/planningpanel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "curves/signal.h"

namespace zarvel {

namespace {

QString percent(const std::optional<double>& r) {
    return r ? QString::asprintf("%.2f %%", 100 * *r) : QString("—");
}

}  // namespace

PlanningPanel::PlanningPanel(CurvesModel& model, QWidget* parent)
    : QWidget(parent),
      m_model(model),
      m_element(new QComboBox),
      m_edge(new QComboBox),
      m_offset(new QDoubleSpinBox),
      m_table(new QLabel),
      m_sites(new QDoubleSpinBox),
      m_protein(new QDoubleSpinBox),
      m_unit(new QComboBox),
      m_atoms(new QLabel),
      m_signal(new QLabel) {
    auto* form = new QFormLayout;
    form->addRow("Element:", m_element);
    form->addRow("Edge:", m_edge);
    m_offset->setRange(kRemoteOffsetMinKeV * 1000, kRemoteOffsetMaxKeV * 1000);
    m_offset->setDecimals(0);
    m_offset->setSingleStep(10);
    m_offset->setSuffix(" eV");
    m_offset->setValue(kRemoteOffsetKeV * 1000);
    form->addRow("Remote above edge:", m_offset);

    auto* show = new QPushButton("Show the edge");
    m_table->setTextFormat(Qt::RichText);
    m_table->setWordWrap(true);
    auto* note = new QLabel(QString::fromUtf8(
        kFluorescenceScanNote.data(), static_cast<qsizetype>(kFluorescenceScanNote.size())));
    note->setWordWrap(true);
    note->setStyleSheet("color: #444;");

    auto* sig = new QFormLayout;
    m_sites->setRange(1, kMaxAnomalousSites);
    m_sites->setDecimals(0);
    m_sites->setValue(1);
    sig->addRow("Anomalous sites N_A:", m_sites);
    m_protein->setRange(1, kMaxProteinCount);
    m_protein->setDecimals(0);
    m_protein->setValue(100);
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
    v->addWidget(show);
    v->addWidget(m_table);
    v->addWidget(note);
    auto* sigTitle = new QLabel("<b>Expected anomalous signal</b>");
    v->addWidget(sigTitle);
    v->addLayout(sig);
    v->addWidget(m_signal);
    v->addStretch(1);

    connect(m_element, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_filling && i >= 0) emit currentChosen(i);
    });
    connect(m_edge, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) replan();
    });
    connect(m_offset, &QDoubleSpinBox::valueChanged, this, [this] { replan(); });
    connect(show, &QPushButton::clicked, this, [this] {
        if (m_plan) emit showEdgeRequested(m_plan->edge.keV, m_plan->remote.keV);
    });
    for (QDoubleSpinBox* b : {m_sites, m_protein})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { updateSignal(); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { updateSignal(); });
    curvesChanged();
}

void PlanningPanel::curvesChanged() {
    m_filling = true;
    const QString oldEdge = m_edge->currentText();
    m_element->clear();
    for (const auto& c : m_model.curves()) m_element->addItem(QString::fromStdString(c.symbol));
    m_element->setCurrentIndex(m_model.current());
    m_edges = m_model.plannableEdges();
    m_edge->clear();
    for (const Edge& e : m_edges)
        m_edge->addItem(QString::fromStdString(e.label) + QString::asprintf("  %.3f keV", e.keV));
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
            if (!(e.keV > r.fromKeV && e.keV < r.toKeV) || e.label.empty()) continue;
            const std::pair<char, double> rank{e.label[0], e.keV};  // K before L before M
            if (!best || rank < *best) best = rank, keep = static_cast<int>(k);
        }
    }
    m_edge->setCurrentIndex(m_edges.empty() ? -1 : keep);
    m_filling = false;
    replan();
}

void PlanningPanel::replan() {
    const int i = m_edge->currentIndex();
    m_plan.reset();
    if (i >= 0 && i < static_cast<int>(m_edges.size()))
        m_plan = m_model.plan(m_edges[i], m_offset->value() / 1000);
    if (!m_plan) {
        m_table->setText(m_model.curves().empty()
                             ? "No curve yet: add an element with New in the main window."
                             : "No edge of the current element lies within 1–200 keV.");
    } else {
        QString t =
            "<table cellspacing='4'><tr><th></th><th align='right'>keV</th>"
            "<th align='right'>Å</th><th align='right'>f′</th><th align='right'>f″</th></tr>";
        auto row = [&](const char* name, const CurvePoint& p) {
            t += QString::asprintf(
                "<tr><td>%s</td><td align='right'>%.5f</td><td align='right'>%.5f</td>"
                "<td align='right'>%.2f</td><td align='right'>%.2f</td></tr>",
                name, p.keV, wavelengthOfKeV(p.keV), p.fp, p.fpp);
        };
        row("Peak", m_plan->peak);
        row("Inflection", m_plan->inflection);
        row("Remote", m_plan->remote);
        t += "</table>";
        if (m_plan->peakAtSearchEnd)
            t += QString::asprintf(
                "f″ is still rising %.0f eV above the edge: the free atom has no "
                "peak here.",
                kPlanHalfWidthKeV * 1000);
        m_table->setText(t);
    }
    updateSignal();
    emit planChanged();
}

void PlanningPanel::updateSignal() {
    const bool residues = m_unit->currentIndex() == 0;
    const double np = residues ? atomsOfResidues(m_protein->value()) : m_protein->value();
    m_atoms->setText(residues ? QString::asprintf("= %.0f atoms at %.1f non-H atoms per residue",
                                                  np, kAtomsPerResidue)
                              : QString());
    if (!m_plan) {
        m_signal->setText(QString());
        return;
    }
    const double na = m_sites->value();
    const EdgePlan& p = *m_plan;
    m_signal->setText(
        "Bijvoet ratio √(N_A/2N_P)·2f″/6.7:<br>"
        "&nbsp;peak " +
        percent(bijvoetRatio(na, np, p.peak.fpp)) + ", inflection " +
        percent(bijvoetRatio(na, np, p.inflection.fpp)) + ", remote " +
        percent(bijvoetRatio(na, np, p.remote.fpp)) +
        "<br>Dispersive ratio √(N_A/2N_P)·|Δf′|/6.7:<br>"
        "&nbsp;inflection–remote " +
        percent(dispersiveRatio(na, np, p.inflection.fp, p.remote.fp)) + ", peak–remote " +
        percent(dispersiveRatio(na, np, p.peak.fp, p.remote.fp)));
}

QString PlanningPanel::planText() const {
    return m_table->text();
}

QString PlanningPanel::signalText() const {
    return m_signal->text();
}

}  // namespace zarvel
