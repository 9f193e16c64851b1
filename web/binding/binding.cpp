// The page's view of the core (embind): WebSession's calls, each result as a plain object,
// each refusal a JavaScript Error carrying the core's message.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "crystal/formula.h"
#include "curves/labellayout.h"
#include "curves/planning.h"
#include "curves/plotmapping.h"
#include "curves/range.h"
#include "curves/sampling.h"
#include "curves/signal.h"
#include "dispersion/constants.h"
#include "element/datafiles.h"
#include "element/dataset.h"
#include "element/numbers.h"
#include "element/symbols.h"
#include "export/textformat.h"
#include "lines/finder.h"
#include "optics/beampathmodel.h"
#include "optics/materialtable.h"
#include "scan/scanfile.h"
#include "web/model/gridwork.h"
#include "web/model/session.h"

using emscripten::val;

namespace zarvel {

namespace {

[[noreturn]] void throwError(const std::string& message) {
    val::global("Error").new_(message).throw_();
}

// Runs `f`; a C++ exception becomes a JavaScript Error with its message.
template <typename F>
auto guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        throwError(e.what());
    }
}

// A refusal the core words as a returned message becomes an Error.
void refuse(const std::string& message) {
    if (!message.empty()) throwError(message);
}

val floats(const std::vector<double>& v) {
    return val::global("Float64Array").new_(emscripten::typed_memory_view(v.size(), v.data()));
}

template <typename T, typename F>
val array(const std::vector<T>& items, F&& toVal) {
    val a = val::array();
    for (const T& item : items) a.call<void>("push", toVal(item));
    return a;
}

val strings(const std::vector<std::string>& v) {
    return array(v, [](const std::string& s) { return val(s); });
}

val exportFile(const ExportFile& f) {
    val o = val::object();
    o.set("error", f.error);
    o.set("text", f.text);
    o.set("fileName", f.fileName);
    return o;
}

std::string hexRgb(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb));
    return buf;
}

// Writes one data file of a fetched data set into the module's file system.
void writeDataFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throwError("cannot write " + path);
}

class Session {
  public:
    explicit Session(const std::string& folder)
        : m_s(guarded([&] { return std::make_unique<WebSession>(folder); })) {}

    void setDataFolder(const std::string& folder) {
        guarded([&] { m_s->setDataFolder(folder); });
    }
    val source() const {
        val o = val::object();
        o.set("dataSet", m_s->source().dataSet);
        o.set("description", m_s->source().description);
        o.set("scattering", m_s->source().scattering);
        return o;
    }

    val periodicTable() const {
        return array(m_s->periodicTable(), [](const TableCell& c) {
            val o = val::object();
            o.set("z", c.z);
            o.set("symbol", c.symbol);
            o.set("period", c.period);
            o.set("group", c.group);
            o.set("fBlockIndex", c.fBlockIndex);
            o.set("choosable", c.choosable);
            o.set("note", c.note);
            return o;
        });
    }
    static val kaLines() {
        return array(WebSession::kaLines(), [](const KaLine& k) {
            val o = val::object();
            o.set("anode", k.anode);
            o.set("wavelength", k.wavelength);
            return o;
        });
    }

    void addElement(const std::string& text) {
        refuse(guarded([&] { return m_s->addElementText(text); }));
    }
    void removeElement(int z) {
        guarded([&] { m_s->removeElement(z); });
    }
    val elements() const {
        return array(m_s->elements(), [](int z) { return val(z); });
    }

    void setWavelength(const std::string& text) {
        refuse(guarded([&] { return m_s->setWavelengthText(text); }));
    }
    void setEnergy(const std::string& text) {
        refuse(guarded([&] { return m_s->setEnergyText(text); }));
    }
    std::string wavelengthText() const { return m_s->wavelengthText(); }
    std::string energyText() const { return m_s->energyText(); }
    double wavelength() const { return m_s->wavelength(); }

