// The main window: start-up, wavelength and energy controls, value display, help, ending.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QWheelEvent>
#include <tuple>

#include "app/realplotdialog.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/plotview.h"
#include "dispersion/constants.h"
#include "platform/qt/beep.h"
#include "window/kylmodelcases.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using test::WindowTest;

class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, StartsWithNoCurve) {
    EXPECT_EQ(w->windowTitle(), "Zarvel");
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
    EXPECT_FALSE(w->windowIcon().isNull());
}

// A wavelength or energy typed before the first element is that element's.
TEST_F(MainWindowTest, AWavelengthTypedBeforeTheFirstElementIsKept) {
    type(cm_KylLam, "2.0");
    EXPECT_DOUBLE_EQ(w->state().Wave, 2.0);
    EXPECT_EQ(text(cm_KylLam), "2.0");
    add(26);
    EXPECT_EQ(text(cm_KylLam), "2.00000");
    rec.onDialog([](ModalDialog& d) { d.clickControl(deleteButtonId(0)); });
    w->clickControl(cm_KylDelE);
    w->setControlFocus(cm_KylKV);
    w->edit(cm_KylKV)->clear();
    QTest::keyClicks(w->edit(cm_KylKV), "8.0477");
    QTest::keyClick(w->edit(cm_KylKV), Qt::Key_Return);
    add(29);
    EXPECT_EQ(text(cm_KylLam), "1.54062");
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

// The model's table of cases (tests/window/kylmodelcases.h), each step done as a user does
// it: New and the periodic table, typing and leaving a field, a bar's thumb, a Kα or element
// button, Delete and its dialog, a click in the Curves window. The fields and bars show what
// the model's view holds, and a text that is no number beeps.
class WindowShowsTheModel : public WindowTest,
                            public ::testing::WithParamInterface<test::ModelCase> {
  protected:
    void perform(const test::Step& s) {
        using test::Step;
        switch (s.kind) {
            case Step::Add:
                add(s.n);
                break;
            case Step::Remove:
                rec.onDialog([n = s.n](ModalDialog& d) {
                    d.clickControl(n < 0 ? kIdCancel : deleteButtonId(n));
                });
                w->clickControl(cm_KylDelE);
                break;
            case Step::Wave:
                type(cm_KylLam, s.text);
                break;
            case Step::Energy:
                type(cm_KylKV, s.text);
                break;
            case Step::WaveBar:
                scroll(cm_KylSLam, ScrollAction::ThumbPosition, s.n);
                break;
            case Step::EnergyBar:
                scroll(cm_KylSKV, ScrollAction::ThumbPosition, s.n);
                break;
            case Step::Ka:
                w->clickControl(kaButtonId(s.n));
                break;
            case Step::Select:
                w->clickControl(curveButtonId(s.n));
                break;
            case Step::ValueField:
                type(cm_KylFP, "junk");
                break;
            case Step::SetWave:
                w->menuAction(cm_ViewCurves)->trigger();
                emit w->curvesWindow()->fpView()->clicked(xkev / s.wave);  // its axis in keV
                break;
        }
    }
};

TEST_P(WindowShowsTheModel, AfterEachCase) {
    const test::ModelCase& c = GetParam();
    const int beeps = systemBeeps();
    for (const test::Step& s : c.steps) perform(s);
    EXPECT_NEAR(w->state().Wave, c.wave, 5e-6);
    int shown = 0;
    for (int k = 0; k < kMaxCurves; ++k) shown += w->isControlShown(curveButtonId(k));
    EXPECT_EQ(shown, c.curves);
    EXPECT_EQ(systemBeeps() - beeps, c.last == KylUpdate::Reject ? 1 : 0);
    if (c.last == KylUpdate::Clear) {  // each field holds one blank
        for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
            EXPECT_EQ(text(id), " ") << id;
        return;
    }
    if (c.last != KylUpdate::Show && c.last != KylUpdate::Reject) return;
    EXPECT_EQ(text(cm_KylLam), c.wavelength);
    EXPECT_EQ(text(cm_KylKV), c.energy);
    EXPECT_EQ(pos(cm_KylSLam), c.wavePosition);
    EXPECT_EQ(pos(cm_KylSKV), c.energyPosition);
    EXPECT_EQ(text(cm_KylElem), c.symbol);
    EXPECT_EQ(text(cm_KylFP).size(), 7);
}

INSTANTIATE_TEST_SUITE_P(ModelCases, WindowShowsTheModel, ::testing::ValuesIn(test::kKylModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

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

// Enter in a field whose text is the one shown applies nothing: with Fe at 7.112 keV, just
// above its K edge, the shown 1.74331 Å read back is 7.1119995 keV, below it.
TEST_F(MainWindowTest, EnterInAnUntouchedFieldKeepsTheValues) {
    add(26);
    type(cm_KylKV, "7.112");
    const QString fp = text(cm_KylFP), fpp = text(cm_KylFPP), mu = text(cm_KylMu);
    ASSERT_EQ(text(cm_KylLam), "1.74331");
    ASSERT_EQ(fpp, "  3.758");
    for (int field : {cm_KylLam, cm_KylKV}) {
        w->setControlFocus(field);
        QTest::keyClick(w->edit(field), Qt::Key_Return);
        EXPECT_EQ(text(cm_KylFP), fp) << field;
        EXPECT_EQ(text(cm_KylFPP), fpp) << field;
        EXPECT_EQ(text(cm_KylMu), mu) << field;
    }
    EXPECT_EQ(w->state().Wave, xkev / 7.112);
}

// The μ field rounds to the digits it holds: Gd at Cu Kα is 104062.6 barns.
TEST_F(MainWindowTest, MuFieldRoundsItsDigits) {
    add(64);
    w->clickControl(kaButtonId(5));
    EXPECT_EQ(text(cm_KylMu), " 104063");
    EXPECT_NEAR(w->state().Elem->TheElem().Mu, 104063, 0.5);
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
    type(cm_KylLam, "2.5");  // kept for the first element, as the Kα line was
    add(26);
    EXPECT_EQ(text(cm_KylLam), "2.50000");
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
          "Copy CIF loop", "--data DIR", "How far to trust them: above 4 keV"})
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
    w->clickControl(cm_KylPlotF);
    ASSERT_NE(w->realPlot(), nullptr);
    QTest::keyClick(w->realPlot(), Qt::Key_Escape);
    EXPECT_FALSE(w->realPlot()->isVisible());
    EXPECT_EQ(rec.dialogs(), (std::vector<QString>{"ELEMENTS", "ZARVEL_ABOUT", "ELEMENTS"}));
    EXPECT_TRUE(rec.boxes().empty());
    QTest::keyClick(w->edit(cm_KylLam), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(text(cm_KylElem), "Fe");
}

// The real-part plot leaves the main window usable and follows its wavelength and curves;
// it closes with the last curve.
TEST_F(MainWindowTest, TheRealPartPlotFollowsTheMainWindow) {
    add(26);
    w->clickControl(cm_KylPlotF);
    TScatFac* plot = w->realPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(plot->isModal());
    const double at1A = w->state().Elems.at(0)->FPKyl[200];
    w->clickControl(kaButtonId(5));  // Cu Kα, while the plot is open
    EXPECT_EQ(text(cm_KylLam), "1.54051");
    EXPECT_NE(w->state().Elems.at(0)->FPKyl[200], at1A) << "recomputed at 1.54051 Å";
    const double lowBefore = plot->plot().valueMarks().back().value;
    add(92);  // U: the scale reaches higher
    EXPECT_GT(plot->plot().valueMarks().back().value, lowBefore);
    EXPECT_TRUE(plot->isVisible());
    for (int k : {1, 0}) {
        rec.onDialog([k](ModalDialog& d) { d.clickControl(deleteButtonId(k)); });
        w->clickControl(cm_KylDelE);
    }
    EXPECT_FALSE(plot->isVisible());
}

// Tab reaches Delete and Plot once there is a curve, and Space on Plot opens it; a scroll
// bar with the focus is marked.
TEST_F(MainWindowTest, TabReachesDeleteAndPlotAndMarksTheFocusedBar) {
    add(26);
    w->setControlFocus(cm_KylNew);
    std::vector<QWidget*> cycle;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == w->control(cm_KylNew)) break;
        cycle.push_back(QApplication::focusWidget());
    }
    for (int id : {cm_KylDelE, cm_KylPlotF, cm_KylSLam, cm_KylSKV})
        EXPECT_NE(std::find(cycle.begin(), cycle.end(), w->control(id)), cycle.end()) << id;
    ScrollBarControl* bar = w->scrollBar(cm_KylSLam);
    w->setControlFocus(cm_KylLam);
    const QImage plain = bar->grab().toImage();
    w->setControlFocus(cm_KylSLam);
    ASSERT_TRUE(bar->hasFocus());
    const QImage marked = bar->grab().toImage();
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    EXPECT_NE(plain.pixelColor(1, bar->height() / 2), highlight);
    EXPECT_EQ(marked.pixelColor(1, bar->height() / 2), highlight);
    EXPECT_EQ(marked.pixelColor(bar->width() / 2, 1), highlight);

    w->setControlFocus(cm_KylPlotF);
    QTest::keyClick(w->control(cm_KylPlotF), Qt::Key_Space);
    ASSERT_NE(w->realPlot(), nullptr);
    EXPECT_TRUE(w->realPlot()->isVisible());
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
