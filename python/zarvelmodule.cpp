// The _zarvel extension: the core's batch path, form factors and orbitals for NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "attenuation/scattering.h"
#include "broaden/bandwidth.h"
#include "broaden/broadened.h"
#include "broaden/corehole.h"
#include "crystal/formula.h"
#include "crystal/properties.h"
#include "dispersion/batchthreads.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/inputlimits.h"
#include "dispersion/scatfac.h"
#include "dispersion/workerpool.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/dataindex.h"
#include "element/dataset.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "element/version.h"
#include "lines/edgenames.h"
#include "lines/finder.h"
#include "lines/fluorescence.h"
#include "lines/linetables.h"
#include "optics/stack.h"
#include "referencebindings.h"
#include "scan/analysis.h"
#include "scan/scanexport.h"
#include "scan/scanfile.h"
#include "scan/scanplot.h"

#include "calc/calcscan.h"
#include "calcbinding.h"
#include "mirrorbinding.h"

namespace py = pybind11;

namespace zarvel {
namespace {

// Python exception types of the module, set at import.
py::object g_dataFileError;
py::object g_scanError;

// Text of the data files or the file system as a Python str: bytes that are not UTF-8
// (a Latin-1 data file, a folder's name) as \xNN escapes instead of a UnicodeDecodeError.
py::str textOf(const std::string& s) {
    PyObject* o = PyUnicode_DecodeUTF8(s.data(), py::ssize_t(s.size()), "backslashreplace");
    if (!o) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(o);
}

// Raises `type` (ValueError, KeyError, ...) with `message`, whatever bytes it holds.
[[noreturn]] void raise(PyObject* type, const std::string& message) {
    PyErr_SetObject(type, textOf(message).ptr());
    throw py::error_already_set();
}

// The UTF-8 of a Python str; a lone surrogate (which UTF-8 cannot hold) as \udcxx.
std::string utf8Of(const py::handle& str) {
    PyObject* b = PyUnicode_AsEncodedString(str.ptr(), "utf-8", "backslashreplace");
    if (!b) throw py::error_already_set();
    const auto bytes = py::reinterpret_steal<py::bytes>(b);
    return std::string(bytes);
}

// An integer of Python or NumPy (anything with __index__ but a bool).
bool isInteger(const py::handle& h) {
    if (PyBool_Check(h.ptr()) || !PyIndex_Check(h.ptr())) return false;
    static const py::object numpyBool = py::module_::import("numpy").attr("bool_");
    return !py::isinstance(h, numpyBool);
}

// An element given as a symbol ("Fe", "fe") or an atomic number (26, numpy.int64(26)): its Z,
// or ValueError with zarvel-calc's message.
int atomicNumber(const py::handle& element) {
    std::string text;
    if (isInteger(element)) {
        const auto n = py::reinterpret_steal<py::object>(PyNumber_Index(element.ptr()));
        if (!n) throw py::error_already_set();
        text = utf8Of(py::str(n));  // 2**70 too: the core says it is no element
    } else if (py::isinstance<py::str>(element)) {
        text = utf8Of(element);
    } else {
        throw py::type_error("element must be a symbol (str) or an atomic number (int)");
    }
    const auto z = computableElement(text);
    if (z.index() == 1) raise(PyExc_ValueError, std::get<std::string>(z));
    return std::get<int>(z);
}

// Raises zarvel.DataFileError with the core's message, code, file and line.
[[noreturn]] void raiseDataFileError(const DataFileError& e) {
    py::object err = g_dataFileError(textOf(e.runtimeMessage() + " " + e.what()));
    err.attr("code") = e.code();
    err.attr("file") = py::reinterpret_steal<py::object>(
        PyUnicode_DecodeFSDefaultAndSize(e.file().data(), py::ssize_t(e.file().size())));
    err.attr("line") = e.line();
    PyErr_SetObject(g_dataFileError.ptr(), err.ptr());
    throw py::error_already_set();
}

// The element from the data folder `data`; KeyError naming the file that lacks it (as
// zarvel-calc names it), or DataFileError.
std::unique_ptr<TElement> load(int z, const std::string& data) {
    ElementLookup found;
    try {
        found = lookupElement(z, DataFiles::inFolder(data));
    } catch (const DataFileError& e) {
        raiseDataFileError(e);
    }
    if (!found) raise(PyExc_KeyError, missingDataText(found, z));
    return std::move(found.element);
}

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// ValueError with `refusal` unless it is empty (the core's checks' "accepted").
void refuse(const std::string& refusal) {
    if (!refusal.empty()) throw py::value_error(refusal);
}

// A real number of Python or NumPy (not a bool), else TypeError naming `what`.
double realOf(const py::handle& h, const char* what) {
    if (PyBool_Check(h.ptr()) || !PyNumber_Check(h.ptr()))
        throw py::type_error(std::string(what) + " must be a number");
    const double v = PyFloat_AsDouble(h.ptr());
    if (v == -1 && PyErr_Occurred()) throw py::error_already_set();
    return v;
}

// A bandwidth as Python gives it: None (none), a relative number, or the core's text ("1.7eV",
// "1.3e-4", "none"); ValueError with the core's message.
Bandwidth bandwidthOf(const py::handle& h) {
    try {
        if (h.is_none()) return Bandwidth::none();
        if (py::isinstance<py::str>(h)) return parseBandwidth(utf8Of(h));
        if (PyBool_Check(h.ptr()) || !PyNumber_Check(h.ptr()))
            throw py::type_error(
                "bandwidth must be a relative number, a text such as '1.7eV', or "
                "None");
        return Bandwidth::relative(realOf(h, "bandwidth"));
    } catch (const BroadenError& e) {
        raise(PyExc_ValueError, e.what());
    }
}

// Whether Python has a signal to act on (Ctrl-C's KeyboardInterrupt): asked from work that
// runs without the GIL at most every 0.1 s, with the GIL taken for the moment. On true the
// Python error is set, to be raised once the work has stopped.
class SignalCheck {
  public:
    bool operator()() {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < std::chrono::milliseconds(100)) return false;
        m_last = now;
        py::gil_scoped_acquire gil;
        return PyErr_CheckSignals() != 0;
    }

