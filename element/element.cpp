// Building and searching the element object.
#include "element/element.h"

#include <memory>

namespace zarvel {

void TElement::AddOrbital(const OrbRec& AnOrbital) {
    Orbitals.append(std::make_unique<TOrbital>(AnOrbital));
}

void TElement::AddValence(const ValRec& AValence) {
    Valences.append(std::make_unique<TValence>(AValence));
}

void TElement::AddIsotope(const IsoRec& AnIsotope) {
    Isotopes.append(std::make_unique<TIsotope>(AnIsotope));
}

PValence TElement::FindValSym(const OwnedList<TValence>& PColl, std::string_view AValSym) {
    if (AValSym.empty()) return nullptr;
    return PColl.firstThat([AValSym](const TValence& v) {
        return v.Valence.ValSym.view().find(AValSym) != std::string_view::npos;
    });
}

std::string_view TElement::symbol() const {
    std::string_view s = Element.ElSym.view();
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace zarvel
