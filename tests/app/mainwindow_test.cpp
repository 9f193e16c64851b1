// The main window: start-up, wavelength and energy controls, value display, help, ending.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWheelEvent>
#include <tuple>

#include "dispersion/constants.h"
#include "platform/beep.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using test::WindowTest;

class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, StartsWithNoCurve) {
    EXPECT_EQ(w->windowTitle(), "Zarvel ");
    for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        EXPECT_EQ(text(id), "") << id;
    for (int id : {curveButtonId(0), curveButtonId(1), curveButtonId(5), cm_KylDelE, cm_KylPlotF})
        EXPECT_FALSE(w->isControlShown(id)) << id;
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    EXPECT_TRUE(w->IfNoElem());
    // Before the first curve the bars keep 0..100 and move without effect.
    scroll(cm_KylSLam, ScrollAction::PageRight);
    EXPECT_EQ(pos(cm_KylSLam), 100);
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    type(cm_KylLam, "2.0");
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(MainWindowTest, FirstElementAtTheStartWavelength) {
    add(26);
    EXPECT_EQ(text(cm_KylLam), "1.00000");
    EXPECT_EQ(text(cm_KylKV), "12.3984");
    EXPECT_EQ(pos(cm_KylSLam), 8000);
    EXPECT_EQ(pos(cm_KylSKV), 4959);
    EXPECT_EQ(text(cm_KylElem), "Fe");
    EXPECT_FALSE(w->IfNoElem());
    for (int id : {curveButtonId(0), cm_KylDelE, cm_KylPlotF})
        EXPECT_TRUE(w->isControlShown(id)) << id;
    EXPECT_EQ(text(curveButtonId(0)), "Fe");
    EXPECT_FALSE(w->isControlShown(curveButtonId(1)));
    for (int id : {cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        EXPECT_EQ(text(id).size(), 2 + (id != cm_KylElem) * 5);
}

TEST_F(MainWindowTest, CopperKAlphaShowsIronInDarkRed) {
    add(26);
    w->clickControl(kaButtonId(5));
    EXPECT_EQ(text(cm_KylLam), "1.54051");
    EXPECT_EQ(text(cm_KylKV), " 8.0483");
    EXPECT_EQ(pos(cm_KylSLam), 12324);
    EXPECT_EQ(pos(cm_KylSKV), 3219);
    // Fe at Cu Kα: f' ≈ −1.1 e, f'' ≈ 3.2 e (Sasaki's tables give −1.13 and 3.20).
    EXPECT_NEAR(value(cm_KylFP), -1.13, 0.1);
    EXPECT_NEAR(value(cm_KylFPP), 3.2, 0.1);
    EXPECT_GT(value(cm_KylMu), 1e4);
    for (int id : {cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        EXPECT_EQ(textColour(id), test::kDarkRed) << id;
}

struct Typed {
    const char* name;
    int field;
    const char* text;
    const char* lambda;
    const char* energy;
    int wPos, ePos;
    friend void PrintTo(const Typed& t, std::ostream* os) { *os << t.name; }
};

class TypedWavelength : public WindowTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedWavelength, IsClampedFormattedAndFollowedByTheBars) {
    const Typed& c = GetParam();
    add(26);
    type(c.field, c.text);
    EXPECT_EQ(text(cm_KylLam), c.lambda);
    EXPECT_EQ(text(cm_KylKV), c.energy);
    EXPECT_EQ(pos(cm_KylSLam), c.wPos);
    EXPECT_EQ(pos(cm_KylSKV), c.ePos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedWavelength,
    ::testing::Values(
        Typed{"Five", cm_KylLam, "5", "3.00000", " 4.1328", 24000, 1653},
        Typed{"TooShort", cm_KylLam, "0.1", "0.16000", "77.4901", 1280, 30996},
        Typed{"LettersKeepTheWavelength", cm_KylLam, "abc", "1.00000", "12.3984", 8000, 4959},
        Typed{"NothingKeepsTheWavelength", cm_KylLam, "", "1.00000", "12.3984", 8000, 4959},
        Typed{"TrailingBlank", cm_KylLam, "1.5 ", "1.50000", " 8.2656", 12000, 3306},
        Typed{"DecimalComma", cm_KylLam, "1,54051", "1.54051", " 8.0483", 12324, 3219},
        Typed{"Zero", cm_KylLam, "0", "0.16000", "77.4901", 1280, 30996},
        Typed{"Negative", cm_KylLam, "-2", "0.16000", "77.4901", 1280, 30996},
        Typed{"EightCharacters", cm_KylLam, "1.540510", "1.54051", " 8.0483", 12324, 3219},
        Typed{"Huge", cm_KylLam, "1e999", "3.00000", " 4.1328", 24000, 1653},
        Typed{"Energy", cm_KylKV, "8.0477", "1.54062", " 8.0477", 12325, 3219},
        Typed{"EnergyTooHigh", cm_KylKV, "100", "0.16000", "77.4901", 1280, 30996},
        Typed{"EnergyLow", cm_KylKV, "2", "3.00000", " 4.1328", 24000, 1653},
        Typed{"EnergyZero", cm_KylKV, "0", "0.16000", "77.4901", 1280, 30996},
        Typed{"EnergyNegative", cm_KylKV, "-5", "0.16000", "77.4901", 1280, 30996},
        Typed{"EnergyNotANumber", cm_KylKV, "x", "1.00000", "12.3984", 8000, 4959},
        Typed{"EnergyDecimalComma", cm_KylKV, "8,0477", "1.54062", " 8.0477", 12325, 3219},
        Typed{"EnergyHuge", cm_KylKV, "1e999", "0.16000", "77.4901", 1280, 30996},
        Typed{"EnergyTiny", cm_KylKV, "1e-300", "3.00000", " 4.1328", 24000, 1653}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, EnterInAnEntryFieldAppliesIt) {
    add(26);
    for (const auto& [field, typed, lambda] :
         {std::tuple{cm_KylLam, "2.0", "2.00000"}, std::tuple{cm_KylKV, "8.0477", "1.54062"}}) {
        w->setControlFocus(field);
        w->edit(field)->clear();
        QTest::keyClicks(w->edit(field), typed);
        QTest::keyClick(w->edit(field), Qt::Key_Return);
        EXPECT_EQ(text(cm_KylLam), lambda) << "before the field loses the focus";
        EXPECT_TRUE(w->edit(field)->hasFocus());
    }
    EXPECT_TRUE(w->isVisible());
}

// Type 1.5535, Enter, then Tab, Shift+Tab, Tab: the fields lose the focus with the texts
// they were given, and the wavelength stays the typed one (the rounded energy text 7.9810
// read back would make it 1.55349).
TEST_F(MainWindowTest, LeavingAFieldWithItsShownTextKeepsTheWavelength) {
    add(26);
    w->setControlFocus(cm_KylLam);
    w->edit(cm_KylLam)->selectAll();
    QTest::keyClicks(w->edit(cm_KylLam), "1.5535");
    QTest::keyClick(w->edit(cm_KylLam), Qt::Key_Return);
    ASSERT_EQ(w->state().Wave, 1.5535);
    const int beeps = systemBeeps();
    for (auto [key, mods] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier},
          std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        EXPECT_EQ(w->state().Wave, 1.5535)
            << QApplication::focusWidget()->objectName().toStdString();
    }
    EXPECT_FALSE(w->edit(cm_KylLam)->hasFocus());
    EXPECT_FALSE(w->edit(cm_KylKV)->hasFocus());
    EXPECT_EQ(text(cm_KylLam), "1.55350");
    EXPECT_EQ(systemBeeps(), beeps);
}

TEST_F(MainWindowTest, TextThatIsNoNumberBeepsAndShowsTheWavelengthAgain) {
    add(26);
    w->clickControl(kaButtonId(5));  // Cu Kα
    const int beeps = systemBeeps();
    type(cm_KylLam, "abc");
    EXPECT_EQ(systemBeeps(), beeps + 1);
    EXPECT_EQ(text(cm_KylLam), "1.54051");
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.54051);
    type(cm_KylKV, "");
    EXPECT_EQ(systemBeeps(), beeps + 2);
    EXPECT_EQ(text(cm_KylKV), " 8.0483");
    type(cm_KylLam, "5");  // a number out of range still clamps, without a beep
    EXPECT_EQ(text(cm_KylLam), "3.00000");
    EXPECT_EQ(systemBeeps(), beeps + 2);
}

TEST_F(MainWindowTest, EnergyBarEnds) {
    add(26);
    scroll(cm_KylSKV, ScrollAction::LeftEnd);  // 4959.3679 / 1653 ≈ 3.0002225 Å, clamped to 3.0
    EXPECT_DOUBLE_EQ(w->state().Wave, 3.0);
    EXPECT_EQ(text(cm_KylLam), "3.00000");
    EXPECT_EQ(pos(cm_KylSKV), 1653);
    scroll(cm_KylSKV, ScrollAction::RightEnd);  // 4959.3679 / 30996 ≈ 0.1600003 Å
    EXPECT_EQ(text(cm_KylLam), "0.16000");
    EXPECT_EQ(text(cm_KylKV), "77.4900");
    EXPECT_EQ(pos(cm_KylSKV), 30996);
}

TEST_F(MainWindowTest, ScrollSteps) {
    add(26);
    scroll(cm_KylSLam, ScrollAction::LineRight);
    EXPECT_NEAR(w->state().Wave, 1.000125, 1e-12);
    scroll(cm_KylSLam, ScrollAction::PageLeft);
    EXPECT_NEAR(w->state().Wave, 0.987625, 1e-12);
    scroll(cm_KylSLam, ScrollAction::ThumbTrack, 16000);
    EXPECT_EQ(text(cm_KylLam), "2.00000");
    scroll(cm_KylSLam, ScrollAction::EndScroll);
    EXPECT_EQ(text(cm_KylLam), "2.00000");
    const double e = xkev / w->state().Wave;
    scroll(cm_KylSKV, ScrollAction::LineRight);
    EXPECT_NEAR(xkev / w->state().Wave, std::nearbyint(e * 400) / 400 + 0.0025, 1e-9);
    scroll(cm_KylSKV, ScrollAction::PageRight);
    EXPECT_NEAR(xkev / w->state().Wave, std::nearbyint(e * 400) / 400 + 0.2525, 1e-9);
}

TEST_F(MainWindowTest, KAlphaBeforeAnyElementOnlySetsTheWavelength) {
    w->clickControl(kaButtonId(7));  // Mo
    EXPECT_EQ(text(cm_KylLam), "");
    EXPECT_DOUBLE_EQ(w->state().Wave, 0.70926);
    type(cm_KylLam, "2.5");  // ignored, then replaced by the first element's values
    add(26);
    EXPECT_EQ(text(cm_KylLam), "0.70926");
}

TEST_F(MainWindowTest, TypingIntoAValueFieldRestoresIt) {
    add(26);
    const QString fp = text(cm_KylFP);
    type(cm_KylFP, "junk");
    EXPECT_EQ(text(cm_KylFP), fp);
    type(cm_KylElem, "Xx");
    EXPECT_EQ(text(cm_KylElem), "Fe");
}

// Help > Index is the page on the fields, units, curves, range, keys and the other windows;
// Help > Keyboard its keys.
// F1 opens Help > Index; Ctrl+Q ends the program as File > Exit does.
TEST_F(MainWindowTest, F1ShowsTheIndexAndCtrlQEnds) {
    QTest::keyClick(w.get(), Qt::Key_F1);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].caption, "Zarvel Help");
    EXPECT_FALSE(w->hasEnded());
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(w->hasEnded());
}

// Each Kα button names its line and wavelength: the Kα1 line a click sets.
TEST_F(MainWindowTest, KAlphaButtonsNameTheirLine) {
    EXPECT_EQ(w->button(kaButtonId(5))->toolTip(),
              QString::fromUtf8("Cu K\u03B11, 1.54051 \u00C5"));
    EXPECT_EQ(w->button(kaButtonId(7))->toolTip(),
              QString::fromUtf8("Mo K\u03B11, 0.70926 \u00C5"));
    for (int k = 0; k < kKaButtons; ++k)
        EXPECT_TRUE(w->button(kaButtonId(k))->toolTip().contains(w->button(kaButtonId(k))->text()));
}

TEST_F(MainWindowTest, HelpPagesAboutAndEnding) {
    w->menuAction(cm_HpIndex)->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u);
    const QString index = rec.boxes()[0].text;
    EXPECT_EQ(rec.boxes()[0].caption, "Zarvel Help");
    for (const char* part :
         {"f' and f'': the real and imaginary anomalous scattering factors, in electrons",
          "photo-absorption cross section, in barns per atom", "from 0.16 \xC3\x85 (left)",
          "to 3.0 \xC3\x85 (right)", "f'' is the curve that stays above zero", "Enter", "Escape",
          "mouse wheel", "Tab", "View > Curves\xE2\x80\xA6 (Ctrl+K)", "Tools > Crystal",
          "File > Export", "Save plot image", "Copy values", "Copy SHELXL DISP lines",
          "Copy CIF loop", "--data DIR"})
        EXPECT_TRUE(index.contains(QString::fromUtf8(part))) << part;
    w->menuAction(cm_HpKey)->trigger();
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_TRUE(rec.boxes()[1].text.startsWith("Keys\n"));
    // Every shortcut, the Curves window's keys among them.
    for (const char* key : {"F1", "Ctrl+Q", "Ctrl+S", "Ctrl+C", "Ctrl+K", "In the Curves window",
                            "Home", "Ctrl+W", "mouse wheel"})
        EXPECT_TRUE(rec.boxes()[1].text.contains(QString::fromUtf8(key))) << key;
    EXPECT_TRUE(index.contains(rec.boxes()[1].text)) << "the keys of the index page";
    w->menuAction(cm_HpUsing)->trigger();
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_FALSE(rec.boxes()[2].text.isEmpty());
    rec.onDialog([](ModalDialog& d) { d.clickControl(kIdOk); });
    w->menuAction(cm_KYLAbout)->trigger();
    EXPECT_EQ(rec.dialogs().back(), "ZARVEL_ABOUT");

    QTest::keyClick(w.get(), Qt::Key_Return);  // nothing has id 1
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);  // does not end the main window
    EXPECT_TRUE(w->isVisible());
}

