// Where exported numbers come from: the program, its version, the data set and the library of
// the scattering cross sections.
#pragma once

#include <filesystem>
#include <string>

#include "element/version.h"

namespace zarvel {

/// The data set and the scattering cross sections behind a set of values.
struct DataSource {
    std::string dataSet;        ///< short name ("kissel-pratt"), or the folder of a user's own set
    std::string description;    ///< one line; empty when the set has none
    std::string scattering;     ///< library of the coherent and incoherent cross sections
    std::string revision = {};  ///< the DATASET file's revision line; empty when it has none
};

/// The data set of `folder` by the DATASET convention: its first line names the set, its
/// second describes it, its third gives the revision. A folder without that file is a
/// user's own set, named by its path.
/// `scattering` is filled from the attenuation module ("xraylib 4.0.0").
DataSource readDataSource(const std::filesystem::path& folder);

/// "Zarvel 1.1, data set kissel-pratt (Kissel–Pratt …), revision 2026-12-22 from …": one line
/// for a format's comment or source field.
std::string sourceText(const DataSource& source);

/// "Zarvel 1.1, data set kissel-pratt": the program and the set's name without its
/// description, for a field that every row repeats (CIF's _atom_type_scat_dispersion_source;
/// the description stands once, in the comment before the loop).
std::string shortSourceText(const DataSource& source);

}  // namespace zarvel
