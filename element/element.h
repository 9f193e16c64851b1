// The element object: its record, owned valences, isotopes and orbitals, and its results.
#pragma once

#include <string_view>

#include "element/ownedlist.h"
#include "element/records.h"

namespace zarvel {

class TOrbital : public TObject {
  public:
    explicit TOrbital(const OrbRec& AnOrbital) : Orbital(AnOrbital) {}
    OrbRec Orbital;
};

class TValence : public TObject {
  public:
    explicit TValence(const ValRec& AValence) : Valence(AValence) {}
    ValRec Valence;
};

class TIsotope : public TObject {
  public:
    explicit TIsotope(const IsoRec& AnIsotope) : Isotope(AnIsotope) {}
    IsoRec Isotope;
};

using PElement = class TElement*;
using POrbital = TOrbital*;
using PValence = TValence*;
using PIsotope = TIsotope*;

class TElement : public TObject {
  public:
    explicit TElement(const ElemRec& AnElement) : Element(AnElement) {}

    void AddOrbital(const OrbRec& AnOrbital);
    void AddValence(const ValRec& AValence);
    void AddIsotope(const IsoRec& AnIsotope);

    /// First valence of `PColl` whose symbol contains `AValSym` exactly; null if none.
    /// The empty text matches nothing.
    static PValence FindValSym(const OwnedList<TValence>& PColl, std::string_view AValSym);

    /// The symbol without the blanks of its two-character field ("Fe", "C").
    std::string_view symbol() const;

    ElemRec Element;
    OwnedList<TValence> Valences{2, 2};
    OwnedList<TIsotope> Isotopes{2, 2};
    OwnedList<TOrbital> Orbitals{9, 5};

    // Results of the last FPCalc call.
    double FP = 0;   ///< f', electrons
    double FPP = 0;  ///< f'', electrons
    double Mu = 0;   ///< photo-absorption cross section, barns per atom
};

}  // namespace zarvel
