// Orbital names to xraylib's levels, and xraylib's level widths from the built-in table.
#include "broaden/corehole.h"

#include <cmath>
#include <map>
#include <utility>

#include "element/datafileerror.h"
#include "element/tablelines.h"

namespace zarvel {

extern const std::string_view kCoreHoleTableText;  // coreholetext.cpp, made by CMake

namespace {

// The widths of data/COREHOLE.TSV (keV, by atomic number and shell) and its source line.
struct CoreHoleTable {
    std::string source;
    std::map<std::pair<int, int>, double> keV;
};

// Reads the table's text: '#' comment lines, "source<TAB>library", the header
// "Z<TAB>shell<TAB>keV", then one row per level. Throws DataFileError for anything else.
CoreHoleTable readCoreHoleTable(std::string_view text) {
    CoreHoleTable t;
    bool header = false;
    const int lines = forEachTableLine(text, [&](std::string_view line, int lineNo) {
        auto fail = [&](const std::string& reason) {
            throw DataFileError(kInvalidNumeric, "COREHOLE.TSV", lineNo, std::string(line), reason);
        };
        const auto fields = tabFields(line);
        if (t.source.empty()) {
            if (fields.size() != 2 || fields[0] != "source" || fields[1].empty())
                fail("expected \"source\", a tab and the library");
            t.source = fields[1];
        } else if (!header) {
            if (line != "Z\tshell\tkeV") fail("expected the column names");
            header = true;
        } else {
            if (fields.size() != 3) fail("expected three columns");
            double v[3] = {};
            for (int i = 0; i < 3; ++i)
                if (!readTableNumber(fields[i], v[i]) || v[i] < 0)
                    fail("not a number: " + std::string(fields[i]));
            if (v[0] != std::floor(v[0]) || v[1] != std::floor(v[1]) || !(v[2] > 0))
                fail("expected an atomic number, a shell index and a positive width");
            t.keV[{static_cast<int>(v[0]), static_cast<int>(v[1])}] = v[2];
        }
    });
    if (t.keV.empty()) throw DataFileError(kInvalidNumeric, "COREHOLE.TSV", lines, "", "no widths");
    return t;
}

const CoreHoleTable& builtInCoreHoleTable() {
    static const CoreHoleTable table = readCoreHoleTable(kCoreHoleTableText);
    return table;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<AtomicLevel> atomicLevel(std::string_view orbName) {
    const std::string_view name = trimmed(orbName);
    constexpr std::string_view kShells = "KLMNOPQ";
    constexpr std::string_view kOrbitals = "spdfg";
    // xraylib's index of the first level of each shell K..Q: K has 1 level, L 3, M 5, N 7,
    // O 7, P 5, Q 3 in its numbering.
    constexpr int kFirstShell[] = {0, 1, 4, 9, 16, 23, 28};
    constexpr int kLevels[] = {1, 3, 5, 7, 7, 5, 3};
    if (name.size() != 5 || name[0] < '1' || name[0] > '7' || name[3] != '/' || name[4] != '2')
        return std::nullopt;
    const int n = name[0] - '0';
    const std::size_t lPos = kOrbitals.find(name[1]);
    if (lPos == std::string_view::npos) return std::nullopt;
    const int l = static_cast<int>(lPos);
    const int twoJ = name[2] - '0';
    if (l >= n || (twoJ != 2 * l + 1 && twoJ != 2 * l - 1)) return std::nullopt;
    // s1/2 is 1; then each l gives 2l (j = l − ½) and 2l + 1 (j = l + ½).
    const int index = l == 0 ? 1 : 2 * l + (twoJ > 2 * l ? 1 : 0);
    if (index > kLevels[n - 1]) return std::nullopt;
    std::string label(1, kShells[n - 1]);
    if (n > 1) label += std::to_string(index);
    return AtomicLevel{label, kFirstShell[n - 1] + index - 1};
}

std::optional<double> coreHoleWidthEv(int z, int shell) {
    const auto& widths = builtInCoreHoleTable().keV;
    const auto it = widths.find({z, shell});
    if (it == widths.end()) return std::nullopt;
    return it->second * 1000;
}

std::string coreHoleWidthSource() {
    return "Campbell & Papp, At. Data Nucl. Data Tables 77, 1 (2001), through " +
           builtInCoreHoleTable().source;
}

}  // namespace zarvel
