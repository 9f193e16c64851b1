// Mirrors, multilayers and monochromator crystals for Python: NumPy arrays in and out, the
// work without the GIL on the batch pool, the core's messages as ValueError.
#include "mirrorbinding.h"

#include <optional>

#include "optics/crystals.h"
#include "optics/mirrortext.h"
#include "optics/opticserror.h"

namespace py = pybind11;

namespace zarvel {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

[[noreturn]] void valueError(const std::string& message) {
    throw py::value_error(message);
}

// A mirror of Python's arguments: ("mirror", "Pt:30nm,Si") or ("multilayer",
// "W:B4C@2.52:2.5:0.5:50", substrate, capping).
Mirror mirrorOf(const std::string& kind, const std::string& text, const std::string& substrate,
                const std::string& capping, double roughnessA) {
    if (!(roughnessA >= 0 && roughnessA <= 1e4))
        valueError("the roughness must be from 0 to 10000 Å");
    try {
        return kind == "multilayer" ? parseMultilayer(text, substrate, capping, roughnessA)
                                    : parseMirror(text, roughnessA);
    } catch (const OpticsError& e) {
        valueError(e.what());
    }
}

Polarization polarizationOf(const std::string& text) {
    try {
        return parsePolarization(text);
    } catch (const OpticsError& e) {
        valueError(e.what());
    }
}

std::vector<py::ssize_t> shapeOf(const Array& a) {
    return {a.shape(), a.shape() + a.ndim()};
}

MirrorReflectivity reflectivity(const Mirror& m, ElementCache& cache) {
    try {
        return MirrorReflectivity(m, cache);
    } catch (const OpticsError& e) {
        throw py::key_error(e.what());
    }
}

Array overEnergy(const std::string& kind, const std::string& text, const std::string& substrate,
                 const std::string& capping, double roughnessA, Array energies, double angleMrad,
                 const std::string& polarization, const std::string& data, unsigned threads) {
    const Mirror m = mirrorOf(kind, text, substrate, capping, roughnessA);
    const Polarization pol = polarizationOf(polarization);
    if (!(angleMrad >= 0 && angleMrad <= 1570.8))
        valueError("a grazing angle must be from 0 to 1570.8 mrad (90°)");
    const std::span<const double> kev = opticsEnergies(energies);
    Array out(shapeOf(energies));
    ElementCache cache = elementCache(data);
    const MirrorReflectivity r = reflectivity(m, cache);
    double* o = out.mutable_data();
    {
        py::gil_scoped_release free;
        inChunks(kev.size(), threads, [&](std::size_t first, std::size_t count) {
            r.overEnergy(kev.subspan(first, count), angleMrad, pol, {o + first, count});
        });
    }
    return out;
}

Array overAngle(const std::string& kind, const std::string& text, const std::string& substrate,
                const std::string& capping, double roughnessA, double energy, Array angles,
                const std::string& polarization, const std::string& data, unsigned threads) {
    const Mirror m = mirrorOf(kind, text, substrate, capping, roughnessA);
    const Polarization pol = polarizationOf(polarization);
    if (std::string why = opticsEnergyRefusal(energy); !why.empty()) valueError(why);
    const double* a = angles.data();
    const std::size_t n = static_cast<std::size_t>(angles.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(a[i] >= 0 && a[i] <= 1570.8))
            valueError("a grazing angle must be from 0 to 1570.8 mrad (90°)");
    Array out(shapeOf(angles));
    ElementCache cache = elementCache(data);
    const MirrorReflectivity r = reflectivity(m, cache);
    double* o = out.mutable_data();
    {
        py::gil_scoped_release free;
        inChunks(n, threads, [&](std::size_t first, std::size_t count) {
            r.overAngle(energy, {a + first, count}, pol, {o + first, count});
        });
    }
    return out;
}

MonochromatorCrystal crystalOf(const std::string& crystal, int h, int k, int l,
                               ElementCache& cache) {
    const CubicCrystal* c = findCrystal(crystal);
    if (!c) {
        try {
            parseReflection(crystal + "111");
        } catch (const OpticsError& e) {
            valueError(e.what());
        }
        valueError("unknown crystal '" + crystal + "'");
    }
    if (std::string why = forbiddenReflection(*c, h, k, l); !why.empty()) valueError(why);
    try {
        return MonochromatorCrystal(*c, h, k, l, cache);
    } catch (const OpticsError& e) {
        throw py::key_error(e.what());
    }
}

// The six figures at each energy: arrays of the energies' shape.
py::tuple crystalValues(const std::string& crystal, int h, int k, int l, Array energies,
                        const std::string& polarization, double temperatureK,
                        const std::string& data, unsigned threads) {
    const Polarization pol = polarizationOf(polarization);
    if (!(temperatureK >= 0 && temperatureK <= 1e4))
        valueError("the temperature must be from 0 to 10000 K (0: no Debye–Waller factor)");
    ElementCache cache = elementCache(data);
    const MonochromatorCrystal c = crystalOf(crystal, h, k, l, cache);
    const double* e = energies.data();
    const std::size_t n = static_cast<std::size_t>(energies.size());
    for (std::size_t i = 0; i < n; ++i)
        if (std::string why = c.energyRefusal(e[i]); !why.empty()) valueError(why);
    const auto shape = shapeOf(energies);
    Array bragg(shape), width(shape), ev(shape), rel(shape), peak(shape), integral(shape);
    double *b = bragg.mutable_data(), *w = width.mutable_data(), *v = ev.mutable_data(),
           *r = rel.mutable_data(), *p = peak.mutable_data(), *g = integral.mutable_data();
    {
        py::gil_scoped_release free;
        inChunks(n, threads, [&](std::size_t first, std::size_t count) {
            for (std::size_t i = first; i < first + count; ++i) {
                const CrystalValues x = c.at(e[i], pol, temperatureK);
                b[i] = x.braggDeg, w[i] = x.darwinWidthUrad, v[i] = x.energyWidthEv;
                r[i] = x.relativeBandwidth, p[i] = x.peakReflectivity, g[i] = x.integratedUrad;
            }
        });
    }
    return py::make_tuple(bragg, width, ev, rel, peak, integral);
}

Array rockingCurve(const std::string& crystal, int h, int k, int l, double energy, Array offsets,
                   const std::string& polarization, double temperatureK, const std::string& data) {
    const Polarization pol = polarizationOf(polarization);
    ElementCache cache = elementCache(data);
    const MonochromatorCrystal c = crystalOf(crystal, h, k, l, cache);
    if (std::string why = c.energyRefusal(energy); !why.empty()) valueError(why);
    Array out(shapeOf(offsets));
    const std::size_t n = static_cast<std::size_t>(offsets.size());
    c.rockingCurve(energy, pol, temperatureK, {offsets.data(), n}, {out.mutable_data(), n});
    return out;
}

}  // namespace