  private:
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

// Energies of one step of a long batch: between steps Python's signals are checked. Large
// enough for every thread to get kBatchSplitMin energies (some 20 ms on eight threads, 0.15 s on
// one); the broadening, 0.1 ms an energy near an edge, goes in steps of 1024.
constexpr std::size_t kBatchStep = kBatchSplitMin * 8, kBroadenStep = 1024;

// f', f'', mu at energies (keV) or wavelengths (Å): three arrays of the input's shape; with
// `broaden`, the edges broadened by the core hole and `bandwidth`. The batch work runs
// without the GIL, split over `threads` threads (0: the default count) when the array is
// large, in steps that let Ctrl-C through.
py::tuple dispersion(const py::handle& element, Array values, bool energy, const std::string& data,
                     bool broaden, const py::handle& bandwidth, unsigned threads) {
    const Bandwidth band = bandwidthOf(bandwidth);
    const int z = atomicNumber(element);
    auto el = load(z, data);
    const std::size_t n = static_cast<std::size_t>(values.size());
    std::vector<py::ssize_t> shape(values.shape(), values.shape() + values.ndim());
    Array fp(shape), fpp(shape), mu(shape);
    const double* v = values.data();
    const PointKind kind = energy ? PointKind::Energy : PointKind::Wavelength;
    for (std::size_t i = 0; i < n; ++i)
        if (!pointAccepted(kind, v[i])) refuse(pointRefusal(kind, v[i]));
    // Energies are used as given; as zarvel-calc, the photon energy of a wavelength is
    // xkev / λ.
    std::vector<double> converted;
    if (!energy) {
        converted.resize(n);
        for (std::size_t i = 0; i < n; ++i) converted[i] = xkev / v[i];
    }
    const std::span<const double> kev = energy ? std::span<const double>(v, n) : converted;
    const std::span<double> fpOut(fp.mutable_data(), n), fppOut(fpp.mutable_data(), n),
        muOut(mu.mutable_data(), n);
    bool interrupted = false;
    {
        py::gil_scoped_release free;
        SignalCheck check;
        for (std::size_t at = 0; at < n && !interrupted; at += kBatchStep) {
            const std::size_t k = std::min(kBatchStep, n - at);
            fpCalcBatchThreads(*el, kev.subspan(at, k), fpOut.subspan(at, k), fppOut.subspan(at, k),
                               muOut.subspan(at, k), threads);
            interrupted = check();
        }
        if (broaden && !interrupted) {
            BroadenedCurves curves(*el, {true, band});
            for (std::size_t at = 0; at < n && !interrupted; at += kBroadenStep) {
                const std::size_t k = std::min(kBroadenStep, n - at);
                broadenValues(curves, kev.subspan(at, k), fpOut.subspan(at, k),
                              fppOut.subspan(at, k), muOut.subspan(at, k), threads);
                interrupted = check();
            }
        }
    }
    if (interrupted) throw py::error_already_set();
    return py::make_tuple(fp, fpp, mu);
}

// Raises zarvel.ScanError with the core's message, file and line.
[[noreturn]] void raiseScanError(const ScanError& e) {
    py::object err = g_scanError(textOf(e.what()));
    err.attr("file") = textOf(e.file());
    err.attr("line") = e.line();
    PyErr_SetObject(g_scanError.ptr(), err.ptr());
    throw py::error_already_set();
}

// An energy range (from, to) in eV, either order; None: the default.
std::optional<EvRange> rangeOf(const py::handle& h, const char* what) {
    if (h.is_none()) return std::nullopt;
    if (!py::isinstance<py::sequence>(h) || py::isinstance<py::str>(h) || py::len(h) != 2)
        throw py::type_error(std::string(what) + " must be (from, to) in eV, or None");
    const auto pair = py::reinterpret_borrow<py::sequence>(h);
    const double a = realOf(pair[0], what), b = realOf(pair[1], what);
    return EvRange{std::min(a, b), std::max(a, b)};
}

py::tuple scanValue(const ScanValue& v) {
    return py::make_tuple(scanKeV(v.energyEv), v.fp, v.fpp, v.fpFree, v.fppFree);
}

// The scan of `source` (a path, or (energies, signal) arrays) as `element`: its curves, MAD
// energies and fit, as a dict for the package to wrap.
py::dict scan(const py::handle& source, const py::handle& element, const std::string& edge,
              const std::string& signal, const py::handle& columns, const py::handle& preEdge,
              const py::handle& postEdge, const py::handle& remoteEv, double remoteOffsetEv,
              double smoothingEv, const py::handle& bandwidth, const std::string& data,
              double edgeShiftEv, const std::string& plot, const std::string& formula) {
    const int z = atomicNumber(element);
    if (!signal.empty() && signal != "fluorescence" && signal != "transmission")
        raise(PyExc_ValueError,
              "unknown signal " + quotedText(signal) + " (fluorescence or transmission)");
    ScanOptions options;
    options.edge = edge;
    options.preEdge = rangeOf(preEdge, "pre_edge_ev");
    options.postEdge = rangeOf(postEdge, "post_edge_ev");
    if (!remoteEv.is_none()) options.remoteEv = realOf(remoteEv, "remote_ev");
    options.remoteOffsetEv = remoteOffsetEv;
    options.smoothingEv = smoothingEv;
    options.edgeShiftEv = edgeShiftEv;
    options.broadening.bandwidth = bandwidthOf(bandwidth);
    refuse(scanOptionsRefusal(options));
    SignalCheck check;
    options.interrupted = [&check] { return check(); };
    auto el = load(z, data);
    ScanResult r;
    try {
        Scan scan;
        if (py::isinstance<py::tuple>(source) || py::isinstance<py::list>(source)) {
            if (!columns.is_none())
                throw py::type_error(
                    "columns choose a file's columns; arrays are (energies, "
                    "signal) already");
            const auto pair = py::reinterpret_borrow<py::sequence>(source);
            if (pair.size() != 2) throw py::type_error("scan arrays must be (energies, signal)");
            const Array e = Array::ensure(pair[0]), y = Array::ensure(pair[1]);
            if (!e || !y) throw py::error_already_set();
            scan = scanFromArrays(
                {e.data(), std::size_t(e.size())}, {y.data(), std::size_t(y.size())},
                signal == "transmission" ? SignalKind::transmission : SignalKind::fluorescence);
        } else {
            ScanReadOptions read;
            if (!columns.is_none()) {
                if (!py::isinstance<py::dict>(columns))
                    throw py::type_error("columns must be a dict of role: label or number");
                for (const auto& [role, column] : py::reinterpret_borrow<py::dict>(columns)) {
                    if (!py::isinstance<py::str>(role) ||
                        !(py::isinstance<py::str>(column) || isInteger(column)))
                        throw py::type_error(
                            "columns maps a role (str) to a label (str) or a number (int)");
                    refuse(setScanColumn(read, utf8Of(role),
                                         py::isinstance<py::str>(column)
                                             ? utf8Of(column)
                                             : utf8Of(py::str(column))));
                }
            }
            if (signal == "fluorescence") read.prefer = ScanReadOptions::Prefer::fluorescence;
            if (signal == "transmission") read.prefer = ScanReadOptions::Prefer::transmission;
            const auto path = py::reinterpret_steal<py::object>(PyOS_FSPath(source.ptr()));
            if (!path) throw py::error_already_set();
            const std::string name = py::isinstance<py::bytes>(path)
                                         ? std::string(py::reinterpret_borrow<py::bytes>(path))
                                         : utf8Of(path);
            py::gil_scoped_release free;
            scan = readScanFile(name, read);
        }
        py::gil_scoped_release free;
        r = analyseScan(scan, *el, options);
    } catch (const ScanError& e) {
        raiseScanError(e);
    } catch (const ScanInterrupted&) {
        throw py::error_already_set();  // the KeyboardInterrupt that SignalCheck found
    } catch (const BroadenError& e) {
        raise(PyExc_ValueError, e.what());
    }
    if (!plot.empty()) {
        // The picture zarvel-calc --plot writes, to the file named.
        std::string svg;
        bool written = false;
        {
            py::gil_scoped_release free;
            svg = scanPlotSvg(r);
            std::ofstream out(plot, std::ios::binary | std::ios::trunc);
            out.write(svg.data(), static_cast<std::streamsize>(svg.size()));
            written = static_cast<bool>(out.flush());
        }
        if (!written)
            raise(PyExc_OSError, shownText(plot, kShownPathChars) + ": the plot cannot be written");
    }
    // The crystal's fluorescence at the three energies, as zarvel-calc --scan --formula notes it.
    py::dict fluorescence;
    if (!formula.empty()) {
        PlanFluorescence notes;
        try {
            notes = scanFluorescence(r, formula, DataFiles::inFolder(data));
        } catch (const DataFileError& e) {
            raiseDataFileError(e);
        }
        if (!notes.error.empty()) raise(PyExc_ValueError, notes.error);
        for (std::size_t i = 0; i < notes.lines.size(); ++i)
            fluorescence[kMadEnergyNames[i]] = textOf(notes.lines[i]);
    }
    const std::size_t n = r.curve.size();
    Array energy(n), fp(n), fpp(n), fpFree(n), fppFree(n);
    for (std::size_t i = 0; i < n; ++i) {
        energy.mutable_data()[i] = scanKeV(r.curve[i].energyEv);
        fp.mutable_data()[i] = r.curve[i].fp;
        fpp.mutable_data()[i] = r.curve[i].fpp;
        fpFree.mutable_data()[i] = r.curve[i].fpFree;
        fppFree.mutable_data()[i] = r.curve[i].fppFree;
    }
    py::dict fit;
    fit["pre_edge_kev"] = py::make_tuple(r.fit.preEdge.fromEv / 1000, r.fit.preEdge.toEv / 1000);
    fit["post_edge_kev"] = py::make_tuple(r.fit.postEdge.fromEv / 1000, r.fit.postEdge.toEv / 1000);
    fit["scale"] = r.fit.scale;
    fit["offset"] = r.fit.offset;
    fit["slope_per_ev"] = r.fit.slope;
    fit["rms_residual_e"] = r.fit.rmsResidualE;
    fit["points"] = r.fit.points;
    py::list warnings;
    for (const std::string& w : r.warnings) warnings.append(textOf(w));
    py::dict out;
    out["file"] = textOf(r.file);
    out["element"] = textOf(r.symbol);
    out["z"] = r.z;
    out["edge"] = textOf(r.edge);
    out["edge_kev"] = r.edgeEv / 1000;
    out["signal"] = std::string(signalName(r.kind, r.kindKnown));
    out["signal_text"] = textOf(r.signalText);
    out["energy_kev"] = energy;
    out["fp"] = fp;
    out["fpp"] = fpp;
    out["fp_free"] = fpFree;
    out["fpp_free"] = fppFree;
    out["peak"] = scanValue(r.peak);
    out["inflection"] = scanValue(r.inflection);
    out["remote"] = scanValue(r.remote);
    out["fit"] = fit;
    out["warnings"] = warnings;
    out["method"] = textOf(r.method);
    py::dict sigma;
    if (r.uncertainty) {
        const ScanUncertainty& u = *r.uncertainty;
        for (const auto& [name, v] :
             {std::pair{"peak", u.peak}, std::pair{"inflection", u.inflection},
              std::pair{"remote", u.remote}})
            sigma[name] = py::make_tuple(v.energyEv, v.fp, v.fpp);
        out["noise"] = u.fromCounts ? "counts" : "scatter";
    } else {
        out["noise"] = py::none();
    }
    out["sigma"] = sigma;
    out["fluorescence"] = fluorescence;
    out["edge_shift_ev"] = r.edgeShiftEv;
    out["calibration_shift_ev"] = calibrationShift(r);
    return out;
}

// f0 at sin θ/λ (Å⁻¹) of the valence state `valence` ("" for the neutral atom, else the two
// characters after the symbol in the atom data file, e.g. "+2").
Array f0(const py::handle& element, Array sthl, const py::str& valenceText,
         const std::string& data) {
    const int z = atomicNumber(element);
    auto el = load(z, data);
    const std::string valence = utf8Of(valenceText);
    const std::string key = valence.empty() ? std::string("  ") : valence;
    const PValence val =
        key.size() == 2 ? TElement::FindValSym(el->Valences, key) : PValence(nullptr);
    if (!val)
        raise(PyExc_KeyError, std::string(elementSymbol(z)) + " has no form factor for valence " +
                                  quotedText(valence) + " in " +
                                  DataFiles::inFolder(data).atomData.string());
    std::vector<py::ssize_t> shape(sthl.shape(), sthl.shape() + sthl.ndim());
    Array out(shape);
    const double* s = sthl.data();
    double* o = out.mutable_data();
    for (py::ssize_t i = 0; i < sthl.size(); ++i) {
        refuse(sthlRefusal(s[i]));
        o[i] = ScatFac(*val, s[i]);
    }
    return out;
}

// (Z, symbol) of every element Li..Cf with a record in the data folder, in order of Z.
std::vector<std::pair<int, std::string>> elements(const std::string& data) {
    std::vector<std::pair<int, std::string>> list;
    const DataIndex index(DataFiles::inFolder(data));  // both files read once for all
    try {
        for (int z = 3; z <= kMaxAtomicNumber; ++z)
            if (index.load(z)) list.emplace_back(z, std::string(elementSymbol(z)));
    } catch (const DataFileError& e) {
        raiseDataFileError(e);
    }
    return list;
}

// (name, description, revision) of the folder's DATASET file, as the core reads it.
py::tuple dataSet(const std::string& data) {
    const DataSetInfo set = readDataSet(data);
    return py::make_tuple(textOf(set.name), textOf(set.description), textOf(set.revision));
}

// The text of zarvel-calc --version for the data folder `data`.
py::str versionOf(const std::string& data) {
    return textOf(versionText(readDataSet(data)));
}

// (edge name, orbital label, binding energy in keV) of every orbital of the data folder's
// element, in the order of the cross-section file: the energies its curves jump at.
std::vector<py::tuple> edges(const py::handle& element, const std::string& data) {
    auto el = load(atomicNumber(element), data);
    std::vector<py::tuple> list;
    for (const auto& o : el->Orbitals) {
        std::string name = o->Orbital.OrbName.str();
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        const auto level = atomicLevel(name);
        list.push_back(py::make_tuple(level ? textOf(level->label) : py::str(), textOf(name),
                                      o->Orbital.BindEn));
    }
    return list;
}

py::object optional(const std::optional<double>& v) {
    return v ? py::object(py::float_(*v)) : py::object(py::none());
}

// (edge, orbital, keV, jump, fluorescence yield, core-hole width in eV) of the built-in table.
std::vector<py::tuple> edgeTable(const py::handle& element) {
    const int z = atomicNumber(element);
    std::vector<py::tuple> list;
    for (const EdgeRecord& e : builtInLineTables().edges(z))
        list.push_back(py::make_tuple(e.name, orbitalName(e.shell), e.keV, optional(e.jump),
                                      optional(e.fluorescenceYield),
                                      optional(edgeWidthEv(z, e.shell))));
    return list;
}

// (name, IUPAC name, Siegbahn name, edge, keV, rate, fluorescence yield of the edge).
py::tuple lineTuple(const LineRecord& l) {
    const EdgeRecord* from = builtInLineTables().edge(l.z, l.shell);
    return py::make_tuple(l.name(), l.iupac, l.siegbahn, edgeName(l.shell), l.keV, l.rate,
                          optional(from ? from->fluorescenceYield : std::nullopt));
}

std::vector<py::tuple> lines(const py::handle& element) {
    std::vector<py::tuple> list;
    for (const LineRecord& l : builtInLineTables().lines(atomicNumber(element)))
        list.push_back(lineTuple(l));
    return list;
}

std::vector<std::pair<std::string, double>> costerKronig(const py::handle& element) {
    std::vector<std::pair<std::string, double>> list;
    for (const CosterKronigRecord& c : builtInLineTables().costerKronig(atomicNumber(element)))
        list.emplace_back(c.transition, c.probability);
    return list;
}

// (Z, symbol, kind, name, IUPAC name, keV, distance in eV, rate, yield), nearest first, as
// zarvel-calc --near lists them.
std::vector<py::tuple> near(double keV, double withinEv, const py::object& elements) {
    if (std::string r = pointRefusal(PointKind::Energy, keV); !r.empty())
        raise(PyExc_ValueError, r);
    if (std::string r = withinRefusal(withinEv, utf8Of(py::repr(py::float_(withinEv)))); !r.empty())
        raise(PyExc_ValueError, "within_ev: " + r);
    std::vector<int> zs;
    if (!elements.is_none()) {
        if (py::isinstance<py::str>(elements) || isInteger(elements))
            zs.push_back(atomicNumber(elements));
        else
            for (const py::handle& e : elements) {
                const int z = atomicNumber(e);
                if (std::find(zs.begin(), zs.end(), z) == zs.end()) zs.push_back(z);
            }
        if (zs.empty()) return {};  // none named: none searched
    }
    std::vector<py::tuple> list;
    for (const NearHit& h : findNear(builtInLineTables(), keV, withinEv, zs)) {
        const bool edge = h.edge != nullptr;
        list.push_back(py::make_tuple(
            h.z, std::string(elementSymbol(h.z)), edge ? "edge" : "line",
            edge ? h.edge->name : h.line->name(), edge ? h.edge->name : h.line->iupac, h.keV,
            h.distanceEv, edge ? py::object(py::none()) : py::object(py::float_(h.line->rate)),
            optional(h.fluorescenceYield)));
    }
    return list;
}

// (note, [(Z, symbol, edge, absorbed fraction, [(name, IUPAC name, keV, strength), ...])])
// of a crystal given as a formula (str) or {element: atoms}, its cross sections from the data
// folder's elements at `keV`, those of H and He (which the data files lack) xraylib's as the
// crystal takes them.
py::tuple fluorescenceAt(const py::object& composition, double keV, const std::string& data) {
    refuse(pointRefusal(PointKind::Energy, keV));
    std::vector<std::pair<int, double>> counts;
    if (py::isinstance<py::str>(composition)) {
        const std::string text = utf8Of(composition);
        try {
            for (const ElementCount& e : parseFormula(text).elements)
                counts.emplace_back(e.z, e.count);
        } catch (const FormulaError& e) {
            raise(PyExc_ValueError, "formula " + quotedText(text) + " at " + e.what());
        }
    } else {
        for (const auto& [element, n] : py::dict(composition)) {
            // H and He belong to a crystal's formula, though not to the computation.
            const int light =
                py::isinstance<py::str>(element) ? atomicNumberOf(utf8Of(element)) : 0;
            const int z = light == 1 || light == 2 ? light : atomicNumber(element);
            const double count = py::cast<double>(n);
            if (!(count > 0)) raise(PyExc_ValueError, "atoms of an element must be above 0");
            counts.emplace_back(z, count);
        }
    }
    std::vector<CrystalAtom> atoms;
    for (const auto& [z, count] : counts) {
        double mu = 0;
        if (computableZ(z)) {
            mu = photoAbsorptionBarn(*load(z, data), keV);
        } else {
            try {
                mu = xraylibPhotoBarn(z, keV);  // as the crystal takes H and He
            } catch (const AttenuationError&) {
                // outside 0.1-800 keV: H and He count as absorbing nothing
            }
        }
        atoms.push_back({z, count, mu});
    }
    const auto found = fluorescence(builtInLineTables(), keV, atoms);
    py::list elements;
    for (const FluorescingElement& f : found) {
        py::list lines;
        for (const FluorescentLine& l : f.lines)
            lines.append(py::make_tuple(l.line->name(), l.line->iupac, l.line->keV, l.strength));
        elements.append(py::make_tuple(f.z, std::string(elementSymbol(f.z)), f.edge->name,
                                       f.absorbedFraction, lines));
    }
    return py::make_tuple(fluorescenceNote(keV, found), elements);
}

// The beam path's material of Python's arguments: a name or formula and None or numbers;
// ValueError with the core's message.
MaterialRequest materialRequest(const py::handle& text, const py::handle& density,
                                const py::handle& pressure, const py::handle& temperature) {
    if (!py::isinstance<py::str>(text))
        throw py::type_error("material must be a name or a formula (str)");
    auto optional = [](const py::handle& h, const char* what) -> std::optional<double> {
        if (h.is_none()) return std::nullopt;
        return realOf(h, what);
    };
    return {utf8Of(text), optional(density, "density"), optional(pressure, "pressure"),
            optional(temperature, "temperature")};
}

Material resolved(const MaterialRequest& request) {
    try {
        return resolveMaterial(request);
    } catch (const OpticsError& e) {
        raise(PyExc_ValueError, e.what());
    }
}

}  // namespace

// The energies of an array, each accepted by the materials' check; ValueError otherwise.
std::span<const double> opticsEnergies(const Array& values) {
    const double* v = values.data();
    const std::size_t n = static_cast<std::size_t>(values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(v[i] >= opticsMinKev() && v[i] <= opticsMaxKev())) {
            std::string refusal = pointRefusal(PointKind::Energy, v[i]);
            refuse(refusal.empty() ? opticsEnergyRefusal(v[i]) : refusal);
        }
    return {v, n};
}

namespace {

// Energies per task of the beam path's work on the batch pool.
constexpr std::size_t kOpticsChunk = 4096;

}  // namespace

// `work(first, count)` over [0, n) in chunks, on the batch pool when `threads` is not 1.
void inChunks(std::size_t n, unsigned threads,
              const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t chunks = (n + kOpticsChunk - 1) / kOpticsChunk;
    auto one = [&](std::size_t c) {
        const std::size_t first = c * kOpticsChunk;
        work(first, std::min(kOpticsChunk, n - first));
    };
    if (threads == 1 || chunks <= 1) {
        for (std::size_t c = 0; c < chunks; ++c) one(c);
        return;
    }
    batchPool().run(chunks, one);
}

// Elements of the data folder, with the module's errors: DataFileError, KeyError for an
// element the files lack.
ElementCache elementCache(const std::string& data) {
    return ElementCache([data](int z) { return load(z, data); });
}

namespace {

// A material's name, Hill formula, state, density (g/cm³), molar mass (g/mol), density
// source, pressure (bar) and temperature (K), the last two None but for a gas.
py::tuple materialInfo(const py::handle& text, const py::handle& density,
                       const py::handle& pressure, const py::handle& temperature) {
    const Material m = resolved(materialRequest(text, density, pressure, temperature));
    auto optional = [](const std::optional<double>& v) {
        return v ? py::object(py::float_(*v)) : py::object(py::none());
    };
    return py::make_tuple(textOf(m.name), textOf(hillFormulaText(m.formula)),
                          textOf(std::string(stateName(m.state))), m.density, m.molarMass,
                          textOf(m.densitySource), optional(m.pressureBar),
                          optional(m.temperatureK));
}

// δ, β, μ_photo and μ_total (cm⁻¹) of a material at energies (keV): four arrays of their
// shape, computed without the GIL.
py::tuple materialValues(const py::handle& text, const py::handle& density,
                         const py::handle& pressure, const py::handle& temperature, Array energies,
                         const std::string& data, unsigned threads) {
    const Material m = resolved(materialRequest(text, density, pressure, temperature));
    const std::span<const double> kev = opticsEnergies(energies);
    std::vector<py::ssize_t> shape(energies.shape(), energies.shape() + energies.ndim());
    Array delta(shape), beta(shape), photo(shape), total(shape);
    ElementCache cache = elementCache(data);
    std::optional<MaterialOptics> optics;
    try {
        optics.emplace(std::vector<Material>{m}, cache);
    } catch (const OpticsError& e) {
        raise(PyExc_KeyError, e.what());
    }
    double *d = delta.mutable_data(), *b = beta.mutable_data(), *p = photo.mutable_data(),
           *t = total.mutable_data();
    {
        py::gil_scoped_release free;
        inChunks(kev.size(), threads, [&](std::size_t first, std::size_t count) {
            std::vector<std::vector<OpticalValues>> v;
            optics->compute(kev.subspan(first, count), v);
            for (std::size_t i = 0; i < count; ++i) {
                d[first + i] = v[0][i].delta;
                b[first + i] = v[0][i].beta;
                p[first + i] = v[0][i].muPhoto;
                t[first + i] = v[0][i].muTotal;
            }
        });
    }
    return py::make_tuple(delta, beta, photo, total);
}

// A layer of Python's arguments: (name or formula, density, pressure, temperature,
// thickness in mm); ValueError naming the layer for a bad one.
Layer layerOf(const py::handle& h, const std::string& what) {
    const auto t = py::reinterpret_borrow<py::tuple>(h);
    Layer layer;
    try {
        layer.material = resolved(materialRequest(t[0], t[1], t[2], t[3]));
        layer.thicknessMm = realOf(t[4], "thickness_mm");
    } catch (py::error_already_set& e) {
        if (!e.matches(PyExc_ValueError) && !e.matches(PyExc_TypeError)) throw;
        raise(e.matches(PyExc_ValueError) ? PyExc_ValueError : PyExc_TypeError,
              what + ": " + py::str(e.value()).cast<std::string>());
    }
    if (!(layer.thicknessMm >= 0 && layer.thicknessMm <= kMaxLayerMm))
        raise(PyExc_ValueError,
              what + ": the thickness must be from 0 to " + limitText(kMaxLayerMm) + " mm");
    return layer;
}

// The transmission of `layers` at energies (keV), and the fraction the `detector` layer
// (None: none) absorbs: an array of their shape and another or None, without the GIL.
py::tuple transmission(const py::list& layers, const py::handle& detector, Array energies,
                       const std::string& data, unsigned threads) {
    std::vector<Layer> stackLayers;
    for (std::size_t i = 0; i < layers.size(); ++i)
        stackLayers.push_back(layerOf(layers[i], "layer " + std::to_string(i + 1)));
    std::optional<Layer> sensor;
    if (!detector.is_none()) sensor = layerOf(detector, "detector");
    const std::span<const double> kev = opticsEnergies(energies);
    std::vector<py::ssize_t> shape(energies.shape(), energies.shape() + energies.ndim());
    Array transmitted(shape), absorbed(sensor ? shape : std::vector<py::ssize_t>{0});
    ElementCache cache = elementCache(data);
    std::optional<StackOptics> stack;
    try {
        stack.emplace(std::move(stackLayers), sensor, cache);
    } catch (const OpticsError& e) {
        raise(PyExc_KeyError, e.what());
    }
    double *t = transmitted.mutable_data(), *a = absorbed.mutable_data();
    {
        py::gil_scoped_release free;
        inChunks(kev.size(), threads, [&](std::size_t first, std::size_t count) {
            stack->compute(kev.subspan(first, count), {t + first, count},
                           sensor ? std::span<double>(a + first, count) : std::span<double>());
        });
    }
    return py::make_tuple(transmitted, sensor ? py::object(absorbed) : py::object(py::none()));
}

}  // namespace
}  // namespace zarvel

