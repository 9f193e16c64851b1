// The browser page's state over the core's models.
#include "web/model/session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <variant>

#include "cli/commandline.h"
#include "crystal/formats.h"
#include "curves/measured/measuredtext.h"
#include "curves/planning.h"
#include "curves/range.h"
#include "curves/signal.h"
#include "dispersion/constants.h"
#include "dispersion/wavegrid.h"
#include "element/elementlookup.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "export/dispersionrow.h"
#include "export/textformat.h"
#include "lines/edgenames.h"
#include "plot/fpelem.h"
#include "resources/periodiclayout.h"
#include "web/model/fieldtext.h"
#include "window/wavescale.h"

namespace zarvel {

namespace {

// The anodes of the main window's Kα buttons, in the order of its wavelengths (Kas).
constexpr std::array<const char*, Kas.size()> kKaAnodes{"Cr", "Mn", "Fe", "Co", "Ni",
                                                        "Cu", "Zn", "Mo", "Ag"};

// The energy field, and the wavelength field when no typed text is kept, show this form. The
// setters compare incoming text with it to tell an untouched field from an edited one.
std::string g6(double v) {
    return generalNumber(v, 6);
}

// `position` is a colour slot, not an index among the elements. The buffer holds exactly "#", six
// hex digits and the closing null.
std::string hexColour(int position) {
    const RgbColor c = rgbFromRef(curveColor(position));
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// A ratio of 0.0523 reads "5.23 %"; one that could not be computed reads as a dash.
std::string percent(const std::optional<double>& r) {
    return r ? fixedNumber(100 * *r, 2) + " %" : std::string("—");
}

// The planning panel's rows of a plan: name, keV, Å, f′, f″.
std::vector<std::vector<std::string>> planRows(const EdgePlan& p) {
    // The wavelength column is derived from the point's energy, so the two columns cannot
    // disagree.
    auto row = [](const char* name, const CurvePoint& c) {
        return std::vector<std::string>{name, fixedNumber(c.keV, 5),
                                        fixedNumber(wavelengthOfKeV(c.keV), 5),
                                        fixedNumber(c.fp, 2), fixedNumber(c.fpp, 2)};
    };
    return {row("Peak", p.peak), row("Inflection", p.inflection), row("Remote", p.remote)};
}

// The Bijvoet and dispersive ratios of a plan, two lines.
std::string ratios(const EdgePlan& p, double sites, double np) {
    return "Bijvoet ratio √(N_A/2N_P)·2f″/6.7: peak " +
           percent(bijvoetRatio(sites, np, p.peak.fpp)) + ", inflection " +
           percent(bijvoetRatio(sites, np, p.inflection.fpp)) + ", remote " +
           percent(bijvoetRatio(sites, np, p.remote.fpp)) +
           "\nDispersive ratio √(N_A/2N_P)·|Δf′|/6.7: inflection–remote " +
           percent(dispersiveRatio(sites, np, p.inflection.fp, p.remote.fp)) + ", peak–remote " +
           percent(dispersiveRatio(sites, np, p.peak.fp, p.remote.fp));
}

// A planning input as typed, within [lo, hi] (a whole number when `whole`); else the message
// naming what it must be.
std::variant<double, std::string> planInput(const std::string& text, const std::string& what,
                                            double lo, double hi, bool whole,
                                            const std::string& unit) {
    // Both limits are allowed. With `whole`, "2.5" fails the floor test and gets the same message
    // as text that is no number, quoted as typed. The limits are written without decimals, so they
    // should be whole numbers in the unit of the field.
    const auto v = parseNumber(text);
    if (v && std::isfinite(*v) && *v >= lo && *v <= hi && (!whole || *v == std::floor(*v)))
        return *v;
    return what + " must be " + (whole ? "a whole number " : "") + "from " + fixedNumber(lo, 0) +
           " to " + fixedNumber(hi, 0) + unit + ": " + quotedText(text);
}

// The marks of a plan, named as the Curves window labels them, in the axis's unit.
std::vector<PlanMark> planMarks(const EdgePlan& p, Axis axis, const std::string& prefix) {
    // `value` is the height at which the mark sits, chosen by the caller, while the label gives
    // the place on the current axis.
    auto mark = [&](const char* name, const CurvePoint& c, double value) {
        const std::string place = axis == Axis::Energy
                                      ? generalNumber(c.keV, 6) + " keV"
                                      : fixedNumber(wavelengthOfKeV(c.keV), 5) + " Å";
        return PlanMark{prefix + name + " " + place, c.keV, value};
    };
    // Peak and remote sit on the f″ curve. The inflection sits on f′, which is what it is chosen
    // for: f′ has its minimum there.
    return {mark("peak", p.peak, p.peak.fpp), mark("inflection", p.inflection, p.inflection.fp),
            mark("remote", p.remote, p.remote.fpp)};
}

}  // namespace

WebSession::WebSession(const std::filesystem::path& folder)
    : m_wavelength(Kas[5]),  // Cu Kα1, the commonest laboratory line
      m_bandwidthText(shortestNumber(m_measured.bandwidth().value)) {
    // This must come before the next line, since it creates m_crystal. The bandwidth text above
    // reads m_measured, which therefore has to be declared before m_bandwidthText in the class:
    // members are initialised in the order of declaration.
    setDataFolder(folder);
    m_crystal->setText(CrystalModel::Field::Wavelength, g6(m_wavelength));
}

// Rebuilds what depends on the data files and carries the user's state over: the crystal's texts,
// the chosen elements and their colours. The constructor calls it as well, when there is nothing
// yet to carry over.
void WebSession::setDataFolder(const std::filesystem::path& folder) {
    m_folder = folder;
    m_source = readDataSource(folder);
    m_index = std::make_unique<DataIndex>(DataFiles::inFolder(folder));
    // The loader captures `this` and looks m_index up when it is called, so it reads from the
    // index in place at that time. The cache is tied to this session object and must not be used
    // beyond it.
    m_cache = std::make_unique<ElementCache>([this](int z) { return m_index->load(z).element; });
    std::array<std::string, CrystalModel::kFields> texts;
    // On the first call there is no crystal model yet and the texts stay empty.
    if (m_crystal)
        for (int f = 0; f < CrystalModel::kFields; ++f)
            texts[f] = m_crystal->text(CrystalModel::Field(f));
    m_crystal = std::make_unique<CrystalModel>(*m_cache, m_source);
    // Empty texts are not written, which leaves the new model's own defaults in those fields.
    for (int f = 0; f < CrystalModel::kFields; ++f)
        if (!texts[f].empty()) m_crystal->setText(CrystalModel::Field(f), texts[f]);
    // The atomic numbers and slots are taken out before the lists are cleared, because the
    // elements themselves must be loaded again from the new folder.
    std::vector<int> zs = elements();
    std::vector<int> slots = std::move(m_colourSlots);
    m_elements.clear();
    m_colourSlots.clear();
    // An element the new folder lacks is dropped together with its slot, and the others keep their
    // colours: with Fe, Se, Br in slots 0, 1, 2 and no Se in the folder, Fe and Br remain in 0 and
    // 2.
    for (std::size_t i = 0; i < zs.size(); ++i)
        if (auto el = m_index->load(zs[i]).element) {
            m_elements.push_back(std::move(el));
            m_colourSlots.push_back(slots[i]);
        }
    // The curves still hold pointers to the elements let go above, so they have to be set again
    // before anything draws or reads them.
    updateCurves();
}

std::vector<TableCell> WebSession::periodicTable() const {
    std::vector<TableCell> cells;
    for (int z = 1; z <= kTableMaxChoosableZ; ++z) {
        const PeriodicCell p = periodicCell(z);
        TableCell c{z, std::string(elementSymbol(z)), p.period, p.group, p.fBlockIndex, false, ""};
        // H and He are tested first, so they get the note about the calculation whether or not the
        // folder has data for them. A cell has either a note or `choosable`, not both.
        if (!computableZ(z))
            c.note = kNoCalculationForHOrHe;
        else if (!m_index->load(z))
            c.note = notInDataFilesText(c.symbol);
        else
            c.choosable = true;
        cells.push_back(std::move(c));
    }
    return cells;
}

std::vector<KaLine> WebSession::kaLines() {
    std::vector<KaLine> lines;
    // Anode and wavelength are paired by position alone. The array type ties the number of names
    // to Kas, but nothing checks the order, so a change to Kas needs the same change in kKaAnodes.
    for (std::size_t k = 0; k < Kas.size(); ++k) lines.push_back({kKaAnodes[k], Kas[k]});
    return lines;
}

// Returns an empty string on success, else the reason, with the session unchanged. The cheap
// checks come first and the data is loaded last.
std::string WebSession::addElement(int z) {
    const std::string sym(elementSymbol(z));
    if (sym.empty()) return "No element of atomic number " + std::to_string(z);
    if (!computableZ(z)) return std::string(kNoCalculationForHOrHe);
    for (const auto& e : m_elements)
        if (e->Element.ElZ == z) return sym + " is already chosen";
    if (static_cast<int>(m_elements.size()) >= kMaxElements)
        return "At most " + std::to_string(kMaxElements) + " elements at a time";
    auto found = m_index->load(z);
    if (!found) return notInDataFilesText(sym);
    // Takes the lowest free slot: with slots 0 and 2 in use the new element gets 1. A colour is
    // thus reused after a removal, and the colours of the other elements do not move.
    int slot = 0;
    while (std::find(m_colourSlots.begin(), m_colourSlots.end(), slot) != m_colourSlots.end())
        ++slot;
    m_elements.push_back(std::move(found.element));
    m_colourSlots.push_back(slot);
    updateCurves();
    // The new curve exists only after updateCurves(), so it can be made current no earlier. It is
    // the last one, as the element was appended.
    m_curves.setCurrent(static_cast<int>(m_elements.size()) - 1);
    return "";
}

std::string WebSession::addElementText(const std::string& text) {
    const auto z = computableElement(text);
    // The variant's second alternative is the refusal, handed on as it is.
    return z.index() == 1 ? std::get<std::string>(z) : addElement(std::get<int>(z));
}

void WebSession::removeElement(int z) {
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->Element.ElZ == z) {
            // The two lists run in parallel, so both lose the same index. Until updateCurves()
            // below, the curves may point to an element that is gone.
            m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(i));
            m_colourSlots.erase(m_colourSlots.begin() + static_cast<std::ptrdiff_t>(i));
            updateCurves();
            // Returning here matters, because the erase has shifted the indices. One match is
            // enough: addElement refuses an element already chosen.
            return;
        }
}

