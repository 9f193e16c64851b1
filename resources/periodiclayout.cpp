// Period and group of every element, and its button's place in the periodic table.
#include "resources/periodiclayout.h"

#include <array>
#include <stdexcept>

#include "element/symbols.h"

namespace zarvel {

namespace {

// First atomic number of each period 1..7.
constexpr std::array<int, 8> kPeriodStart{1, 3, 11, 19, 37, 55, 87, 119};

void checkZ(int z) {
    if (z < 1 || z > kMaxAtomicNumber) throw std::out_of_range("atomic number outside the table");
}

}  // namespace

PeriodicCell periodicCell(int z) {
    checkZ(z);
    int period = 1;
    while (z >= kPeriodStart[period]) ++period;
    const int k = z - kPeriodStart[period - 1];  // place within the period, from 0
    const int length = kPeriodStart[period] - kPeriodStart[period - 1];
    PeriodicCell cell{period, 0, -1};
    if (k < 2) {
        // s block; helium closes period 1 in group 18.
        cell.group = (period == 1 && k == 1) ? 18 : k + 1;
    } else if (length == 8) {
        cell.group = k + 11;  // p block after the s block: groups 13..18
    } else if (length == 18) {
        cell.group = k + 1;
    } else if (k == 2) {
        cell.group = 3;  // La, Ac
    } else if (k < 17) {
        cell.fBlockIndex = k - 3;  // Ce..Lu, Th..Lw
    } else {
        cell.group = k - 13;  // Hf.., Rf: group 4 onwards
    }
    return cell;
}

DuRect elementButtonRect(const PeriodicCell& cell) {
    if (cell.fBlockIndex >= 0)
        return DuRect{49 + 12 * cell.fBlockIndex, cell.period == 6 ? 94 : 104, 12, 10};
    return DuRect{5 + 12 * (cell.group - 1), 13 + 10 * (cell.period - 1), 12, 10};
}

std::string_view elementCaption(int z) {
    checkZ(z);
    return elementSymbol(z);
}

}  // namespace zarvel
