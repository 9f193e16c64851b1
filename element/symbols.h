// Chemical symbols of the elements Z = 1 to 104, as the periodic table shows them.
#pragma once

#include <string_view>

namespace zarvel {

inline constexpr int kMaxAtomicNumber = 104;

/// Symbol of atomic number `z` (1..104), e.g. "Fe"; element 103 is "Lw". Empty outside.
std::string_view elementSymbol(int z);

/// Atomic number of a symbol, case-insensitive ("fe", "FE" and "Fe" give 26); 0 if unknown.
int atomicNumberOf(std::string_view symbol);

}  // namespace zarvel