std::vector<int> WebSession::elements() const {
    std::vector<int> zs;
    for (const auto& e : m_elements) zs.push_back(e->Element.ElZ);
    return zs;
}

// The session keeps ownership. The pointer is for use until the element is removed or the data
// folder changes; null means the element is not chosen.
TElement* WebSession::element(int z) const {
    for (const auto& e : m_elements)
        if (e->Element.ElZ == z) return e.get();
    return nullptr;
}

// Has to run after any change to m_elements or m_colourSlots. It builds one curve per element in
// the same order, which is why other methods use an element's index as its curve index.
void WebSession::updateCurves() {
    std::vector<CurveSpec> specs;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const RgbColor c = rgbFromRef(curveColor(m_colourSlots[i]));
        // The curves borrow the element. The colour is packed as 0xRRGGBB: 255, 128, 0 becomes
        // 0xFF8000.
        specs.push_back({m_elements[i].get(), std::uint32_t(c.r << 16 | c.g << 8 | c.b),
                         std::string(elementSymbol(m_elements[i]->Element.ElZ))});
    }
    // Read before setCurves, so that the choice survives the new list. It is clamped to the last
    // curve: with the third of three current (2) and two left, it becomes 1; with none left, −1.
    const int current = m_curves.current();
    m_curves.setCurves(specs);
    if (current >= 0) m_curves.setCurrent(std::min(current, static_cast<int>(specs.size()) - 1));
    // Comes last, so that the measured side sees the new curves and the final current one.
    m_measured.curvesChanged();
}

