// Chemical symbols of the elements Z = 1 to 104, as the periodic table shows them.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zarvel {

inline constexpr int kMaxAtomicNumber = 104;

/// Lightest element with orbitals in the data files, Li: H and He have none, so the
/// dispersion of neither can be computed (the crystal takes their cross sections from
/// xraylib instead).
inline constexpr int kMinComputableZ = 3;
/// Whether the data files may hold orbitals of atomic number `z` (Li and above).
constexpr bool computableZ(int z) {
    return z >= kMinComputableZ && z <= kMaxAtomicNumber;
}
/// Every front end's refusal of H and He.
inline constexpr std::string_view kNoCalculationForHOrHe = "No calculation possible for H or He";

/// Symbol of atomic number `z` (1..104), e.g. "Fe"; element 103 is "Lw". Empty outside.
std::string_view elementSymbol(int z);

/// Atomic number of a symbol, case-insensitive ("fe", "FE" and "Fe" give 26); 0 if unknown.
int atomicNumberOf(std::string_view symbol);

/// The element a user names by symbol in any case ("fe") or atomic number ("26") for a
/// calculation, or why there is none: "unknown element 'Xx'" (quoted as quotedText does),
/// or kNoCalculationForHOrHe. zarvel-calc's ELEMENT arguments, the Python module's element
/// (an int as its decimal text) and the page's typed element all go through it.
std::variant<int, std::string> computableElement(std::string_view text);

}  // namespace zarvel