    val values() const {
        return guarded([&] {
            return array(m_s->values(), [](const ValueRow& r) {
                val o = val::object();
                o.set("z", r.z);
                o.set("symbol", r.symbol);
                o.set("fp", r.fp);
                o.set("fpp", r.fpp);
                o.set("mu", r.mu);
                o.set("colour", r.rgb);
                return o;
            });
        });
    }

    // The curves: energies (keV), axis values, and per element its colour and f′, f″, μ.
    val curves() const {
        const CurvesModel& m = m_s->curves();
        val o = val::object();
        o.set("keV", floats(m.energies()));
        std::vector<double> axis;
        for (double e : m.energies()) axis.push_back(axisValue(m.axis(), e));
        o.set("x", floats(axis));
        o.set("axis", std::string(m.axis() == Axis::Energy ? "energy" : "wavelength"));
        const double a = axisValue(m.axis(), m.range().fromKeV);
        const double b = axisValue(m.axis(), m.range().toKeV);
        const double lo = std::min(a, b), hi = std::max(a, b);
        o.set("from", lo);
        o.set("to", hi);
        o.set("fromText", generalNumber(lo, 6));
        o.set("toText", generalNumber(hi, 6));
        o.set("current", m.current());
        val curves = val::array();
        for (const auto& c : m.curves()) {
            std::vector<double> fp, fpp, mu;
            for (const CurvePoint& p : c.points) {
                fp.push_back(p.fp);
                fpp.push_back(p.fpp);
                mu.push_back(p.mu);
            }
            val cv = val::object();
            cv.set("symbol", c.symbol);
            cv.set("colour", hexRgb(c.rgb));
            cv.set("fp", floats(fp));
            cv.set("fpp", floats(fpp));
            cv.set("mu", floats(mu));
            curves.call<void>("push", cv);
        }
        o.set("curves", curves);
        const std::vector<Edge> edges = m.visibleEdges();
        const std::vector<std::string> labels = m_s->edgeLabels();
        val ev = val::array();
        for (std::size_t i = 0; i < edges.size(); ++i) {
            val e = val::object();
            e.set("label", labels[i]);
            e.set("keV", edges[i].keV);
            e.set("x", axisValue(m.axis(), edges[i].keV));
            ev.call<void>("push", e);
        }
        o.set("edges", ev);
        // The wavelength's mark: its place on the axis and its text.
        val mark = val::object();
        mark.set("x", axisValue(m.axis(), keVOfWavelength(m_s->wavelength())));
        mark.set("text", m_s->wavelengthMarkText());
        o.set("mark", mark);
        // The analysed scan's experimental f′ and f″ at its own energies; null without one.
        const ScanCurve sc = m_s->scanCurve();
        if (sc.keV.empty()) {
            o.set("scan", val::null());
        } else {
            std::vector<double> x;
            for (double e : sc.keV) x.push_back(axisValue(m.axis(), e));
            val so = val::object();
            so.set("label", sc.label);
            so.set("colour", hexRgb(sc.rgb));
            so.set("keV", floats(sc.keV));
            so.set("x", floats(x));
            so.set("fp", floats(sc.fp));
            so.set("fpp", floats(sc.fpp));
            o.set("scan", so);
        }
        return o;
    }

    void setBroadened(bool on) {
        guarded([&] { m_s->setBroadened(on); });
    }
    bool broadened() const { return m_s->broadened(); }
    void setBandwidth(const std::string& text) {
        refuse(guarded([&] { return m_s->setBandwidthText(text); }));
    }
    std::string bandwidthText() const { return m_s->bandwidthText(); }