std::string WebSession::setWavelengthText(const std::string& text) {
    // The field may show a rounded form of m_wavelength. Taking that text back as input would
    // replace the exact value by the rounded one, so unchanged text does nothing.
    if (text == wavelengthText()) return "";
    const auto v = finiteNumber(text);
    if (!v) return notANumber(text);
    const auto checked = checkedValue(Axis::Wavelength, *v);
    if (checked.index() == 1) return std::get<std::string>(checked);
    // Nothing is stored before both checks have passed, so a refused text leaves the old
    // wavelength and its text in place.
    m_wavelength = *v;
    // The typed digits are kept for display, as six significant digits could drop some. Blanks go
    // and a comma becomes a point: " 1,5406" is shown as "1.5406".
    m_typedWavelength = text;
    std::erase_if(m_typedWavelength, [](char c) { return c == ' ' || c == '\t'; });
    std::replace(m_typedWavelength.begin(), m_typedWavelength.end(), ',', '.');
    return "";
}

std::string WebSession::setEnergyText(const std::string& text) {
    // As for the wavelength: the six digits shown are not read back over the exact value.
    if (text == energyText()) return "";
    const auto v = finiteNumber(text);
    if (!v) return notANumber(text);
    const auto checked = checkedValue(Axis::Energy, *v);
    if (checked.index() == 1) return std::get<std::string>(checked);
    // zarvel-calc's --energy: the wavelength hc/E at which everything is computed.
    m_wavelength = xkev / *v;
    // The kept text belongs to the old wavelength. Were it left, wavelengthText() would go on
    // showing it instead of the new value.
    m_typedWavelength.clear();
    return "";
}