void bindMirror(py::module_& m) {
    m.def("mirror_over_energy", &overEnergy, py::arg("kind"), py::arg("text"), py::arg("substrate"),
          py::arg("capping"), py::arg("roughness"), py::arg("energies"), py::arg("angle_mrad"),
          py::arg("polarization"), py::arg("data"), py::arg("threads") = 0);
    m.def("mirror_over_angle", &overAngle, py::arg("kind"), py::arg("text"), py::arg("substrate"),
          py::arg("capping"), py::arg("roughness"), py::arg("energy"), py::arg("angles_mrad"),
          py::arg("polarization"), py::arg("data"), py::arg("threads") = 0);
    m.def("crystal_values", &crystalValues, py::arg("crystal"), py::arg("h"), py::arg("k"),
          py::arg("l"), py::arg("energies"), py::arg("polarization"), py::arg("temperature"),
          py::arg("data"), py::arg("threads") = 0);
    m.def("rocking_curve", &rockingCurve, py::arg("crystal"), py::arg("h"), py::arg("k"),
          py::arg("l"), py::arg("energy"), py::arg("offsets_urad"), py::arg("polarization"),
          py::arg("temperature"), py::arg("data"));
    m.attr("ROOM_TEMPERATURE_K") = kRoomTemperatureK;
}

}  // namespace zarvel
