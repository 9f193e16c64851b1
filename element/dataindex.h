// An index of both data files, each read once, from which any element loads.
#pragma once

#include <optional>
#include <unordered_map>

#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/datafiles.h"
#include "element/elementlookup.h"
#include "element/textfile.h"

namespace zarvel {

/// Both data files read whole at construction (about 0.5 MB for the full set), with the
/// place of every ATOMDATA.ASC record and of the first run of XSECT.DAT blocks of every
/// atomic number, found in one pass over each file. Loading many elements from it reads
/// no file again.
///
/// load(z) gives exactly what lookupElement(z, files) gives: the same element and values,
/// the same missing file, the same DataFileError. So the construction itself does not
/// throw: a file that cannot be read, or a header that cannot be parsed, is thrown by every
/// load that would have met it. load is const and may run on several threads at once.
class DataIndex {
  public:
    explicit DataIndex(const DataFiles& files = {});

    /// The element of atomic number `z`, or the file that lacks it (see ElementLookup).
    /// Throws DataFileError as lookupElement does (2: file missing, unreadable or too large;
    /// 106: malformed header before the element's, truncated record, faulty orbital block).
    ElementLookup load(int z) const;

    const DataFiles& files() const { return m_files; }

  private:
    struct Place {
        TextFile::Position position;  ///< just after the header (record) or its Z (block)
        RecordHeader header;          ///< the record's header (ATOMDATA.ASC only)
    };
    // One file's text and the first place of every atomic number in it, up to the header
    // that stopped the pass, if one did.
    struct FileIndex {
        std::optional<TextFile> text;
        std::optional<DataFileError> unreadable;
        std::unordered_map<short, Place> first;
        std::optional<DataFileError> stop;
    };

    static void open(FileIndex& index, const std::filesystem::path& path);
    // The place of `z`, or null when the file has none; throws what stopped the pass when
    // `z` is not found before it.
    static const Place* find(const FileIndex& index, int z);

    DataFiles m_files;
    FileIndex m_atomData;
    FileIndex m_xsect;
};

}  // namespace zarvel