std::string WebSession::wavelengthText() const {
    return m_typedWavelength.empty() ? g6(m_wavelength) : m_typedWavelength;
}

std::string WebSession::energyText() const {
    // Derived from the wavelength on each call; unlike the wavelength's, the typed text of an
    // energy is not kept.
    return g6(xkev / m_wavelength);
}

std::vector<ValueRow> WebSession::values() const {
    std::vector<ValueRow> rows;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        TElement& el = *m_elements[i];
        const DispersionRow r = dispersionRow(el, m_wavelength);
        // The colour comes from the slot, as in updateCurves(), so a row matches its curve after
        // removals too.
        rows.push_back({el.Element.ElZ, std::string(elementSymbol(el.Element.ElZ)), g6(r.fp),
                        g6(r.fpp), g6(r.muPhoto), hexColour(m_colourSlots[i])});
    }
    return rows;
}

std::string WebSession::setRangeText(const std::string& from, const std::string& to) {
    // Checked one by one so that the message quotes the text at fault, the first of them if both
    // are.
    for (const std::string& t : {from, to})
        if (!finiteNumber(t)) return notANumber(t);
    // The texts are read in the unit of the current axis; setRangeKeVText reads keV whatever the
    // axis.
    const auto r = parseRange(m_curves.axis(), from, to);
    if (r.index() == 1) return std::get<std::string>(r);
    m_curves.setRange(std::get<EnergyRange>(r));
    return "";
}

std::string WebSession::setRangeKeVText(const std::string& from, const std::string& to) {
    const auto a = finiteNumber(from), b = finiteNumber(to);
    // If both are wrong, `from` is the one named.
    if (!a || !b) return notANumber(a ? to : from);
    const auto r = checkedRange(Axis::Energy, *a, *b);
    if (r.index() == 1) return std::get<std::string>(r);
    m_curves.setRange(std::get<EnergyRange>(r));
    return "";
}

std::vector<EdgeChoice> WebSession::plannableEdges() const {
    std::vector<EdgeChoice> out;
    for (const Edge& e : m_curves.plannableEdges()) {
        // The orbital beside the edge's name, for those who know edges by it: "L3 (2p3/2)".
        const auto shell = shellOfEdge(e.label);
        const std::string orbital = shell ? " (" + orbitalName(*shell) + ")" : "";
        out.push_back({e.label, e.keV, e.label + orbital + "  " + fixedNumber(e.keV, 3) + " keV"});
    }
    return out;
}

std::vector<std::string> WebSession::edgeLabels() const {
    std::vector<std::string> out;
    // Without a current curve the index is negative, so the symbol is left out instead of indexing
    // the list.
    const int current = m_curves.current();
    const std::string symbol =
        current < 0 ? std::string()
                    : m_curves.curves()[static_cast<std::size_t>(current)].symbol + " ";
    // On the energy axis the axis title gives the unit.
    const char* unit = m_curves.axis() == Axis::Energy ? "" : " keV";
    for (const Edge& e : m_curves.visibleEdges())
        out.push_back(symbol + e.label + " " + fixedNumber(e.keV, 3) + unit);
    return out;
}