    // A scan file's bytes as the page read them, read by the core's readers: written under
    // its own name in a folder of its own in the module's file system, which becomes the
    // working folder, so that messages name the file as the user knows it and the open
    // scan's file stays as it was. A refused file leaves the working folder as it was.
    void openScan(const std::string& name, const std::string& bytes) {
        std::string base = std::filesystem::path(name).filename().string();
        if (base.empty() || base == "." || base == "..") base = "scan";
        const std::string folder = "/scans/" + std::to_string(++m_scans);
        writeDataFile(folder + "/" + base, bytes);
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        const std::string message = guarded([&] { return m_s->openScan(base); });
        if (!message.empty()) std::filesystem::current_path(before);
        refuse(message);
    }
    void closeScan() {
        guarded([&] { m_s->closeScan(); });
    }
    void setScanSignal(int prefer) {
        refuse(guarded([&] { return m_s->setScanSignal(prefer); }));
    }
    void setScanRegions(const std::string& preFrom, const std::string& preTo,
                        const std::string& postFrom, const std::string& postTo,
                        const std::string& smoothing) {
        refuse(guarded([&] {
            return m_s->setScanRegions({preFrom, preTo, postFrom, postTo, smoothing});
        }));
    }
    void resetScanRegions() {
        guarded([&] { m_s->resetScanRegions(); });
    }
    std::string scanEdge() const { return m_s->scanEdge(); }
    void setAxis(const std::string& axis) {
        m_s->curves().setAxis(axis == "wavelength" ? Axis::Wavelength : Axis::Energy);
    }
    void setRange(const std::string& from, const std::string& to) {
        refuse(guarded([&] { return m_s->setRangeText(from, to); }));
    }
    void setRangeKeV(const std::string& fromKeV, const std::string& toKeV) {
        // A range the page held (a link): checked as typed ranges are.
        refuse(guarded([&] { return m_s->setRangeKeVText(fromKeV, toKeV); }));
    }
    val rangeKeV() const {
        val o = val::object();
        o.set("from", m_s->curves().range().fromKeV);
        o.set("to", m_s->curves().range().toKeV);
        return o;
    }
    void zoomTo(double a, double b) {
        guarded([&] { m_s->curves().zoomTo(a, b); });
    }
    void zoom(double centre, double factor) {
        guarded([&] { m_s->curves().zoom(centre, factor); });
    }
    void pan(double fraction) {
        guarded([&] { m_s->curves().pan(fraction); });
    }
    void resetRange() { m_s->curves().resetRange(); }
    void showAll() { m_s->curves().setRange({kRangeMinKeV, kRangeMaxKeV}); }
    void showEdge(double keV) { m_s->curves().setRange(rangeAroundEdge(keV)); }
    void setCurrent(int index) { m_s->curves().setCurrent(index); }
    std::string readout(double keV) {
        return guarded([&] { return m_s->readout(keV); });
    }
    double keVOfAxis(double x) const { return keVOfAxisValue(m_s->curves().axis(), x); }
    std::string curvesTsv() const { return m_s->curves().tsv(); }

    val edges() const {
        return array(m_s->plannableEdges(), [](const EdgeChoice& e) {
            val o = val::object();
            o.set("label", e.label);
            o.set("keV", e.keV);
            o.set("text", e.text);
            return o;
        });
    }
    val plan(int edge, const std::string& remoteEV, const std::string& sites,
             const std::string& protein, bool residues) {
        return guarded([&] {
            const PlanView p = m_s->plan(edge, {remoteEV, sites, protein, residues});
            val o = val::object();
            o.set("error", p.error);
            o.set("rows", array(p.rows, strings));
            o.set("widths", p.widths);
            o.set("note", p.note);
            o.set("signal", p.signal);
            o.set("atoms", p.atoms);
            o.set("edgeKeV", p.edgeKeV);
            o.set("remoteError", p.remoteError);
            o.set("sitesError", p.sitesError);
            o.set("proteinError", p.proteinError);
            const Axis axis = m_s->curves().axis();
            o.set("marks", array(p.marks, [&](const PlanMark& k) {
                      val mo = val::object();
                      mo.set("text", k.text);
                      mo.set("x", axisValue(axis, k.keV));
                      mo.set("y", k.value);
                      return mo;
                  }));
            const ScanView& sv = p.scan;
            val so = val::object();
            so.set("open", sv.open);
            so.set("info", sv.info);
            so.set("rows", array(sv.rows, strings));
            so.set("message", sv.message);
            so.set("fit", sv.fit);
            so.set("warnings", strings(sv.warnings));
            so.set("error", sv.error);
            so.set("regions", strings({sv.regions.preFrom, sv.regions.preTo, sv.regions.postFrom,
                                       sv.regions.postTo, sv.regions.smoothing}));
            so.set("signal", sv.signal);
            o.set("scan", so);
            val fo = val::object();
            fo.set("message", p.fluorescence.message);
            fo.set("points", array(p.fluorescence.points, [](const FluorescenceAt& a) {
                       val ao = val::object();
                       ao.set("point", a.point);
                       ao.set("note", a.note);
                       ao.set("elements", strings(a.elements));
                       return ao;
                   }));
            o.set("fluorescence", fo);
            return o;
        });
    }

