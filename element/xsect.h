// Reading an element's orbitals from the cross-section file XSECT.DAT.
#pragma once

#include <filesystem>

#include "element/element.h"

namespace zarvel {

class TextFile;

/// Appends to `AnElement` the orbitals of the first run of blocks whose atomic number is
/// its ElZ, converted for the computation, and sets ElEterm from the last orbital of a
/// non-zero case. Returns false, leaving the element as it was, when the file has no block
/// of that number. Throws DataFileError (2: file missing or unreadable; 106: malformed
/// token, the end of the file inside a block, a binding or table energy that is not
/// positive, or an energy, cross section or energy term of magnitude above 1e30; the
/// pair-11 energy of case 1 and 2, which is not used, is not checked).
bool NewOrbitals(TElement& AnElement, const std::filesystem::path& xsectFile = "XSECT.DAT");

// The steps of NewOrbitals, shared with the data index.

/// Reads a block's first two characters (its symbol, never compared) and its atomic number.
short readBlockHeader(TextFile& XSectFile);
/// Skips the three lines of a block whose header was read.
void skipBlock(TextFile& XSectFile);
/// Reads headers from the current position, skipping blocks of other numbers, until one of
/// `ElZ`; true then, with the file just after that block's atomic number.
bool findBlocks(TextFile& XSectFile, short ElZ);
/// Reads the run of blocks of AnElement's ElZ whose first header was just read.
void readBlocks(TextFile& XSectFile, TElement& AnElement);

/// Exchange sort of the index array `Indx[0..N-1]` so that XP[Indx[i]] ascend; equal
/// values are exchanged too, so they end up in descending index order.
void FPSort(int N, const Vec11& XP, VecI11& Indx);

}  // namespace zarvel