std::vector<LineMark> WebSession::lineMarks() const {
    std::vector<MarkedElement> shown;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const int z = m_elements[i]->Element.ElZ;
        // The element's position serves as its curve index, in line with the order updateCurves()
        // gives the curves.
        shown.push_back({z, static_cast<int>(i), std::string(elementSymbol(z))});
    }
    // The qualifier is needed: inside the class the plain name finds this method and not the free
    // function.
    return zarvel::lineMarks(builtInLineTables(), shown, m_curves.range());
}

// Shows a finder row on the plot. The range moves first, so the energy comes into view for a line
// or an element not chosen as well; an edge of a chosen element is then offered for planning.
NearShow WebSession::showNear(int z, bool edge, const std::string& name, double keV) {
    m_curves.setRange(rangeAroundEdge(keV));
    NearShow s;
    if (!edge) return s;
    const std::string symbol(elementSymbol(z));
    const std::vector<int> zs = elements();
    const auto at = std::find(zs.begin(), zs.end(), z);
    if (at == zs.end()) {
        s.note =
            symbol + " is not among the chosen elements: pick it to plan its " + name + " edge.";
        return s;
    }
    // Has to come before plannableEdges(), which lists the edges of the current curve. The index
    // in elements() is the curve's index.
    m_curves.setCurrent(static_cast<int>(at - zs.begin()));
    for (const Edge& e : m_curves.plannableEdges())
        if (e.label == name) s.edge = name;
    // The edge was not among the plannable ones, so `s.edge` stays empty and the note gives the
    // reason.
    if (s.edge.empty())
        s.note = symbol + " " + name + " lies outside 1–200 keV, where edges are planned.";
    return s;
}

std::string WebSession::wavelengthMarkText() const {
    return fixedNumber(m_wavelength, 5) + " Å";
}

