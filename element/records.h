// The plain records that the data files supply: element, valence state, isotope, orbital.
#pragma once

#include "element/fixedtypes.h"

namespace zarvel {

/// The element's own data (atom data file, plus the energy term of the cross-section file).
struct ElemRec {
    SElemSym ElSym;       ///< "Fe"; a one-letter symbol keeps its blank, before or after
    short ElZ = 0;        ///< atomic number
    double ElDSize = 0;   ///< first value of the size line (stored, not used)
    double ElASize = 0;   ///< second value of the size line
    double ElDrSize = 0;  ///< third value of the size line
    short ElDrColor = 0;  ///< drawing colour number of the size line
    double ElEterm = 0;   ///< relativistic energy term subtracted from f', electrons
};

/// One valence state: nine-coefficient form-factor fit a1 b1 a2 b2 a3 b3 a4 b4 c.
struct ValRec {
    SValSym ValSym;  ///< two characters after the element symbol; two blanks for the neutral atom
    Vec9 ValCoff{};  ///< a's and c in electrons, b's in Å²
};

/// One isotope (stored, not used by any computation).
struct IsoRec {
    SIsoSym IsoSym;
    double IsoMass = 0;  ///< isotope mass
    double IsoBLen = 0;  ///< scattering length
};

/// One orbital with its cross-section table, converted for the computation.
struct OrbRec {
    Str6 OrbName;       ///< six characters as in the file, trailing blanks included
    short IfBe = 0;     ///< integration case 0, 1 or 2
    double BindEn = 0;  ///< binding energy, keV
    double SEdge = 0;   ///< edge cross section, atomic units of area (case 0 only)
    Vec5 XSecIP{};      ///< cross sections at the five quadrature nodes, atomic units of area
    Vec11 LEner{};      ///< ln(E / keV) of the table, ascending; entries 0..Nval-1
    Vec11 LXSec{};      ///< ln(σ / barn) at the same points, 0 where σ <= 0
    short Nval = 0;     ///< number of table points: 11 for case 0, 10 otherwise
    double BB = 0;      ///< binding energy in atomic units (BindEn / C1)
    /// Node (0..4) whose energy table point j is, where Aitken's window changes there
    /// (1 <= j <= Nval-3), else -1; set with XSecIP by setNodeCrossSections.
    VecI11 NodeAtPoint{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    /// Half-width in ln(E / keV) of the interval around such a point over which the node's
    /// own term blends the two windows (NodeSigma), 0 at other points.
    Vec11 NodeBlend{};
};

}  // namespace zarvel
