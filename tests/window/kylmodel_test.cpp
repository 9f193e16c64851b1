// The main window's model without widgets: typed texts, scroll actions, Kα buttons, curves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "element/atomdata.h"
#include "window/kylmodel.h"

namespace zarvel {
namespace {

// Expected texts and positions are those of the main window with the committed data
// files (the window tests check the same values on the widgets): λ = xkev / E (h·c = 12.398419843
// keV·Å), the wavelength bar at round(λ · 8000), the energy bar at round(E · 400).

std::unique_ptr<TElement> element(int z) {
    auto el = NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR));
    EXPECT_TRUE(el) << z;
    return el;
}

struct Step {
    enum Kind {
        Add,
        Remove,
        Wave,
        Energy,
        WaveBar,
        EnergyBar,
        Ka,
        Select,
        ValueField,
        SetWave
    } kind;
    int n = 0;              ///< Add: Z; Remove, Ka, Select: position; bars: the position
    const char* text = "";  ///< Wave, Energy: the typed text
    double wave = 0;        ///< SetWave: Å
};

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

struct ModelCase {
    const char* name;
    std::vector<Step> steps;
    KylUpdate last;          ///< what the last step asks the window to do
    double wave;             ///< Å afterwards
    const char* wavelength;  ///< texts and positions of the view (Show only)
    const char* energy;
    int wavePosition, energyPosition;
    const char* symbol;
    int curves;
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }
};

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