// Fills the view in stages and returns early where a stage has no basis, so what was set before,
// such as the field messages and the scan, still reaches the page. `edge` is an index into the
// plannable edges of the current curve.
PlanView WebSession::plan(int edge, const PlanInputs& in) {
    PlanView v;
    // The Curves window's limits, each said when a typed value lies outside them.
    const auto remote = planInput(in.remoteEV, "The remote", kRemoteOffsetMinKeV * 1000,
                                  kRemoteOffsetMaxKeV * 1000, false, " eV above the edge");
    const auto sites = planInput(in.sites, "Anomalous sites", 1, kMaxAnomalousSites, true, "");
    const auto protein = planInput(in.protein, in.residues ? "Protein residues" : "Protein atoms",
                                   1, kMaxProteinCount, true, "");
    // The three inputs are all judged before any return, so the page can show several messages at
    // once.
    if (remote.index() == 1) v.remoteError = std::get<std::string>(remote);
    if (sites.index() == 1) v.sitesError = std::get<std::string>(sites);
    if (protein.index() == 1) v.proteinError = std::get<std::string>(protein);
    // The ratios need both counts. If one is refused, the plan itself is still computed and just
    // its signal stays empty.
    const bool counts = sites.index() == 0 && protein.index() == 0;
    const double na = counts ? std::get<double>(sites) : 0;
    const double np = !counts       ? 0
                      : in.residues ? atomsOfResidues(std::get<double>(protein))
                                    : std::get<double>(protein);
    if (counts && in.residues)
        v.atoms = "= " + fixedNumber(np, 0) + " atoms at " + fixedNumber(kAtomsPerResidue, 1) +
                  " non-H atoms per residue";
    // Set before the returns below, so an open scan is described even when there is no plan.
    v.scan = scanView(std::nullopt);  // with its plan below, when there is one
    const std::vector<Edge> edges = m_curves.plannableEdges();
    if (m_curves.curves().empty()) {
        v.error = "No element yet: pick one in the periodic table.";
        return v;
    }
    // Covers a negative index as well as one left over from an element with more edges.
    if (edge < 0 || edge >= static_cast<int>(edges.size())) {
        v.error = "No edge of the current element lies within 1–200 keV.";
        return v;
    }
    // Without a remote offset no plan can be made, so the field's message becomes the plan's error
    // as well.
    if (!v.remoteError.empty()) {
        v.error = v.remoteError;
        return v;
    }
    // The remote is typed in eV and the curves take keV: 1000 eV becomes 1. The get holds because
    // a refused remote has returned above.
    const double remoteKeV = std::get<double>(remote) / 1000;
    const auto p = m_curves.plan(edges[edge], remoteKeV);
    if (!p) return v;
    v.edgeKeV = p->edge.keV;
    v.rows = planRows(*p);
    // The curve's own description of the edge supplies both the widths and whether broadening is
    // mentioned; the note speaks of it if broadening is on and the description shows it.
    const std::string d = m_curves.description(p->edge);
    v.widths = planWidthsText(d);
    v.note = planNote(*p, m_measured.broadened() && describesBroadened(d));

    // The offset must be set before scanPlan(), so that the scan's remote lies as far above the
    // edge as the computed one.
    m_measured.setRemoteOffset(remoteKeV);
    const std::optional<EdgePlan> scanPlan = m_measured.scanPlan(edges[edge]);
    // Replaces the view made without a plan; with no scan plan it comes out with a message in
    // place of the rows.
    v.scan = scanView(scanPlan);
    // The scan's energies are the ones to measure at: marked in place of the computed ones.
    v.marks = scanPlan ? planMarks(*scanPlan, m_curves.axis(), "scan ")
                       : planMarks(*p, m_curves.axis(), "");
    // The fluorescence is given at the energies that are marked on the plot, so the two agree.
    const EdgePlan& marked = scanPlan ? *scanPlan : *p;
    v.fluorescence = crystalFluorescence(m_crystal->text(CrystalModel::Field::Formula),
                                         m_crystal->error(CrystalModel::Field::Formula), *m_cache,
                                         {{"Peak", marked.peak.keV},
                                          {"Inflection", marked.inflection.keV},
                                          {"Remote", marked.remote.keV}});
    // With a scan plan both sets of ratios are shown, the measured f′ and f″ first, for comparison
    // with the computed curve.
    if (counts)
        v.signal = scanPlan ? "From the scan:\n" + ratios(*scanPlan, na, np) +
                                  "\nFrom the curve:\n" + ratios(*p, na, np)
                            : ratios(*p, na, np);
    return v;
}

ScanView WebSession::scanView(const std::optional<EdgePlan>& scanPlan) const {
    ScanView v;
    const ScanOverlay& scan = m_measured.scan();
    // A default view, with `open` false, stands for no scan.
    if (!scan.isOpen()) return v;
    v.open = true;
    v.info = scan.fileName() + ": " + scanDescription(scan);
    // Signal and regions are filled in before the result is looked at, so the page has them for a
    // scan that gave none.
    v.signal = static_cast<int>(scan.readOptions().prefer);
    v.regions = m_measured.regionTexts();
    const auto& r = scan.result();
    // Without a result the cause is narrowed down in order: the element is chosen, so the
    // overlay's own error applies; the file names no element; the name is no element's symbol; the
    // element is not chosen. The order matters, as an empty symbol would otherwise be quoted as an
    // unknown one.
    if (!r) {
        // The overlay's message of a missing curve names the desktop's main window.
        if (scan.curveIndex(m_curves) >= 0)
            v.error = scan.error();
        else if (scan.symbol().empty())
            v.error = scan.fileName() +
                      " names no element, and none was chosen: pick one in the periodic table "
                      "and open the scan again.";
        else if (atomicNumberOf(scan.symbol()) == 0)
            v.error = scan.fileName() + " names the element " + quotedText(scan.symbol()) +
                      ", which is no element's symbol: pick the scan's element in the periodic "
                      "table and open the scan again.";
        else
            v.error = scan.fileName() + " is a scan of " + scan.symbol() +
                      ", which is not among the elements: pick " + scan.symbol() +
                      " in the periodic table.";
        // The reader's own warnings say why (an Element.symbol left aside, among others).
        for (const std::string& w : scan.scan().warnings) v.error += " (" + w + ")";
        return v;
    }
    const int current = m_curves.current();
    // A result without a plan means that the plan asked for is not the scan's, or that none was
    // made; the message then stands in for the rows. Fit and warnings belong to the scan and are
    // given in both cases.
    if (scanPlan)
        v.rows = planRows(*scanPlan);
    else
        v.message =
            scanElsewhereText(*r, current < 0 ? std::string() : m_curves.curves()[current].symbol);
    v.fit = scanFitText(*r);
    v.warnings = r->warnings;
    return v;
}

