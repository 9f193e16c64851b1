// Reading one element from the atom data file ATOMDATA.ASC (and its orbitals from XSECT.DAT).
#pragma once

#include <memory>
#include <string_view>

#include "element/datafiles.h"
#include "element/element.h"

namespace zarvel {

/// Builds the element of atomic number `AtomId`: symbol, size data, valences and isotopes
/// from the atom data file, then its orbitals (NewOrbitals). Both files are read afresh.
/// Returns null, without reading the cross-section file, when no record has that number.
/// Throws DataFileError (2: file missing, 106: malformed header token or orbital token).
std::unique_ptr<TElement> NewElement(int AtomId, const DataFiles& files = {});

// The steps of NewElement, on one record line (at most 80 characters).
void GetSiz(std::string_view AtStr, ElemRec& ElemDat);
void GetValence(std::string_view AtStr, ValRec& AValence);
void GetIsotope(std::string_view AtStr, IsoRec& AnIsotope);

/// Element symbol from positions 4-5 of a line: lower case, then the first letter (or the
/// second, after a blank) upper case. Missing characters count as blanks.
SElemSym symbolFromLine(std::string_view line);

}  // namespace zarvel
