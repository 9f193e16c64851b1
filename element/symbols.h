// Chemical symbols of the elements Z = 1 to 104, as the periodic table shows them.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zarvel {

inline constexpr int kMaxAtomicNumber = 104;

/// Symbol of atomic number `z` (1..104), e.g. "Fe"; element 103 is "Lw". Empty outside.
std::string_view elementSymbol(int z);

/// Atomic number of a symbol, case-insensitive ("fe", "FE" and "Fe" give 26); 0 if unknown.
int atomicNumberOf(std::string_view symbol);

/// The element a user names by symbol in any case ("fe") or atomic number ("26") for a
/// calculation, or why there is none: "unknown element 'Xx'", or "No calculation possible
/// for H or He" (the data files hold no orbitals of theirs).
std::variant<int, std::string> computableElement(std::string_view text);

}  // namespace zarvel