std::string WebSession::readout(double keV) {
    // Written as a negation so that NaN, for which both comparisons are false, also gives an empty
    // readout.
    if (!(keV >= kRangeMinKeV && keV <= kRangeMaxKeV)) return "";
    return readoutText(m_measured.readout(keV));
}

void WebSession::setBroadened(bool on) {
    m_measured.setBroadened(on);
}

std::string WebSession::setBandwidthText(const std::string& text) {
    // A refusal returns before the text is stored, so m_bandwidthText stays the last accepted one,
    // as typed.
    if (const auto msg = m_measured.setBandwidth(text)) return *msg;
    m_bandwidthText = text;
    return "";
}

std::string WebSession::openScan(const std::filesystem::path& path) {
    try {
        // A file that cannot be read ends the call here, before elements, current curve or range
        // are touched.
        m_measured.openScan(path);
    } catch (const ScanError& e) {
        return e.what();
    }
    const ScanOverlay& scan = m_measured.scan();
    // A scan of an element not chosen yet brings it in (when there is room), as opening it
    // asks; else the panel says what to pick.
    if (scan.curveIndex(m_curves) < 0 && atomicNumberOf(scan.symbol()) != 0)
        addElementText(scan.symbol());
    // Looked up again, as the element may just have been added.
    const int index = scan.curveIndex(m_curves);
    if (index >= 0 && index != m_curves.current()) {
        m_curves.setCurrent(index);
        m_measured.curvesChanged();
    }
    // The plot moves to the scan when it gave a result with a range; otherwise the view stays
    // where it was.
    if (const auto& r = scan.result())
        if (const auto range = scanRange(*r)) m_curves.setRange(*range);
    return "";
}

void WebSession::closeScan() {
    m_measured.closeScan();
}

std::string WebSession::setScanSignal(int prefer) {
    // The cast below checks nothing, so numbers outside 0 to 2 have to be stopped here.
    if (prefer < 0 || prefer > 2) return "No such signal";
    try {
        m_measured.setSignal(static_cast<ScanReadOptions::Prefer>(prefer));
    } catch (const ScanError& e) {
        return e.what();
    }
    return "";
}

std::string WebSession::setScanRegions(const ScanRegionTexts& texts) {
    // No message means the regions were taken, which callers see as an empty string.
    return m_measured.setRegions(texts).value_or("");
}

void WebSession::resetScanRegions() {
    m_measured.resetRegions();
}

std::string WebSession::scanEdge() const {
    const auto& r = m_measured.scan().result();
    return r ? r->edge : std::string();
}

ScanCurve WebSession::scanCurve() const {
    ScanCurve c;
    const ScanOverlay& scan = m_measured.scan();
    const auto& r = scan.result();
    const int index = scan.curveIndex(m_curves);
    // An empty curve if the scan gave no result or its element is not chosen, since the colour is
    // taken from that element's curve.
    if (!r || index < 0) return c;
    c.label = r->symbol + " scan (" + scan.fileName() + ")";
    c.rgb = m_curves.curves()[static_cast<std::size_t>(index)].rgb;
    for (const ScanValue& p : r->curve) {
        // The scan is in eV and the plot in keV: 12658 becomes 12.658. The three lists grow
        // together, so one index is one point.
        c.keV.push_back(p.energyEv / 1000);
        c.fp.push_back(p.fp);
        c.fpp.push_back(p.fpp);
    }
    return c;
}

std::string WebSession::formatRefusal(const std::string& name) {
    // The page's downloads are text: a binary format is zarvel-calc's only.
    if (const auto f = formatFromName(name))
        return binaryFormat(*f) ? "--format " + std::string(formatName(*f)) +
                                      " is binary: zarvel-calc writes it, the page does not"
                                : "";
    // zarvel-calc's words for its --format.
    std::vector<std::string> names;
    // The choices are taken from the list of formats, so the message follows when one is added.
    for (ExportFormat f : kExportFormats) names.emplace_back(formatName(f));
    return "unknown format " + quotedText(name) + " (" + orList(names) + ")";
}