    // The emission lines marked on the plot: place on the axis, label and the element's colour.
    val lineMarks() const {
        return guarded([&] {
            const CurvesModel& m = m_s->curves();
            return array(m_s->lineMarks(), [&](const LineMark& k) {
                val o = val::object();
                o.set("text", k.text);
                o.set("keV", k.keV);
                o.set("x", axisValue(m.axis(), k.keV));
                o.set("colour", hexRgb(m.curves()[static_cast<std::size_t>(k.curve)].rgb));
                return o;
            });
        });
    }
    val showNear(int z, bool edge, const std::string& name, double keV) {
        return guarded([&] {
            const NearShow s = m_s->showNear(z, edge, name, keV);
            val o = val::object();
            o.set("edge", s.edge);
            o.set("note", s.note);
            return o;
        });
    }

    void setCrystalText(int field, const std::string& text) {
        if (field < 0 || field >= CrystalModel::kFields) throwError("no such crystal field");
        m_s->crystal().setText(CrystalModel::Field(field), text);
    }
    val crystal() const {
        CrystalModel& c = m_s->crystal();
        val o = val::object();
        std::vector<std::string> texts, errors, outputs;
        for (int f = 0; f < CrystalModel::kFields; ++f) {
            texts.push_back(c.text(CrystalModel::Field(f)));
            errors.push_back(c.error(CrystalModel::Field(f)));
        }
        for (int k = 0; k < CrystalModel::kOutputs; ++k)
            outputs.push_back(c.output(CrystalModel::Output(k)));
        o.set("texts", strings(texts));
        o.set("errors", strings(errors));
        o.set("outputs", strings(outputs));
        o.set("message", c.message());
        return o;
    }

    val exportText(const std::string& format, const std::string& scope, double from, double to,
                   double step, int precision) const {
        return guarded(
            [&] { return exportFile(m_s->exportText(format, scope, from, to, step, precision)); });
    }
    val crystalText(const std::string& kind) const { return exportFile(m_s->crystalText(kind)); }

  private:
    std::unique_ptr<WebSession> m_s;
    int m_scans = 0;
};

// The formula as the core reads it: each element and its count; an Error with the core's
// message (position first) for anything outside the grammar.
val formula(const std::string& text) {
    return guarded([&] {
        const Formula f = parseFormula(text);
        return array(f.elements, [](const ElementCount& e) {
            val o = val::object();
            o.set("symbol", std::string(elementSymbol(e.z)));
            o.set("count", e.count);
            return o;
        });
    });
}

// The finder's table near an energy, as zarvel-calc --near lists it (findRows).
val finderTable(const std::string& keV, const std::string& withinEv, const std::string& elements) {
    return guarded([&] {
        const FinderResult r = findRows(keV, withinEv, elements);
        val o = val::object();
        o.set("error", r.error);
        o.set("summary", r.summary);
        o.set("rows", array(r.rows, [](const FinderRow& f) {
                  val ro = val::object();
                  ro.set("z", f.z);
                  ro.set("symbol", f.symbol);
                  ro.set("kind", f.kind);
                  ro.set("name", f.name);
                  ro.set("iupac", f.iupac);
                  ro.set("orbital", f.orbital);
                  ro.set("energy", f.energy);
                  ro.set("distance", f.distance);
                  ro.set("rate", f.rate);
                  ro.set("yield", f.yield);
                  ro.set("keV", f.keV);
                  return ro;
              }));
        return o;
    });
}

