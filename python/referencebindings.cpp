// The Python module's look-ups of the published tables (zarvel.references) and the other data
// set's folder for the spread (zarvel.dispersion(references=True)).
#include "referencebindings.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "element/atomdata.h"
#include "element/symbols.h"
#include "references/otherset.h"
#include "references/references.h"
#include "references/trust.h"

namespace py = pybind11;

namespace zarvel {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

// {"chantler_fp": array, "chantler_fpp": array, ...} of element z at the energies (keV), NaN
// outside a table's range; the tables by name, in the order given.
// The atomic number of a symbol or number, by the core's rule and message.
int atomicNumberOf(const py::object& element) {
    std::string text;
    if (py::isinstance<py::str>(element)) {
        text = py::str(element);
    } else {
        // An int, or a NumPy integer (anything with __index__), but no bool.
        PyObject* n = py::isinstance<py::bool_>(element) ? nullptr : PyNumber_Index(element.ptr());
        if (!n) {
            PyErr_Clear();
            throw py::type_error("element must be a symbol (str) or an atomic number (int)");
        }
        text = py::str(py::reinterpret_steal<py::object>(n));
    }
    const auto found = computableElement(text);
    if (found.index() == 1) throw py::value_error(std::get<std::string>(found));
    return std::get<int>(found);
}

py::dict referenceArrays(const py::object& element, const Array& kev,
                         const std::vector<std::string>& tables) {
    const int z = atomicNumberOf(element);
    std::vector<ReferenceSource> sources;
    for (const std::string& name : tables) {
        const auto s = referenceByName(name);
        if (!s)
            throw py::value_error("unknown reference table '" + name + "' (" +
                                  referenceNamesText() + ")");
        sources.push_back(*s);
    }
    py::dict out;
    const auto n = kev.size();
    const double* e = kev.data();
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    for (ReferenceSource s : sources) {
        Array fp(kev.request().shape), fpp(kev.request().shape);
        double* a = fp.mutable_data();
        double* b = fpp.mutable_data();
        const ReferenceTable& t = builtInReference(s);
        for (py::ssize_t i = 0; i < n; ++i) {
            a[i] = t.fp(z, e[i]).value_or(kNone);
            b[i] = t.fpp(z, e[i]).value_or(kNone);
        }
        const std::string name(referenceName(s));
        out[py::str(name + "_fp")] = fp;
        out[py::str(name + "_fpp")] = fpp;
    }
    return out;
}

// The warnings of element z (of the data folder `data`) at the energies: none when the
// element cannot be loaded (dispersion has raised for that already).
std::vector<std::string> pointWarningTexts(const py::object& element, const Array& kev,
                                           const std::string& data, bool broadened) {
    const int z = atomicNumberOf(element);
    std::unique_ptr<TElement> el;
    try {
        el = lookupElement(z, DataFiles::inFolder(data)).element;
    } catch (const std::exception&) {
        return {};
    }
    if (!el) return {};
    PointChecker check(*el, broadened);
    check.add(std::span<const double>(kev.data(), static_cast<std::size_t>(kev.size())));
    return check.warnings("broaden=True or zarvel.scan");
}

}  // namespace

void bindReferences(py::module_& m) {
    m.def("references", &referenceArrays, py::arg("element"), py::arg("energy_kev"),
          py::arg("tables"));
    m.def(
        "other_data_set",
        [](const std::string& folder) -> py::object {
            const auto other = otherDataSetFolder(folder);
            if (!other) return py::none();
            return py::str(other->string());
        },
        py::arg("folder"));
    m.def("point_warnings", &pointWarningTexts, py::arg("element"), py::arg("energy_kev"),
          py::arg("data"), py::arg("broadened"));
    m.attr("TRUSTED_MIN_KEV") = kTrustedMinKev;
    m.attr("REFERENCE_TABLES") = py::str(referenceNamesText());
    m.attr("NOTED_SPREAD") = kNotedSpread;
}

}  // namespace zarvel