std::string WebSession::ignoredLinkValue(const std::string& key, const std::string& value,
                                         const std::string& why) {
    // With an empty `why` the value is reported as none of the key's choices.
    return "The link's " + key + "=" + quotedText(value) +
           " is ignored: " + (why.empty() ? std::string("none of its choices") : why) + ".";
}

ExportFile WebSession::exportText(const std::string& format, const std::string& scope,
                                  double laueFrom, double laueTo, double laueStep,
                                  int precision) const {
    ExportFile f;
    const auto fmt = formatFromName(format);
    // The same test as in formatRefusal(), which therefore has a message here.
    if (!fmt || binaryFormat(*fmt)) {
        f.error = formatRefusal(format);
        return f;
    }
    // A scope that is neither "curves" nor "laue" exports the current values.
    const ExportScope s = scope == "curves" ? ExportScope::Curves
                          : scope == "laue" ? ExportScope::LaueRange
                                            : ExportScope::CurrentValues;
    std::vector<TElement*> els;
    // Borrowed pointers: the export model is local and gone before the elements can change.
    for (const auto& e : m_elements) els.push_back(e.get());
    std::vector<double> grid;
    // The end is included: kGridSteps steps have kGridSteps + 1 points.
    for (int i = 0; i <= kGridSteps; ++i) grid.push_back(gridWavelength(i));
    const ExportModel model(els, m_wavelength, grid, m_source);
    ExportRequest request{*fmt, s, {laueFrom, laueTo, laueStep}, precision};
    // A format that cannot hold the scope is refused first, before the lack of elements is
    // mentioned.
    f.error = ExportModel::scopeRefusal(*fmt, s);
    if (!f.error.empty()) return f;
    if (els.empty()) {
        f.error = "No element yet: pick one in the periodic table.";
        return f;
    }
    const ExportPreview p = model.preview(request);
    f.error = p.error;
    f.text = p.text;
    f.fileName = "zarvel";
    // The symbols follow in the order chosen, as in "zarvel-Fe-Se". The extension is appended as
    // it comes and has to bring its own dot.
    for (const auto& e : m_elements) f.fileName.append("-").append(elementSymbol(e->Element.ElZ));
    f.fileName += p.extension;
    return f;
}

ExportFile WebSession::crystalText(const std::string& kind) const {
    using O = CrystalModel::Output;
    ExportFile f;
    // Both "cif" and "cif-block" take the CIF output, as does an unknown kind.
    const O o = kind == "shelxl" ? O::Shelxl : kind == "summary" ? O::Summary : O::Cif;
    f.text = m_crystal->output(o);
    // A downloaded CIF is a file of its own, headed by its data_ line; "cif-block" is the
    // block to paste into an existing CIF, as the Crystal dialog copies it.
    if (kind == "cif" && m_crystal->result()) f.text = cifText(*m_crystal->result(), m_source);
    // An empty text means there is nothing to save. The reason is sought in the model's message,
    // then in the fields, and "No result" makes sure that the error is not empty.
    if (f.text.empty()) {
        // The first field at fault says why, as the field itself does.
        static constexpr std::array<const char*, CrystalModel::kFields> kNames{
            "Formula", "Z", "Cell volume", "Density", "Thickness", "Wavelength"};
        // The names above are matched to the fields by index, so they must keep the order of
        // CrystalModel::Field. The loop stops at the first field with an error.
        f.error = m_crystal->message();
        for (int i = 0; i < CrystalModel::kFields && f.error.empty(); ++i)
            if (const std::string& e = m_crystal->error(CrystalModel::Field(i)); !e.empty())
                f.error = std::string(kNames[i]) + ": " + e;
        if (f.error.empty()) f.error = "No result";
    }
    // The name is set in the error case too, so callers must go by `error` and not by the file
    // name.
    f.fileName = kind == "shelxl"    ? "crystal.ins"
                 : kind == "summary" ? "crystal.txt"
                                     : "crystal.cif";
    return f;
}

}  // namespace zarvel
