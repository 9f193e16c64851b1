// Chemical formulae: the parser of our grammar (docs/formula.md) and the element orders of
// CIF and SHELXL.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// A formula that does not follow the grammar. The message starts with the position.
class FormulaError : public std::runtime_error {
  public:
    FormulaError(int position, const std::string& what);
    /// 1-based position of the offending character, counted in characters (not bytes).
    int position() const { return m_position; }
    /// The message without the position.
    const std::string& reason() const { return m_reason; }

  private:
    int m_position;
    std::string m_reason;
};

/// Atomic masses of the hydrogen isotopes a formula may name as D (²H) and T (³H), g/mol
/// (AME2020: 2.01410177812 u and 3.01604928132 u).
inline constexpr double kDeuteriumMass = 2.014102, kTritiumMass = 3.016049;

/// One element of a formula and its number of atoms per formula unit.
struct ElementCount {
    int z = 0;
    double count = 0;
    int massNumber = 0;  ///< 2 for D, 3 for T (z = 1); 0 for the element itself
    friend bool operator==(const ElementCount&, const ElementCount&) = default;
};

/// "Fe"; "D" and "T" for the hydrogen isotopes.
std::string formulaSymbol(const ElementCount& e);

/// A parsed formula: each element once, in the order of its first appearance.
struct Formula {
    std::string text;                    ///< the text as given
    std::vector<ElementCount> elements;  ///< counts summed over parentheses and hydrate parts
    /// Atoms of element `z` per formula unit (D and T not counted as H); 0 if absent.
    double count(int z) const;
};

/// Parses `text` (UTF-8). Throws FormulaError for anything outside the grammar, and for more
/// than kMaxAtoms atoms of an element per formula unit. An element whose counts add up to
/// zero (SHELXL's "O0" for an SFAC type without atoms) is left out; a formula without any
/// atom is an error.
Formula parseFormula(std::string_view text);

/// Hill order, as CIF's _chemical_formula_sum wants it: C, then H, then the others
/// alphabetically when the formula has carbon; all alphabetically when it has none.
std::vector<ElementCount> hillOrder(const Formula& f);

/// The usual SFAC order of SHELXL files: C, then H, then the others alphabetically.
std::vector<ElementCount> sfacOrder(const Formula& f);

/// A count, and the atoms of one element per formula unit, at most: more is a typing error
/// (or no crystal), and the sums then print as counts that read back.
inline constexpr double kMaxAtoms = 1e6;

/// A count as formulae print it: an integer without decimals, otherwise in fixed notation
/// with 15 significant digits, trailing zeros dropped ("12", "0.5", "0.00001", "2.33333333333333"),
/// so that every count typed reads back as the same value.
std::string countText(double count);

/// "C12 H10 Fe N2 O4": symbols in Hill order, each followed by its count unless it is 1.
std::string hillFormulaText(const Formula& f);

}  // namespace zarvel
