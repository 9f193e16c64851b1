// The work the page's benchmark times, and the native benchmark beside it: the 96 × 541 grid.
#pragma once

#include <filesystem>

namespace zarvel {

/// Loads Li to Cf from the data set in `folder` (one DataIndex) and computes f′, f″ and μ of
/// each at the 541 wavelengths of the curves' grid by the batch path, as zarvel-calc --grid
/// does on one thread (without writing the table). Returns the sum of every f″, so that no
/// part of the work can be left out.
double computeGrid96x541(const std::filesystem::path& folder);

}  // namespace zarvel
