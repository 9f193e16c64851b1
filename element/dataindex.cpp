// DataIndex: one pass over each data file, then elements loaded from the places found.
#include "element/dataindex.h"

#include <limits>

#include "element/xsect.h"

namespace zarvel {

void DataIndex::open(FileIndex& index, const std::filesystem::path& path) {
    try {
        index.text.emplace(path);
    } catch (const DataFileError& e) {
        index.unreadable = e;
    }
}

DataIndex::DataIndex(const DataFiles& files) : m_files(files) {
    open(m_atomData, files.atomData);
    if (m_atomData.text) {
        // The headers as lookupElement meets them while it searches for a number not there.
        TextFile f = *m_atomData.text;
        try {
            while (!f.eof()) {
                const RecordHeader head = readRecordHeader(f);
                m_atomData.first.try_emplace(head.Z, Place{f.position(), head});
                skipRecord(f, head);
            }
        } catch (const DataFileError& e) {
            m_atomData.stop = e;
        }
    }
    open(m_xsect, files.xsect);
    if (m_xsect.text) {
        TextFile f = *m_xsect.text;
        try {
            while (!f.eof()) {
                const short z = readBlockHeader(f);
                m_xsect.first.try_emplace(z, Place{f.position(), {}});
                skipBlock(f);
            }
        } catch (const DataFileError& e) {
            m_xsect.stop = e;
        }
    }
}

const DataIndex::Place* DataIndex::find(const FileIndex& index, int z) {
    if (index.unreadable) throw *index.unreadable;
    if (z >= std::numeric_limits<short>::min() && z <= std::numeric_limits<short>::max()) {
        auto it = index.first.find(static_cast<short>(z));
        if (it != index.first.end()) return &it->second;
    }
    if (index.stop) throw *index.stop;
    return nullptr;
}

ElementLookup DataIndex::load(int z) const {
    ElementLookup result;
    const Place* record = find(m_atomData, z);
    if (!record) {
        result.missing = MissingData::AtomData;
        result.file = m_files.atomData;
        return result;
    }
    TextFile atomData = *m_atomData.text;
    atomData.seek(record->position);
    auto element = readRecord(atomData, record->header);

    const Place* block = find(m_xsect, element->Element.ElZ);
    if (!block) {
        result.missing = MissingData::XSect;
        result.file = m_files.xsect;
        return result;
    }
    TextFile xsect = *m_xsect.text;
    xsect.seek(block->position);
    readBlocks(xsect, *element);
    result.element = std::move(element);
    return result;
}

}  // namespace zarvel
