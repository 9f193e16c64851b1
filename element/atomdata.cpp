// NewElement: finds an element's record in ATOMDATA.ASC and builds the element.
#include "element/atomdata.h"

#include <algorithm>
#include <string>
#include <vector>

#include "element/asciicase.h"
#include "element/numbers.h"
#include "element/textfile.h"
#include "element/xsect.h"

namespace zarvel {

namespace {

constexpr std::size_t kRecordLineChars = 80;

char charAt(std::string_view s, std::size_t offset) {
    return offset < s.size() ? s[offset] : ' ';
}

// The record's lines in ascending order of unsigned character codes, without duplicates.
class SortedLines {
  public:
    void insert(std::string line) {
        auto it = std::lower_bound(m_lines.begin(), m_lines.end(), line);
        if (it == m_lines.end() || *it != line) m_lines.insert(it, std::move(line));
    }
    const std::vector<std::string>& lines() const { return m_lines; }

  private:
    std::vector<std::string> m_lines;  // std::string compares as unsigned char
};

}  // namespace

SElemSym symbolFromLine(std::string_view line) {
    char a = asciiLower(charAt(line, 3));
    char b = asciiLower(charAt(line, 4));
    if (a == ' ')
        b = asciiUpper(b);
    else
        a = asciiUpper(a);
    SElemSym sym;
    sym.c[0] = a;
    sym.c[1] = b;
    return sym;
}

void GetSiz(std::string_view AtStr, ElemRec& ElemDat) {
    ElemDat.ElDSize = fixedReal(AtStr, 16, 6);
    ElemDat.ElASize = fixedReal(AtStr, 25, 6);
    ElemDat.ElDrSize = fixedReal(AtStr, 31, 6);
    ElemDat.ElDrColor = fixedShort(AtStr, 37, 5);
}

void GetValence(std::string_view AtStr, ValRec& AValence) {
    AValence.ValSym.c[0] = charAt(AtStr, 5);
    AValence.ValSym.c[1] = charAt(AtStr, 6);
    AValence.ValSym.c[2] = '\0';
    for (std::size_t k = 0; k < 9; ++k) AValence.ValCoff[k] = fixedReal(AtStr, 12 + 7 * k, 7);
}

void GetIsotope(std::string_view AtStr, IsoRec& AnIsotope) {
    for (std::size_t k = 0; k < 3; ++k) AnIsotope.IsoSym.c[k] = charAt(AtStr, 6 + k);
    AnIsotope.IsoSym.c[3] = '\0';
    AnIsotope.IsoMass = fixedReal(AtStr, 12, 7);
    AnIsotope.IsoBLen = fixedReal(AtStr, 20, 5);
}

RecordHeader readRecordHeader(TextFile& AtDatFile) {
    RecordHeader head;
    head.Z = AtDatFile.readShort();
    head.line = AtDatFile.tokenLine();
    head.N = AtDatFile.readShort();
    AtDatFile.readln();
    return head;
}

void skipRecord(TextFile& AtDatFile, const RecordHeader& head) {
    for (int i = 0; i < head.N; ++i) AtDatFile.readln();
}

std::unique_ptr<TElement> readRecord(TextFile& AtDatFile, const RecordHeader& head) {
    SortedLines AtStrs;
    std::string AtStr;
    bool anyLine = false;
    for (int i = 0; i < head.N; ++i) {
        if (AtDatFile.eof()) {
            AtDatFile.failAtEnd("file ends inside the record of element " + std::to_string(head.Z) +
                                ": " + std::to_string(head.N) + " lines announced, " +
                                std::to_string(i) + " found");
        }
        std::string_view line = AtDatFile.readLine(kRecordLineChars);
        AtStr.assign(line.substr(0, line.find('\0')));
        AtStrs.insert(AtStr);
        anyLine = true;
    }

    ElemRec ElemDat;
    // The symbol comes from the record's last line in file order.
    ElemDat.ElSym = symbolFromLine(anyLine ? std::string_view(AtStr) : std::string_view());
    ElemDat.ElZ = head.Z;

    const auto& lines = AtStrs.lines();
    for (const auto& line : lines)
        if (line.find("_SIZ") != std::string::npos) GetSiz(line, ElemDat);

    auto AnElement = std::make_unique<TElement>(ElemDat);

    // The three lines that sort last are never valences or isotopes.
    ValRec AValence;
    IsoRec AnIsotope;
    for (int p = 0; p <= head.N - 4 && p < static_cast<int>(lines.size()); ++p) {
        const std::string& line = lines[p];
        if (charAt(line, 5) == '_') {
            GetIsotope(line, AnIsotope);
            AnElement->AddIsotope(AnIsotope);
        } else {
            GetValence(line, AValence);
            AnElement->AddValence(AValence);
        }
    }
    return AnElement;
}

ElementLookup lookupElement(int AtomId, const DataFiles& files) {
    TextFile AtDatFile(files.atomData);

    // Search the headers, skipping each record by its count of lines.
    while (!AtDatFile.eof()) {
        const RecordHeader head = readRecordHeader(AtDatFile);
        if (head.Z != AtomId) {
            skipRecord(AtDatFile, head);
            continue;
        }
        ElementLookup found;
        found.element = readRecord(AtDatFile, head);
        if (!NewOrbitals(*found.element, files.xsect)) {
            found.element.reset();
            found.missing = MissingData::XSect;
            found.file = files.xsect;
        }
        return found;
    }
    ElementLookup none;
    none.missing = MissingData::AtomData;
    none.file = files.atomData;
    return none;
}

std::unique_ptr<TElement> NewElement(int AtomId, const DataFiles& files) {
    return lookupElement(AtomId, files).element;
}

}  // namespace zarvel
