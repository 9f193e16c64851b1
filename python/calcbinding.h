// The binding of zarvel-calc's whole run (calcbinding.cpp).
#pragma once

#include <pybind11/pybind11.h>

namespace zarvel {

/// Adds _zarvel.calc(args) -> (status, output bytes, message bytes).
void bindCalc(pybind11::module_& m);

}  // namespace zarvel