// The finder's default and widest window, eV.
val finderLimits() {
    val o = val::object();
    o.set("withinEV", kDefaultWithinEv);
    o.set("maxWithinEV", kMaxWithinEv);
    return o;
}

// The files of a data folder the core reads: ATOMDATA.ASC, XSECT.DAT and DATASET.
val dataFiles() {
    const DataFiles names;
    val a = val::array();
    for (const std::string& f :
         {names.atomData.string(), names.xsect.string(), std::string(kDataSetFile)})
        a.call<void>("push", f);
    return a;
}

// The plot's zoom factor per step and its pan fractions (curves/range.h).
val plotSteps() {
    val o = val::object();
    o.set("zoom", kZoomStep);
    o.set("pan", kPanStep);
    o.set("panShift", kPanStepShift);
    return o;
}

// Rows and left edges of edge labels (pixels), as the Curves window places them.
val labelPlaces(val centres, val widths, double gap, int maxRows, double minLeft, double maxRight) {
    const auto c = emscripten::vecFromJSArray<double>(centres);
    const auto w = emscripten::vecFromJSArray<double>(widths);
    if (c.size() != w.size()) throwError("one width per label");
    return array(placeLabels(c, w, gap, maxRows, minLeft, maxRight), [](const LabelPlace& p) {
        val o = val::object();
        o.set("row", p.row);
        o.set("left", p.left);
        return o;
    });
}

// The labels of axis ticks at `values`, `step` apart: the decimals the step needs.
val tickLabels(val values, double step) {
    const int decimals = tickDecimals(step);
    return strings([&] {
        std::vector<std::string> out;
        for (double v : emscripten::vecFromJSArray<double>(values))
            out.push_back(fixedNumber(v, decimals));
        return out;
    }());
}

// Why a link's format name is none of the exports' ("unknown format 'xyz' (tsv, …)"), or "".
std::string formatRefusal(const std::string& name) {
    return WebSession::formatRefusal(name);
}

// The note of a link's value the page leaves out.
std::string ignoredLinkValue(const std::string& key, const std::string& value,
                             const std::string& why) {
    return WebSession::ignoredLinkValue(key, value, why);
}

// The limits and defaults of the planning panel's inputs, and the note said beside a plan.
val planningLimits() {
    val o = val::object();
    o.set("remoteMinEV", kRemoteOffsetMinKeV * 1000);
    o.set("remoteMaxEV", kRemoteOffsetMaxKeV * 1000);
    o.set("remoteEV", kRemoteOffsetKeV * 1000);
    o.set("maxSites", kMaxAnomalousSites);
    o.set("maxProtein", kMaxProteinCount);
    o.set("scanNote", std::string(kFluorescenceScanNote));
    // The page hands the core at most one byte more than a scan may have, so that the
    // core's reader refuses a larger file in its own words.
    o.set("maxScanBytes", static_cast<double>(kMaxScanBytes));
    return o;
}

// Export format names, labels, whether each holds one wavelength, which scopes it takes and
// whether it takes a precision.
val exportFormats() {
    val a = val::array();
    for (ExportFormat f : kExportFormats) {
        if (binaryFormat(f)) continue;  // the page's downloads are text
        val o = val::object();
        o.set("name", std::string(formatName(f)));
        o.set("label", std::string(formatLabel(f)));
        o.set("single", singleWavelengthFormat(f));
        o.set("precision", takesPrecision(f));
        o.set("values", ExportModel::allows(f, ExportScope::CurrentValues));
        o.set("curves", ExportModel::allows(f, ExportScope::Curves));
        o.set("laue", ExportModel::allows(f, ExportScope::LaueRange));
        a.call<void>("push", o);
    }
    return a;
}