using S = Step;
using U = KylUpdate;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, KylModelCase,
    ::testing::Values(
        ModelCase{"FirstCurveAtOneAngstrom", {{S::Add, 26}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 1},
        ModelCase{"CopperKAlpha", {{S::Add, 26}, {S::Ka, 5}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"KAlphaBeforeAnyCurveOnlySetsTheWavelength", {{S::Ka, 7}},
                  U::None, 0.70926, "", "", 0, 0, "", 0},
        ModelCase{"TypingBeforeAnyCurveChangesNothing", {{S::Wave, 0, "2.0"}},
                  U::None, 1.0, "", "", 0, 0, "", 0},
        ModelCase{"TypedWavelength", {{S::Add, 26}, {S::Wave, 0, "2.0"}},
                  U::Show, 2.0, "2.00000", " 6.1992", 16000, 2480, "Fe", 1},
        ModelCase{"TypedAboveLMaxClamps", {{S::Add, 26}, {S::Wave, 0, "5"}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
        ModelCase{"TypedZeroClampsToLMin", {{S::Add, 26}, {S::Wave, 0, "0"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedDecimalComma", {{S::Add, 26}, {S::Wave, 0, "1,54051"}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"TypedTrailingBlanks", {{S::Add, 26}, {S::Wave, 0, "2.0  "}},
                  U::Show, 2.0, "2.00000", " 6.1992", 16000, 2480, "Fe", 1},
        ModelCase{"TypedLettersKeepTheWavelength", {{S::Add, 26}, {S::Ka, 5}, {S::Wave, 0, "abc"}},
                  U::Reject, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"TypedNothingKeepsTheWavelength", {{S::Add, 26}, {S::Wave, 0, "   "}},
                  U::Reject, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 1},
        ModelCase{"TypedEnergy", {{S::Add, 26}, {S::Energy, 0, "8.0477"}},
                  U::Show, 1.540617, "1.54062", " 8.0477", 12325, 3219, "Fe", 1},
        ModelCase{"TypedEnergyDecimalComma", {{S::Add, 26}, {S::Energy, 0, "8,0477"}},
                  U::Show, 1.540617, "1.54062", " 8.0477", 12325, 3219, "Fe", 1},
        ModelCase{"TypedEnergyLettersKeepTheWavelength", {{S::Add, 26}, {S::Energy, 0, "keV"}},
                  U::Reject, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 1},
        ModelCase{"TypedEnergyZeroGivesLMin", {{S::Add, 26}, {S::Energy, 0, "0"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedEnergyHugeGivesLMin", {{S::Add, 26}, {S::Energy, 0, "1e999"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"WavelengthBar", {{S::Add, 26}, {S::WaveBar, 16000}},
                  U::Show, 2.0, "2.00000", " 6.1992", 16000, 2480, "Fe", 1},
        ModelCase{"EnergyBar", {{S::Add, 26}, {S::EnergyBar, 4000}},
                  U::Show, 1.2398420, "1.23984", "10.0000", 9919, 4000, "Fe", 1},
        ModelCase{"EnergyBarLeftEndClampsToLMax", {{S::Add, 26}, {S::EnergyBar, 1653}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
        ModelCase{"ScrollBeforeAnyCurveChangesNothing", {{S::WaveBar, 16000}},
                  U::None, 1.0, "", "", 0, 0, "", 0},
        ModelCase{"LeavingAValueFieldShowsItAgain", {{S::Add, 26}, {S::Ka, 5}, {S::ValueField}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"LeavingAValueFieldBeforeAnyCurve", {{S::ValueField}},
                  U::None, 1.0, "", "", 0, 0, "", 0},
        ModelCase{"AddedCurveBecomesCurrent", {{S::Add, 26}, {S::Add, 29}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Cu", 2},
        ModelCase{"ElementButtonSelects", {{S::Add, 26}, {S::Add, 29}, {S::Select, 0}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 2},
        ModelCase{"ElementButtonBeyondTheCurvesDoesNothing", {{S::Add, 26}, {S::Select, 1}},
                  U::None, 1.0, "", "", 0, 0, "", 1},
        ModelCase{"DeletingMakesTheLastCurrent",
                  {{S::Add, 26}, {S::Add, 29}, {S::Add, 42}, {S::Select, 0}, {S::Remove, 1}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Mo", 2},
        ModelCase{"DeleteCancelledKeepsTheCurrent",
                  {{S::Add, 26}, {S::Add, 29}, {S::Select, 0}, {S::Remove, -1}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 2},
        ModelCase{"DeletingTheLastCurveClears", {{S::Add, 26}, {S::Remove, 0}},
                  U::Clear, 1.0, "", "", 0, 0, "", 0},
        ModelCase{"WavelengthChosenElsewhere", {{S::Add, 26}, {S::SetWave, 0, "", 1.5405053}},
                  U::Show, 1.5405053, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"WavelengthChosenElsewhereClamps", {{S::Add, 26}, {S::SetWave, 0, "", 12.4}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
        ModelCase{"WavelengthChosenElsewhereNotANumber",
                  {{S::Add, 26}, {S::SetWave, 0, "", std::nan("")}},
                  U::None, 1.0, "", "", 0, 0, "", 1},
        ModelCase{"WavelengthChosenBeforeAnyCurve", {{S::SetWave, 0, "", 2.0}},
                  U::None, 1.0, "", "", 0, 0, "", 0},
        ModelCase{"WavelengthKeptAcrossDeletion",
                  {{S::Add, 26}, {S::Ka, 5}, {S::Remove, 0}, {S::Add, 29}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Cu", 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(KylModel, CurvesTakeTheColourOfTheirPositionAndTheirCaption) {
    KylModel m;
    m.addCurve(element(26));
    m.addCurve(element(29));
    m.addCurve(element(42));
    m.removeCurve(0);
    ASSERT_EQ(m.curveCount(), 2);
    EXPECT_EQ(m.state().Elems.at(0)->Color, paletteIndexRef(1));  // Cu moved to dark red
    EXPECT_EQ(m.state().Elems.at(1)->Color, paletteIndexRef(2));
    EXPECT_EQ(m.curveCaption(0), "Cu");
    EXPECT_TRUE(m.state().IfNewElem) << "the plot clears after a deletion";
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

// Leaving a field whose text is the one last shown applies nothing: the energy's text is
// rounded to four decimals, and reading it back would move a typed wavelength.
TEST(KylModel, LeavingAnUntouchedFieldKeepsTheWavelength) {
    KylModel m;
    EXPECT_EQ(m.leaveEnergy("8"), KylUpdate::None) << "no curve yet";
    m.addCurve(element(26));
    ASSERT_EQ(m.enterWavelength("1.5535"), KylUpdate::Show);
    const std::string energy = m.view().energy, wavelength = m.view().wavelength;
    EXPECT_EQ(m.leaveWavelength(wavelength), KylUpdate::None);
    EXPECT_EQ(m.leaveEnergy(energy), KylUpdate::None);
    EXPECT_EQ(m.state().Wave, 1.5535);
    EXPECT_NE(m.enterEnergy(energy), KylUpdate::None) << "Enter applies the text as it stands";
    EXPECT_NE(m.state().Wave, 1.5535);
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
