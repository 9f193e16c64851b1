// The table of element symbols.
#include "element/symbols.h"

#include <iterator>

#include "element/asciicase.h"
#include "element/numbers.h"
#include "element/quoting.h"

namespace zarvel {

namespace {
constexpr std::string_view kSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lw", "Rf"};
static_assert(std::size(kSymbols) == kMaxAtomicNumber, "one symbol for each atomic number");

}  // namespace

std::string_view elementSymbol(int z) {
    return (z >= 1 && z <= kMaxAtomicNumber) ? kSymbols[z - 1] : std::string_view();
}

int atomicNumberOf(std::string_view symbol) {
    for (int z = 1; z <= kMaxAtomicNumber; ++z) {
        std::string_view s = kSymbols[z - 1];
        if (s.size() != symbol.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < s.size(); ++i)
            same = same && asciiLower(s[i]) == asciiLower(symbol[i]);
        if (same) return z;
    }
    return 0;
}

std::variant<int, std::string> computableElement(std::string_view text) {
    int z = 0;
    if (auto n = parseShort(text))
        z = (*n >= 1 && *n <= kMaxAtomicNumber) ? *n : 0;
    else
        z = atomicNumberOf(text);
    if (z == 0) return "unknown element " + quotedText(text);
    if (!computableZ(z)) return std::string(kNoCalculationForHOrHe);
    return z;
}

}  // namespace zarvel
