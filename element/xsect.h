// Reading an element's orbitals from the cross-section file XSECT.DAT.
#pragma once

#include <filesystem>

#include "element/element.h"

namespace zarvel {

/// Appends to `AnElement` the orbitals of the first run of blocks whose atomic number is
/// its ElZ, converted for the computation, and sets ElEterm from the last orbital of a
/// non-zero case. An element without blocks keeps no orbitals. Throws DataFileError
/// (2: file missing, 106: malformed token, a binding or table energy that is not positive,
/// or an energy, cross section or energy term of magnitude above 1e30; the pair-11 energy
/// of case 1 and 2, which is not used, is not checked).
void NewOrbitals(TElement& AnElement, const std::filesystem::path& xsectFile = "XSECT.DAT");

/// Exchange sort of the index array `Indx[0..N-1]` so that XP[Indx[i]] ascend; equal
/// values are exchanged too, so they end up in descending index order.
void FPSort(int N, const Vec11& XP, VecI11& Indx);

}  // namespace zarvel
