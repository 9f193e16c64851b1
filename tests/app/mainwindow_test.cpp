// The main window: start-up, wavelength and energy controls, value display, help, ending.
#include <QAction>
#include <QPushButton>

#include "dispersion/constants.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using test::WindowTest;

class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, StartsWithNoCurve) {
    EXPECT_EQ(w->windowTitle(), "Zarvel ");
    for (int id : {9202, 9203, 9206, 9207, 9208, 9209}) EXPECT_EQ(text(id), "") << id;
    for (int id : {9220, 9221, 9225, 9230, 9231}) EXPECT_FALSE(w->isControlShown(id)) << id;
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    EXPECT_TRUE(w->IfNoElem());
    // Before the first curve the bars keep 0..100 and move without effect.
    scroll(9204, ScrollAction::PageRight);
    EXPECT_EQ(pos(9204), 100);
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    type(9202, "2.0");
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.0);
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(MainWindowTest, FirstElementAtTheStartWavelength) {
    add(26);
    EXPECT_EQ(text(9202), "1.00000");
    EXPECT_EQ(text(9203), "12.3976");
    EXPECT_EQ(pos(9204), 8000);
    EXPECT_EQ(pos(9205), 4959);
    EXPECT_EQ(text(9209), "Fe");
    EXPECT_FALSE(w->IfNoElem());
    for (int id : {9220, 9230, 9231}) EXPECT_TRUE(w->isControlShown(id)) << id;
    EXPECT_EQ(text(9220), "Fe");
    EXPECT_FALSE(w->isControlShown(9221));
    for (int id : {9206, 9207, 9208, 9209}) EXPECT_EQ(text(id).size(), 2 + (id != 9209) * 5);
}

TEST_F(MainWindowTest, CopperKAlphaShowsIronInDarkRed) {
    add(26);
    w->clickControl(9215);
    EXPECT_EQ(text(9202), "1.54051");
    EXPECT_EQ(text(9203), " 8.0477");
    EXPECT_EQ(pos(9204), 12324);
    EXPECT_EQ(pos(9205), 3219);
    // Fe at Cu Kα: f' ≈ −1.1 e, f'' ≈ 3.2 e (Sasaki's tables give −1.13 and 3.20).
    EXPECT_NEAR(value(9206), -1.13, 0.1);
    EXPECT_NEAR(value(9207), 3.2, 0.1);
    EXPECT_GT(value(9208), 1e4);
    for (int id : {9206, 9207, 9208, 9209}) EXPECT_EQ(textColour(id), test::kDarkRed) << id;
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
    EXPECT_EQ(text(9202), c.lambda);
    EXPECT_EQ(text(9203), c.energy);
    EXPECT_EQ(pos(9204), c.wPos);
    EXPECT_EQ(pos(9205), c.ePos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedWavelength,
    ::testing::Values(Typed{"Five", 9202, "5", "3.00000", " 4.1325", 24000, 1653},
                      Typed{"TooShort", 9202, "0.1", "0.16000", "77.4852", 1280, 30994},
                      Typed{"Letters", 9202, "abc", "0.16000", "77.4852", 1280, 30994},
                      Typed{"Nothing", 9202, "", "0.16000", "77.4852", 1280, 30994},
                      Typed{"TrailingBlank", 9202, "1.5 ", "0.16000", "77.4852", 1280, 30994},
                      Typed{"Zero", 9202, "0", "0.16000", "77.4852", 1280, 30994},
                      Typed{"Negative", 9202, "-2", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EightCharacters", 9202, "1.540510", "1.54051", " 8.0477", 12324, 3219},
                      Typed{"Huge", 9202, "1e999", "3.00000", " 4.1325", 24000, 1653},
                      Typed{"Energy", 9203, "8.0477", "1.54052", " 8.0477", 12324, 3219},
                      Typed{"EnergyTooHigh", 9203, "100", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EnergyLow", 9203, "2", "3.00000", " 4.1325", 24000, 1653},
                      Typed{"EnergyZero", 9203, "0", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EnergyNegative", 9203, "-5", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EnergyNotANumber", 9203, "x", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EnergyHuge", 9203, "1e999", "0.16000", "77.4852", 1280, 30994},
                      Typed{"EnergyTiny", 9203, "1e-300", "3.00000", " 4.1325", 24000, 1653}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, EnergyBarEnds) {
    add(26);
    scroll(9205, ScrollAction::LeftEnd);  // 4959.0556 / 1653 ≈ 3.0000336 Å, clamped to 3.0
    EXPECT_DOUBLE_EQ(w->state().Wave, 3.0);
    EXPECT_EQ(text(9202), "3.00000");
    EXPECT_EQ(pos(9205), 1653);
    scroll(9205, ScrollAction::RightEnd);  // ≈ 0.1600005 Å
    EXPECT_EQ(text(9202), "0.16000");
    EXPECT_EQ(text(9203), "77.4850");
    EXPECT_EQ(pos(9205), 30994);
}

TEST_F(MainWindowTest, ScrollSteps) {
    add(26);
    scroll(9204, ScrollAction::LineRight);
    EXPECT_NEAR(w->state().Wave, 1.000125, 1e-12);
    scroll(9204, ScrollAction::PageLeft);
    EXPECT_NEAR(w->state().Wave, 0.987625, 1e-12);
    scroll(9204, ScrollAction::ThumbTrack, 16000);
    EXPECT_EQ(text(9202), "2.00000");
    scroll(9204, ScrollAction::EndScroll);
    EXPECT_EQ(text(9202), "2.00000");
    const double e = xkev / w->state().Wave;
    scroll(9205, ScrollAction::LineRight);
    EXPECT_NEAR(xkev / w->state().Wave, std::nearbyint(e * 400) / 400 + 0.0025, 1e-9);
    scroll(9205, ScrollAction::PageRight);
    EXPECT_NEAR(xkev / w->state().Wave, std::nearbyint(e * 400) / 400 + 0.2525, 1e-9);
}

TEST_F(MainWindowTest, KAlphaBeforeAnyElementOnlySetsTheWavelength) {
    w->clickControl(9217);  // Mo
    EXPECT_EQ(text(9202), "");
    EXPECT_DOUBLE_EQ(w->state().Wave, 0.70926);
    type(9202, "2.5");  // ignored, then replaced by the first element's values
    add(26);
    EXPECT_EQ(text(9202), "0.70926");
}

TEST_F(MainWindowTest, TypingIntoAValueFieldRestoresIt) {
    add(26);
    const QString fp = text(9206);
    type(9206, "junk");
    EXPECT_EQ(text(9206), fp);
    type(9209, "Xx");
    EXPECT_EQ(text(9209), "Fe");
}

TEST_F(MainWindowTest, HelpAboutAndEnding) {
    w->menuAction(901)->trigger();
    w->menuAction(902)->trigger();
    EXPECT_TRUE(rec.boxes().empty());
    w->menuAction(905)->trigger();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_FALSE(rec.boxes()[0].text.isEmpty());
    rec.onDialog([](ModalDialog& d) { d.clickControl(1); });
    w->menuAction(9299)->trigger();
    EXPECT_EQ(rec.dialogs().back(), "ZARVEL_ABOUT");

    QTest::keyClick(w.get(), Qt::Key_Return);  // nothing has id 1
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MainWindowTest, DoneAndExitEndTheWindow) {
    add(26);
    w->clickControl(2);
    EXPECT_FALSE(w->isVisible());
    auto other = std::make_unique<TZarvel>();
    other->show();
    other->menuAction(2)->trigger();
    EXPECT_FALSE(other->isVisible());
}

}  // namespace
}  // namespace zarvel
