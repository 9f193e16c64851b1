// The Python module's bindings of the published tables (references/).
#pragma once

#include <pybind11/pybind11.h>

namespace zarvel {

/// Adds references(z, energy_kev, tables), other_data_set(folder), REFERENCE_TABLES and
/// NOTED_SPREAD to the extension module.
void bindReferences(pybind11::module_& m);

}  // namespace zarvel
