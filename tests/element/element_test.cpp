// The element object: owned lists, record copies and the valence search.
#include "element/element.h"

#include <gtest/gtest.h>

namespace zarvel {
namespace {

ValRec valence(std::string_view sym) {
    ValRec v;
    v.ValSym.assign(sym);
    return v;
}

TEST(Element, NewElementHasEmptyListsAndKeepsItsRecord) {
    ElemRec r;
    r.ElSym.assign("Fe");
    r.ElZ = 26;
    TElement el(r);
    r.ElZ = 27;  // the caller's record may be reused at once
    EXPECT_EQ(el.Element.ElZ, 26);
    EXPECT_TRUE(el.Valences.empty());
    EXPECT_TRUE(el.Isotopes.empty());
    EXPECT_TRUE(el.Orbitals.empty());
}

TEST(Element, ListsGrowPastTheirCapacityAndKeepOrder) {
    TElement el(ElemRec{});
    ValRec v;
    OrbRec o;
    for (int i = 0; i < 12; ++i) {
        v.ValCoff[0] = i;
        el.AddValence(v);  // the stored copy must not follow later changes of `v`
        o.BindEn = i;
        el.AddOrbital(o);
    }
    ASSERT_EQ(el.Valences.count(), 12u);
    ASSERT_EQ(el.Orbitals.count(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(el.Valences.at(i)->Valence.ValCoff[0], i);
        EXPECT_EQ(el.Orbitals.at(i)->Orbital.BindEn, i);
    }
}

TEST(Element, RemoveAtMovesLaterItemsUp) {
    OwnedList<TValence> list(2, 2);
    for (auto s : {"a", "b", "c"}) list.append(std::make_unique<TValence>(valence(s)));
    auto removed = list.removeAt(1);
    EXPECT_EQ(removed->Valence.ValSym.view(), "b");
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(list.at(1)->Valence.ValSym.view(), "c");
    EXPECT_EQ(list.indexOf(list.at(1)), 1);
}

TEST(Element, FindValSymTakesTheFirstContainingMatch) {
    OwnedList<TValence> list(2, 2);
    EXPECT_EQ(TElement::FindValSym(list, "  "), nullptr);  // empty list
    for (auto s : {"+2", "  ", "  "}) list.append(std::make_unique<TValence>(valence(s)));
    EXPECT_EQ(TElement::FindValSym(list, "  "), list.at(1));  // the second, not the third
    EXPECT_EQ(TElement::FindValSym(list, "2"), list.at(0));   // contained, not equal
    EXPECT_EQ(TElement::FindValSym(list, "+2 "), nullptr);    // longer than any symbol
    EXPECT_EQ(TElement::FindValSym(list, ""), nullptr);       // the empty text matches nothing
    EXPECT_EQ(TElement::FindValSym(list, "+"), list.at(0));
    EXPECT_EQ(TElement::FindValSym(list, "-2"), nullptr);  // no case folding or trimming
}

}  // namespace
}  // namespace zarvel
