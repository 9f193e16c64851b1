// The main window's cases as a table: steps of a user, and what the window shows after
// them. kylmodel_test runs them on KylModel, mainwindow_test through the widgets, so that a
// rule and its expected texts are written once.
#pragma once

#include <cmath>
#include <ostream>
#include <vector>

#include "window/kylmodel.h"

namespace zarvel::test {

// Expected texts and positions are those of the main window with the committed data
// files: λ = xkev / E (h·c = 12.398419843 keV·Å), the wavelength bar at round(λ · 8000),
// the energy bar at round(E · 400).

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

using S = Step;
using U = KylUpdate;
// clang-format off
inline const ModelCase kKylModelCases[] = {
        ModelCase{"FirstCurveAtOneAngstrom", {{S::Add, 26}},
                  U::Show, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 1},
        ModelCase{"CopperKAlpha", {{S::Add, 26}, {S::Ka, 5}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"KAlphaBeforeAnyCurveOnlySetsTheWavelength", {{S::Ka, 7}},
                  U::None, 0.70926, "", "", 0, 0, "", 0},
        ModelCase{"TypedBeforeAnyCurveIsKept", {{S::Wave, 0, "2.0"}},
                  U::None, 2.0, "", "", 0, 0, "", 0},
        ModelCase{"TypedBeforeTheFirstCurveIsItsWavelength", {{S::Wave, 0, "2.0"}, {S::Add, 26}},
                  U::Show, 2.0, "2.00000", " 6.1992", 16000, 2480, "Fe", 1},
        ModelCase{"EnergyTypedBeforeAnyCurveClamps", {{S::Energy, 0, "100"}},
                  U::None, 0.16, "", "", 0, 0, "", 0},
        ModelCase{"LettersBeforeAnyCurveChangeNothing", {{S::Wave, 0, "abc"}},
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
        ModelCase{"TypedBelowLMinClamps", {{S::Add, 26}, {S::Wave, 0, "0.1"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedNegativeClampsToLMin", {{S::Add, 26}, {S::Wave, 0, "-2"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedEighthCharacterIgnored", {{S::Add, 26}, {S::Wave, 0, "1.540510"}},
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Fe", 1},
        ModelCase{"TypedHugeClampsToLMax", {{S::Add, 26}, {S::Wave, 0, "1e999"}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
        ModelCase{"TypedEmptyKeepsTheWavelength", {{S::Add, 26}, {S::Wave, 0, ""}},
                  U::Reject, 1.0, "1.00000", "12.3984", 8000, 4959, "Fe", 1},
        ModelCase{"TypedEnergyAboveTheRangeGivesLMin", {{S::Add, 26}, {S::Energy, 0, "100"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedEnergyBelowTheRangeGivesLMax", {{S::Add, 26}, {S::Energy, 0, "2"}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
        ModelCase{"TypedEnergyNegativeGivesLMin", {{S::Add, 26}, {S::Energy, 0, "-5"}},
                  U::Show, 0.16, "0.16000", "77.4901", 1280, 30996, "Fe", 1},
        ModelCase{"TypedEnergyTinyGivesLMax", {{S::Add, 26}, {S::Energy, 0, "1e-300"}},
                  U::Show, 3.0, "3.00000", " 4.1328", 24000, 1653, "Fe", 1},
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
                  U::Show, 1.54051, "1.54051", " 8.0483", 12324, 3219, "Cu", 1}};
// clang-format on

}  // namespace zarvel::test
