// Reading one element from the atom data file ATOMDATA.ASC (and its orbitals from XSECT.DAT).
#pragma once

#include <memory>
#include <string_view>

#include "element/datafiles.h"
#include "element/element.h"
#include "element/elementlookup.h"

namespace zarvel {

class TextFile;

/// Builds the element of atomic number `AtomId`: symbol, size data, valences and isotopes
/// from the atom data file, then its orbitals (NewOrbitals). Both files are read afresh.
/// When no record has that number the result names the atom data file, and the
/// cross-section file is not read; when the record has no block in the cross-section file
/// the result names that file. Throws DataFileError (2: a file missing, unreadable or over
/// TextFile::kMaxBytes; 106: a malformed header token, the end of the file inside the
/// element's record, or any fault of its orbital blocks).
ElementLookup lookupElement(int AtomId, const DataFiles& files = {});

/// lookupElement's element: null when either file has no data for `AtomId`.
std::unique_ptr<TElement> NewElement(int AtomId, const DataFiles& files = {});

// The steps of lookupElement, shared with the data index.

/// A record's header: its atomic number, its count of lines and the line it stands on.
struct RecordHeader {
    short Z = 0;
    short N = 0;
    int line = 0;
};
/// Reads a header's two tokens and skips the rest of its line.
RecordHeader readRecordHeader(TextFile& AtDatFile);
/// Skips the lines of a record whose header was read.
void skipRecord(TextFile& AtDatFile, const RecordHeader& head);
/// Reads the lines of the record whose header was just read and builds its element
/// (without orbitals). The end of the file before the N-th line is error 106.
std::unique_ptr<TElement> readRecord(TextFile& AtDatFile, const RecordHeader& head);

// The steps of readRecord, on one record line (at most 80 characters).
void GetSiz(std::string_view AtStr, ElemRec& ElemDat);
void GetValence(std::string_view AtStr, ValRec& AValence);
void GetIsotope(std::string_view AtStr, IsoRec& AnIsotope);

/// Element symbol from positions 4-5 of a line: lower case, then the first letter (or the
/// second, after a blank) upper case. Missing characters count as blanks.
SElemSym symbolFromLine(std::string_view line);

}  // namespace zarvel
