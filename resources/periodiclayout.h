// Where each element's button stands in the periodic-table dialog.
#pragma once

#include <string_view>

#include "element/symbols.h"
#include "platform/base/dialogtemplate.h"

namespace zarvel {

/// Highest atomic number that can be chosen; the buttons above it are hidden and disabled.
inline constexpr int kTableMaxChoosableZ = 98;

/// Place of an element: a cell (period 1..7, group 1..18) of the main table, or
/// position 0..13 of the lanthanide (period 6) or actinide (period 7) row below it.
struct PeriodicCell {
    int period = 0;
    int group = 0;         ///< 1..18 in the main table; 0 in the f-block rows
    int fBlockIndex = -1;  ///< 0..13 in the f-block rows; -1 in the main table
    friend bool operator==(const PeriodicCell&, const PeriodicCell&) = default;
};

/// Period and group (or f-block place) of z in 1..kMaxAtomicNumber.
PeriodicCell periodicCell(int z);

/// Button rectangle in dialog units, 12 x 10: main table at x = 5 + 12 (group - 1),
/// y = 13 + 10 (period - 1); f-block rows at x = 49 + 12 k, y = 94 (period 6), 104 (7).
DuRect elementButtonRect(const PeriodicCell& cell);

/// Button caption of z in 1..kMaxAtomicNumber ("Lw" for 103).
std::string_view elementCaption(int z);

}  // namespace zarvel
