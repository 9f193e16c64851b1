// The main window's model without widgets: typed texts, scroll actions, Kα buttons, curves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "element/atomdata.h"
#include "window/kylmodel.h"
#include "window/kylmodelcases.h"

namespace zarvel {
namespace {

using test::ModelCase;
using test::Step;

std::unique_ptr<TElement> element(int z) {
    auto el = NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
    EXPECT_TRUE(el) << z;
    return el;
}

KylUpdate run(KylModel& m, const Step& s) {
    switch (s.kind) {
        case Step::Add:
            return m.addCurve(element(s.n));
        case Step::Remove:
            return m.removeCurve(s.n);
        case Step::Wave:
            return m.enterWavelength(s.text);
        case Step::Energy:
            return m.enterEnergy(s.text);
        case Step::WaveBar:
            return m.scrollWavelength(s.n);
        case Step::EnergyBar:
            return m.scrollEnergy(s.n);
        case Step::Ka:
            return m.chooseKa(s.n);
        case Step::Select:
            return m.selectCurve(s.n);
        case Step::ValueField:
            return m.redisplay();
        case Step::SetWave:
            return m.setWavelength(s.wave);
    }
    return KylUpdate::None;
}

class KylModelCase : public ::testing::TestWithParam<ModelCase> {};

TEST_P(KylModelCase, ShowsWhatTheWindowShows) {
    const ModelCase& c = GetParam();
    KylModel m;
    KylUpdate last = KylUpdate::None;
    for (const Step& s : c.steps) last = run(m, s);
    EXPECT_EQ(last, c.last);
    EXPECT_NEAR(m.state().Wave, c.wave, 5e-6);
    EXPECT_EQ(m.curveCount(), c.curves);
    if (c.last != KylUpdate::Show && c.last != KylUpdate::Reject) return;
    EXPECT_EQ(m.view().wavelength, c.wavelength);
    EXPECT_EQ(m.view().energy, c.energy);
    EXPECT_EQ(m.view().wavePosition, c.wavePosition);
    EXPECT_EQ(m.view().energyPosition, c.energyPosition);
    EXPECT_EQ(m.view().symbol, c.symbol);
    EXPECT_EQ(m.view().fp.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Cases, KylModelCase, ::testing::ValuesIn(test::kKylModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A curve keeps its colour while others come and go; a new one takes the first one free.
TEST(KylModel, CurvesKeepTheirColourAndANewOneTakesTheFirstFree) {
    KylModel m;
    m.addCurve(element(26));
    m.addCurve(element(29));
    m.addCurve(element(42));
    EXPECT_EQ(m.state().Elems.at(2)->Color, curveColor(2));
    m.removeCurve(0);
    ASSERT_EQ(m.curveCount(), 2);
    EXPECT_EQ(m.state().Elems.at(0)->Color, curveColor(1)) << "Cu keeps its colour";
    EXPECT_EQ(m.state().Elems.at(1)->Color, curveColor(2)) << "Mo keeps its colour";
    EXPECT_EQ(m.curveCaption(0), "Cu");
    EXPECT_TRUE(m.state().IfNewElem) << "the plot clears after a deletion";
    m.addCurve(element(74));
    EXPECT_EQ(m.state().Elems.at(2)->Color, curveColor(0)) << "W takes Fe's colour";
    m.addCurve(element(79));
    EXPECT_EQ(m.state().Elems.at(3)->Color, curveColor(3));
}

TEST(KylModel, RefusedChoices) {
    KylModel m;
    EXPECT_EQ(m.checkChoice(1), AddRefusal::HydrogenOrHelium);
    EXPECT_EQ(m.checkChoice(2), AddRefusal::HydrogenOrHelium);
    EXPECT_EQ(m.checkChoice(3), AddRefusal::None);
    m.addCurve(element(26));
    EXPECT_EQ(m.checkChoice(26), AddRefusal::AlreadySelected);
    for (int z : {29, 42, 47, 79, 92}) {
        EXPECT_TRUE(m.canAddCurve());
        m.addCurve(element(z));
    }
    EXPECT_FALSE(m.canAddCurve()) << "six curves at most";
}

// Leaving a field whose text is the one last shown, or Enter in it, applies nothing: the
// energy's text is rounded to four decimals, and reading it back would move a typed
// wavelength, across an edge even.
TEST(KylModel, AnUntouchedFieldKeepsTheWavelength) {
    KylModel m;
    EXPECT_EQ(m.leaveEnergy("8"), KylUpdate::None) << "no curve yet";
    m.addCurve(element(26));
    ASSERT_EQ(m.enterWavelength("1.5535"), KylUpdate::Show);
    const std::string energy = m.view().energy, wavelength = m.view().wavelength;
    EXPECT_EQ(m.leaveWavelength(wavelength), KylUpdate::None);
    EXPECT_EQ(m.leaveEnergy(energy), KylUpdate::None);
    EXPECT_EQ(m.enterWavelength(wavelength), KylUpdate::None) << "Enter as well";
    EXPECT_EQ(m.enterEnergy(energy), KylUpdate::None);
    EXPECT_EQ(m.state().Wave, 1.5535);
    // Fe at 7.112 keV, above its K edge: its 1.74331 Å read back is 7.1119995 keV, below.
    ASSERT_EQ(m.enterEnergy("7.112"), KylUpdate::Show);
    const double fpp = m.state().Elem->TheElem().FPP;
    EXPECT_GT(fpp, 3);
    EXPECT_EQ(m.view().wavelength, "1.74331");
    EXPECT_EQ(m.enterWavelength("1.74331"), KylUpdate::None);
    EXPECT_EQ(m.state().Wave, xkev / 7.112);
    EXPECT_EQ(m.state().Elem->TheElem().FPP, fpp);
    EXPECT_EQ(m.leaveWavelength("2"), KylUpdate::Show) << "a typed text is applied";
    EXPECT_EQ(m.state().Wave, 2.0);
    EXPECT_EQ(m.leaveEnergy("abc"), KylUpdate::Reject);
}

// Typed wavelengths and Kα lines are the user's; energies, scroll bars and clicks elsewhere
// derive theirs.
TEST(KylModel, KnowsWhetherTheWavelengthWasGiven) {
    KylModel m;
    m.addCurve(element(26));
    EXPECT_TRUE(m.wavelengthGiven()) << "the start-up 1 Å";
    m.enterEnergy("8");
    EXPECT_FALSE(m.wavelengthGiven());
    m.chooseKa(5);
    EXPECT_TRUE(m.wavelengthGiven());
    m.scrollEnergy(3000);
    EXPECT_FALSE(m.wavelengthGiven());
    m.enterWavelength("1.5");
    EXPECT_TRUE(m.wavelengthGiven());
    m.scrollWavelength(16000);
    EXPECT_FALSE(m.wavelengthGiven());
    m.enterWavelength("abc");
    EXPECT_FALSE(m.wavelengthGiven()) << "a rejected text changes nothing";
    m.setWavelength(1.2);
    EXPECT_FALSE(m.wavelengthGiven());
}

TEST(KylModel, ScrollRangesOfTheGrid) {
    const ScrollRanges r = KylModel().scrollRanges();
    EXPECT_EQ(r.wMin, 1280);
    EXPECT_EQ(r.wMax, 24000);
    EXPECT_EQ(r.eMin, 1653);
    EXPECT_EQ(r.eMax, 30996);
}

}  // namespace
}  // namespace zarvel