// In the About box, the periodic table and the real-part plot Escape ends the dialog as
// its OK, Done or Close would, adding nothing.
TEST_F(MainWindowTest, EscapeClosesTheDialogsOnly) {
    add(26);
    const auto escape = [](ModalDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.hasEnded());
    };
    rec.onDialog(escape);
    w->menuAction(cm_KYLAbout)->trigger();
    rec.onDialog(escape);
    w->clickControl(cm_KylNew);
    EXPECT_EQ(w->state().Elems.count(), 1u);
    rec.onDialog(escape);
    w->clickControl(cm_KylPlotF);
    EXPECT_EQ(rec.dialogs(),
              (std::vector<QString>{"ELEMENTS", "ZARVEL_ABOUT", "ELEMENTS", "FREALPLOT"}));
    EXPECT_TRUE(rec.boxes().empty());
    QTest::keyClick(w->edit(cm_KylLam), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(text(cm_KylElem), "Fe");
}

// The wheel steps a bar by one line per notch; with the focus, the arrow keys do too.
TEST_F(MainWindowTest, ScrollBarsTakeTheWheelAndTheKeyboard) {
    add(26);  // 1.0 Å: wavelength bar at 8000
    QWheelEvent towards(QPointF(5, 5), w->scrollBar(cm_KylSLam)->mapToGlobal(QPointF(5, 5)),
                        QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                        false);
    QApplication::sendEvent(w->scrollBar(cm_KylSLam), &towards);
    EXPECT_EQ(pos(cm_KylSLam), 8002) << "two notches towards the user";
    EXPECT_EQ(text(cm_KylLam), "1.00025");
    w->setControlFocus(cm_KylSKV);
    ASSERT_TRUE(w->scrollBar(cm_KylSKV)->hasFocus());
    EXPECT_EQ(pos(cm_KylSKV), 4958);
    QTest::keyClick(w->scrollBar(cm_KylSKV), Qt::Key_Right);  // 4959: 4959.3679 / 4959 Å
    EXPECT_EQ(pos(cm_KylSKV), 4959);
    EXPECT_EQ(text(cm_KylLam), "1.00007");
    QTest::keyClick(w->scrollBar(cm_KylSKV), Qt::Key_Left);
    EXPECT_EQ(pos(cm_KylSKV), 4958);
}

TEST_F(MainWindowTest, DoneAndExitEndTheWindow) {
    add(26);
    w->clickControl(kIdCancel);
    EXPECT_FALSE(w->isVisible());
    auto other = std::make_unique<TZarvel>();
    other->show();
    other->menuAction(kIdCancel)->trigger();
    EXPECT_FALSE(other->isVisible());
}

}  // namespace
}  // namespace zarvel