// The benchmark page's work (computeGrid96x541), `repeats` times; the sum of every f″.
double gridBenchmark(const std::string& folder, int repeats) {
    return guarded([&] {
        double sum = 0;
        for (int r = 0; r < repeats; ++r) sum += computeGrid96x541(folder);
        return sum;
    });
}

// The page's Beam path section: the window's model (optics/beampathmodel.h) over the data
// folder of the page's set, its rows as typed.
class BeamPath {
  public:
    explicit BeamPath(const std::string& folder) { setDataFolder(folder); }

    // A new set: the model made again on its files, with the rows typed so far.
    void setDataFolder(const std::string& folder) {
        guarded([&] {
            auto next = std::make_unique<BeamPathModel>(DataFiles::inFolder(folder));
            if (m_model) {
                next->layers() = m_model->layers();
                next->detector() = m_model->detector();
                next->fromText() = m_model->fromText();
                next->toText() = m_model->toText();
                next->setEnergy(m_model->energy());
            }
            m_model = std::move(next);
        });
    }
    // Rows as [[material, thickness], ...].
    void setLayers(val rows) {
        std::vector<BeamRow> layers;
        const auto n = rows["length"].as<unsigned>();
        for (unsigned i = 0; i < n; ++i)
            layers.push_back({rows[i][0].as<std::string>(), rows[i][1].as<std::string>()});
        m_model->layers() = std::move(layers);
    }
    void setDetector(bool on, const std::string& material, const std::string& thickness) {
        if (on)
            m_model->detector() = BeamRow{material, thickness};
        else
            m_model->detector().reset();
    }
    void setRange(const std::string& from, const std::string& to) {
        m_model->fromText() = from;
        m_model->toText() = to;
    }
    // The main section's wavelength as its field shows it (Å): the energy h·c/λ, marked.
    void setWavelengthText(const std::string& text) {
        const auto v = parseReal(text);
        if (v && *v > 0 && std::isfinite(*v)) m_model->setEnergy(xkev / *v);
    }
    // Computes and returns what the section shows.
    val view() {
        val o = val::object();
        o.set("error", m_model->update());
        o.set("keV", floats(m_model->energies()));
        o.set("transmission", floats(m_model->transmission()));
        o.set("absorbed", floats(m_model->absorbed()));
        o.set("energy", m_model->energy());
        o.set("energyText", generalNumber(m_model->energy(), 6));
        o.set("values", array(m_model->values(), [](const BeamPathModel::Value& v) {
                  val r = val::array();
                  r.call<void>("push", val(v.what));
                  r.call<void>("push", val(generalNumber(v.fraction, 5)));
                  return r;
              }));
        val layers = val::array();
        for (const BeamRow& r : m_model->layers()) {
            val row = val::array();
            row.call<void>("push", val(r.material));
            row.call<void>("push", val(r.thickness));
            layers.call<void>("push", row);
        }
        o.set("layers", layers);
        o.set("detectorOn", m_model->detector().has_value());
        o.set("detector", m_model->detector() ? m_model->detector()->material : std::string());
        o.set("detectorThickness",
              m_model->detector() ? m_model->detector()->thickness : std::string());
        o.set("from", m_model->fromText());
        o.set("to", m_model->toText());
        return o;
    }
    std::string curvesTsv() const { return m_model->curvesTsv(); }
    std::string valuesTsv() const { return m_model->valuesTsv(); }
    // The names of the materials table, for the fields' suggestions.
    static val materialNames() {
        val a = val::array();
        for (const MaterialEntry& e : builtInMaterialTable().entries()) {
            a.call<void>("push", val(e.name));
            for (const std::string& alias : e.aliases) a.call<void>("push", val(alias));
        }
        return a;
    }

