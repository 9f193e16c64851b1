// The binding of mirrors, multilayers and monochromator crystals (mirrorbinding.cpp), and
// what it takes from the module's beam-path binding (zarvelmodule.cpp).
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <functional>
#include <span>
#include <string>

#include "crystal/elementcache.h"

namespace zarvel {

/// Adds _zarvel.mirror_over_energy, mirror_over_angle, crystal_values and rocking_curve.
void bindMirror(pybind11::module_& m);

/// Of zarvelmodule.cpp: the energies of an array, each within the materials' (ValueError
/// otherwise); `work(first, count)` over [0, n) in chunks on the batch pool unless `threads`
/// is 1; the elements of the data folder with the module's errors.
std::span<const double> opticsEnergies(
    const pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast>& values);
void inChunks(std::size_t n, unsigned threads,
              const std::function<void(std::size_t, std::size_t)>& work);
ElementCache elementCache(const std::string& data);

}  // namespace zarvel