PYBIND11_MODULE(_zarvel, m) {
    using namespace zarvel;
    bindReferences(m);
    m.doc() = "Zarvel's core: f', f'' and mu by the Cromer-Liberman method (see zarvel).";
    g_dataFileError = py::reinterpret_borrow<py::object>(
        PyErr_NewException("zarvel.DataFileError", PyExc_OSError, nullptr));
    m.attr("DataFileError") = g_dataFileError;
    g_scanError = py::reinterpret_borrow<py::object>(
        PyErr_NewException("zarvel.ScanError", PyExc_ValueError, nullptr));
    m.attr("ScanError") = g_scanError;
    m.attr("SI111_BANDWIDTH") = kSi111Bandwidth;
    m.attr("SCAN_REMOTE_OFFSET_EV") = kScanRemoteOffsetEv;
    m.attr("XKEV") = xkev;
    m.attr("MIN_KEV") = kMinKev;
    m.attr("MAX_KEV") = kMaxKev;
    m.attr("MAX_THREADS") = kMaxBatchThreads;
    m.attr("MAX_SCAN_POINTS") = kMaxScanPoints;
    m.attr("__version__") = zarvelVersion();
    m.def("dispersion", &zarvel::dispersion, py::arg("element"), py::arg("values"),
          py::arg("energy"), py::arg("data"), py::arg("broaden"), py::arg("bandwidth"),
          py::arg("threads") = 0);
    m.def("scan", &zarvel::scan, py::arg("source"), py::arg("element"), py::arg("edge"),
          py::arg("signal"), py::arg("columns"), py::arg("pre_edge_ev"), py::arg("post_edge_ev"),
          py::arg("remote_ev"), py::arg("remote_offset_ev"), py::arg("smoothing_ev"),
          py::arg("bandwidth"), py::arg("data"), py::arg("edge_shift_ev") = 0.0,
          py::arg("plot") = std::string(), py::arg("formula") = std::string());
    m.def("f0", &zarvel::f0, py::arg("element"), py::arg("sthl"), py::arg("valence"),
          py::arg("data"));
    m.def("elements", &zarvel::elements, py::arg("data"));
    m.def("edges", &zarvel::edges, py::arg("element"), py::arg("data"));
    m.def("edge_table", &zarvel::edgeTable, py::arg("element"));
    m.def("lines", &zarvel::lines, py::arg("element"));
    m.def("coster_kronig", &zarvel::costerKronig, py::arg("element"));
    m.def("fluorescence", &zarvel::fluorescenceAt, py::arg("composition"), py::arg("energy_kev"),
          py::arg("data"));
    m.def("near", &zarvel::near, py::arg("energy_kev"), py::arg("within_ev"), py::arg("elements"));
    m.attr("DEFAULT_WITHIN_EV") = kDefaultWithinEv;
    m.attr("LINES_SOURCE") = builtInLineTables().source();
    m.def("data_set", &zarvel::dataSet, py::arg("data"));
    m.def("version_text", &zarvel::versionOf, py::arg("data"));
    bindCalc(m);
    m.attr("MIN_OPTICS_KEV") = opticsMinKev();
    m.attr("MAX_OPTICS_KEV") = opticsMaxKev();
    m.def("material_info", &zarvel::materialInfo, py::arg("material"), py::arg("density"),
          py::arg("pressure"), py::arg("temperature"));
    m.def("material_values", &zarvel::materialValues, py::arg("material"), py::arg("density"),
          py::arg("pressure"), py::arg("temperature"), py::arg("energies"), py::arg("data"),
          py::arg("threads") = 0);
    m.def("transmission", &zarvel::transmission, py::arg("layers"), py::arg("detector"),
          py::arg("energies"), py::arg("data"), py::arg("threads") = 0);
    bindMirror(m);
}