  private:
    std::unique_ptr<BeamPathModel> m_model;
};

}  // namespace

}  // namespace zarvel

EMSCRIPTEN_BINDINGS(zarvel) {
    using namespace zarvel;
    using emscripten::class_;
    emscripten::function("writeDataFile", &writeDataFile);
    emscripten::function("formula", &formula);
    emscripten::function("exportFormats", &exportFormats);
    emscripten::function("labelPlaces", &labelPlaces);
    emscripten::function("planningLimits", &planningLimits);
    emscripten::function("tickLabels", &tickLabels);
    emscripten::function("formatRefusal", &formatRefusal);
    emscripten::function("ignoredLinkValue", &ignoredLinkValue);
    emscripten::function("gridBenchmark", &gridBenchmark);
    emscripten::function("findNear", &finderTable);
    emscripten::function("finderLimits", &finderLimits);
    emscripten::function("plotSteps", &plotSteps);
    emscripten::function("dataFiles", &dataFiles);
    class_<Session>("Session")
        .constructor<std::string>()
        .function("setDataFolder", &Session::setDataFolder)
        .function("source", &Session::source)
        .function("periodicTable", &Session::periodicTable)
        .class_function("kaLines", &Session::kaLines)
        .function("addElement", &Session::addElement)
        .function("removeElement", &Session::removeElement)
        .function("elements", &Session::elements)
        .function("setWavelength", &Session::setWavelength)
        .function("setEnergy", &Session::setEnergy)
        .function("wavelengthText", &Session::wavelengthText)
        .function("energyText", &Session::energyText)
        .function("wavelength", &Session::wavelength)
        .function("values", &Session::values)
        .function("curves", &Session::curves)
        .function("setAxis", &Session::setAxis)
        .function("setRange", &Session::setRange)
        .function("setRangeKeV", &Session::setRangeKeV)
        .function("rangeKeV", &Session::rangeKeV)
        .function("zoomTo", &Session::zoomTo)
        .function("zoom", &Session::zoom)
        .function("pan", &Session::pan)
        .function("resetRange", &Session::resetRange)
        .function("showAll", &Session::showAll)
        .function("showEdge", &Session::showEdge)
        .function("setCurrent", &Session::setCurrent)
        .function("readout", &Session::readout)
        .function("keVOfAxis", &Session::keVOfAxis)
        .function("curvesTsv", &Session::curvesTsv)
        .function("edges", &Session::edges)
        .function("plan", &Session::plan)
        .function("lineMarks", &Session::lineMarks)
        .function("showNear", &Session::showNear)
        .function("setBroadened", &Session::setBroadened)
        .function("broadened", &Session::broadened)
        .function("setBandwidth", &Session::setBandwidth)
        .function("bandwidthText", &Session::bandwidthText)
        .function("openScan", &Session::openScan)
        .function("closeScan", &Session::closeScan)
        .function("setScanSignal", &Session::setScanSignal)
        .function("setScanRegions", &Session::setScanRegions)
        .function("resetScanRegions", &Session::resetScanRegions)
        .function("scanEdge", &Session::scanEdge)
        .function("setCrystalText", &Session::setCrystalText)
        .function("crystal", &Session::crystal)
        .function("exportText", &Session::exportText)
        .function("crystalText", &Session::crystalText);
    emscripten::class_<BeamPath>("BeamPath")
        .constructor<std::string>()
        .function("setDataFolder", &BeamPath::setDataFolder)
        .function("setLayers", &BeamPath::setLayers)
        .function("setDetector", &BeamPath::setDetector)
        .function("setRange", &BeamPath::setRange)
        .function("setWavelengthText", &BeamPath::setWavelengthText)
        .function("view", &BeamPath::view)
        .function("curvesTsv", &BeamPath::curvesTsv)
        .function("valuesTsv", &BeamPath::valuesTsv)
        .class_function("materialNames", &BeamPath::materialNames);
}
