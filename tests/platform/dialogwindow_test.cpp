// The template window: controls by id, notifications, keys, colours and child widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "platform/qt/dialogunits.h"
#include "platform/qt/dialogwindow.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// A main window that records what its handlers receive and colours the element buttons
// and value fields like the program does.
class RecordingWindow : public ModelessDialog {
  public:
    RecordingWindow() : ModelessDialog(zarvelTemplate()) {}

    // Both lists only grow, in order of arrival. A test that counts per step has to clear them
    // itself, as the focus test does with notes.
    std::vector<Notification> notes;
    std::vector<int> commands;
    int colorRequests = 0;
    // Three states matter: a value colours the text, a reset optional still yields a ControlColor
    // but without a text colour, and controls outside the two id ranges get nullopt instead.
    std::optional<ColorRef> textColour = paletteIndexRef(1);

  protected:
    // Recorded and not passed on to the base class, unlike command.
    void notify(const Notification& n) override { notes.push_back(n); }
    void command(int id) override {
        commands.push_back(id);
        // The base class still gets the id after it is recorded, so the tests see the window's own
        // reaction too, such as ending on command 2.
        ModelessDialog::command(id);
    }
    // Answers by id and kind together, so both must match. The range checks rely on the six curve
    // button ids, and the ids from cm_KylFP to cm_KylElem, lying in sequence.
    std::optional<ControlColor> controlColor(int id, ControlColorKind kind) override {
        // Counts every request, including those answered with nullopt, so a rise shows only that
        // some control asked.
        ++colorRequests;
        if (kind == ControlColorKind::Button && id >= curveButtonId(0) && id <= curveButtonId(5))
            return ControlColor{textColour, true, kBlackRef};
        if (kind == ControlColorKind::Edit && id >= cm_KylFP && id <= cm_KylElem)
            return ControlColor{textColour, true, kWhiteRef};
        return std::nullopt;
    }
};

// Each test gets its own window, not yet shown, with empty records. Tests that need no keyboard
// focus leave it hidden.
class MainWindow : public ::testing::Test {
  protected:
    // Keyboard focus needs an active window, so tests that move the focus and send keys call this
    // first. It returns void because ASSERT_TRUE needs that.
    void showActive() {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    RecordingWindow w;
};

TEST_F(MainWindow, ControlsAtTwoPixelsPerDialogUnit) {
    EXPECT_EQ(w.windowTitle(), "Zarvel");
    EXPECT_EQ(w.clientArea()->size(), QSize(594, 382));
    for (const ControlTemplate& c : zarvelTemplate().controls) {
        // Controls without an id cannot be looked up, so they are left out.
        if (c.id == kNoId) continue;
        SCOPED_TRACE(c.id);
        ASSERT_NE(w.control(c.id), nullptr);
        EXPECT_EQ(w.control(c.id)->parentWidget(), w.clientArea());
        EXPECT_EQ(w.control(c.id)->geometry(), duToPixels(c.rect));
        // The window is not shown here, so Qt's isVisible would be false for every child;
        // isControlShown has to report the control's own state.
        EXPECT_EQ(w.isControlShown(c.id), !(c.flags & kHidden));
    }
    EXPECT_NE(w.button(cm_KylNew), nullptr);
    EXPECT_NE(w.edit(cm_KylFP), nullptr);
    EXPECT_NE(w.scrollBar(cm_KylSLam), nullptr);
    EXPECT_NE(w.frame(kPlotFrameId), nullptr);
    EXPECT_EQ(w.button(cm_KylLam), nullptr) << "typed lookup of the wrong kind";
    EXPECT_EQ(w.control(1), nullptr);
    EXPECT_TRUE(w.edit(cm_KylLam)->hasFrame());
    EXPECT_FALSE(w.edit(cm_KylFP)->hasFrame());
}

TEST_F(MainWindow, TabOrderIsTemplateOrderOfTabStops) {
    std::vector<QWidget*> expected;
    for (const ControlTemplate& c : zarvelTemplate().controls)
        if (c.flags & kTabStop) expected.push_back(w.control(c.id));
    QWidget* at = expected.front();
    for (size_t i = 1; i < expected.size(); ++i) {
        // The focus chain also holds widgets that Tab skips, so the loop steps at least once and
        // then on to the next one with TabFocus. The chain is circular: a missing stop ends at a
        // wrong widget and fails the comparison.
        do at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(at, expected[i]) << "tab stop " << i;
    }
    EXPECT_EQ(w.edit(cm_KylFP)->focusPolicy(), Qt::ClickFocus) << "display fields have no tab stop";
}

TEST_F(MainWindow, TextsShowEnableAndInvalidateNeverNotify) {
    w.setItemText(cm_KylLam, "1.00000");
    w.setItemText(curveButtonId(0), "Fe");
    EXPECT_EQ(w.itemText(cm_KylLam), "1.00000");
    EXPECT_EQ(w.itemText(curveButtonId(0)), "Fe");
    EXPECT_EQ(w.itemText(cm_KylNew), "New");
    w.showControl(cm_KylDelE, true);
    EXPECT_TRUE(w.isControlShown(cm_KylDelE));
    w.showControl(cm_KylNew, false);
    EXPECT_FALSE(w.isControlShown(cm_KylNew));
    w.enableControl(kaButtonId(5), false);
    // A refused click must leave no trace either, which the two empty lists below confirm.
    EXPECT_FALSE(w.clickControl(kaButtonId(5)));
    w.setScrollRange(cm_KylSLam, 1280, 24000);
    w.setScrollPosition(cm_KylSLam, 8000);
    w.invalidate(kPlotFrameId);
    // Checked once at the end, so a stray notification from any of the calls above fails here.
    EXPECT_TRUE(w.notes.empty());
    EXPECT_TRUE(w.commands.empty());
}

TEST_F(MainWindow, ClicksArriveAsCommandNotifications) {
    EXPECT_TRUE(w.clickControl(kaButtonId(5)));
    ASSERT_EQ(w.notes.size(), 1u);
    EXPECT_EQ(w.notes[0].id, kaButtonId(5));
    EXPECT_EQ(w.notes[0].code, kClicked);
    EXPECT_EQ(w.notes[0].kind, NotificationKind::Command);
    // The click above succeeded although the window itself is not shown, so what counts as hidden
    // is the control's own state.
    EXPECT_FALSE(w.clickControl(curveButtonId(0))) << "hidden buttons cannot be clicked";
    EXPECT_EQ(w.notes.size(), 1u);
}

TEST_F(MainWindow, EveryEditFieldReportsLossOfFocus) {
    showActive();
    for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem}) {
        SCOPED_TRACE(id);
        // Cleared before the focus moves in, so the single note expected below also proves that
        // gaining focus and typing send nothing.
        w.notes.clear();
        w.setControlFocus(id);
        ASSERT_TRUE(w.edit(id)->hasFocus());
        QTest::keyClicks(w.edit(id), "7");
        w.setControlFocus(cm_KylNew);
        ASSERT_EQ(w.notes.size(), 1u);
        EXPECT_EQ(w.notes[0].id, id);
        EXPECT_EQ(w.notes[0].code, kKillFocus);
        EXPECT_EQ(w.notes[0].kind, NotificationKind::Edit);
    }
}

TEST_F(MainWindow, TextLimitCapsTypingOnly) {
    showActive();
    w.setTextLimit(cm_KylLam, 9);
    w.setControlFocus(cm_KylLam);
    QTest::keyClicks(w.edit(cm_KylLam), "1.540510123");
    // Eleven characters are typed and the first nine stay.
    EXPECT_EQ(w.itemText(cm_KylLam), "1.5405101");
    // Twelve characters set by the program must pass uncut. QLineEdit's own maxLength would
    // shorten these as well, so it cannot serve as the limit alone.
    w.setItemText(cm_KylLam, "0123456789AB");
    EXPECT_EQ(w.itemText(cm_KylLam), "0123456789AB");
}

TEST_F(MainWindow, EnterClicksNothingAndTellsAnEntryField) {
    showActive();
    for (int id : {cm_KylNew, kaButtonId(5)}) {
        SCOPED_TRACE(id);
        w.setControlFocus(id);
        // Qt has separate codes for the main Return key and the keypad's Enter, so both are sent.
        QTest::keyClick(w.control(id), Qt::Key_Return);
        QTest::keyClick(w.control(id), Qt::Key_Enter);
    }
    EXPECT_TRUE(w.notes.empty());
    w.setControlFocus(cm_KylLam);
    QTest::keyClick(w.control(cm_KylLam), Qt::Key_Return);
    QTest::keyClick(w.control(cm_KylLam), Qt::Key_Enter);
    ASSERT_EQ(w.notes.size(), 2u);
    for (const Notification& n : w.notes) {
        EXPECT_EQ(n.id, cm_KylLam);
        EXPECT_EQ(n.kind, NotificationKind::Edit);
        EXPECT_EQ(n.code, kEnterPressed);
    }
    EXPECT_TRUE(w.commands.empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindow, EscapeEndsWithCommandTwo) {
    showActive();
    w.setControlFocus(cm_KylLam);
    QTest::keyClick(w.edit(cm_KylLam), Qt::Key_Escape);
    // Exactly one entry: hiding the window as it ends must not send the command a second time.
    EXPECT_EQ(w.commands, std::vector<int>{2});
    EXPECT_TRUE(w.hasEnded());
    EXPECT_EQ(w.result(), 2);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, DoneExitAndCloseEndTheWindow) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // A new window for each way, since each one ends its window. The ways are the button, the
        // menu entry and closing the window itself.
        RecordingWindow win;
        win.show();
        if (way == 0) win.clickControl(kIdCancel);
        if (way == 1) win.menuAction(kIdCancel)->trigger();
        if (way == 2) win.close();
        EXPECT_EQ(win.commands, std::vector<int>{2});
        EXPECT_TRUE(win.notes.empty()) << "Done never reaches the notification handler";
        EXPECT_TRUE(win.hasEnded());
        EXPECT_FALSE(win.isVisible());
    }
}

TEST_F(MainWindow, MenuCommandsAndRightHandHelp) {
    for (int id : {cm_HpIndex, cm_HpKey, cm_HpUsing, cm_KYLAbout}) {
        ASSERT_NE(w.menuAction(id), nullptr) << id;
        w.menuAction(id)->trigger();
    }
    EXPECT_EQ(w.commands, (std::vector<int>{cm_HpIndex, cm_HpKey, cm_HpUsing, cm_KYLAbout}));
    EXPECT_FALSE(w.hasEnded());
    // The right-hand Help is a second menu bar set as the corner widget of the first, so it does
    // not appear among the main bar's actions.
    auto* corner = qobject_cast<QMenuBar*>(w.menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->actions().size(), 1);
    EXPECT_EQ(corner->actions()[0]->text(), "Help");
    EXPECT_EQ(w.menuBar()->actions()[0]->text(), "Zarvel");
}

TEST_F(MainWindow, ResizingMovesNoControl) {
    showActive();
    const QRect before = w.control(cm_KylPlotF)->geometry();
    const QRect bar = w.control(cm_KylSKV)->geometry();
    w.resize(w.width() + 200, w.height() + 100);
    // Lets pending resize and layout events run, so that a control moved by them would show up
    // below.
    QApplication::processEvents();
    EXPECT_EQ(w.control(cm_KylPlotF)->geometry(), before);
    EXPECT_EQ(w.control(cm_KylSKV)->geometry(), bar);
    EXPECT_EQ(w.clientArea()->width(), w.width());
}

TEST_F(MainWindow, ControlColourAppliedOnInvalidateAndPaint) {
    // This button starts hidden, so it is shown before its colours are asked for.
    w.showControl(curveButtonId(0), true);
    w.invalidate(curveButtonId(0));
    w.invalidate(cm_KylFP);
    w.invalidate(cm_KylLam);
    const QColor darkRed(128, 0, 0);
    EXPECT_EQ(w.button(curveButtonId(0))->palette().color(QPalette::ButtonText), darkRed);
    EXPECT_EQ(w.edit(cm_KylFP)->palette().color(QPalette::Text), darkRed);
    EXPECT_EQ(w.edit(cm_KylFP)->palette().color(QPalette::Base), QColor(255, 255, 255));
    // The handler answers nullopt for this field, so its palette must stay free of the colour.
    EXPECT_NE(w.edit(cm_KylLam)->palette().color(QPalette::Text), darkRed);

    // A new answer takes effect at the next paint without an explicit invalidate.
    w.textColour = paletteIndexRef(6);
    // Taken just before grab, which renders the field and so forces a paint; the count must then
    // rise without any call to invalidate.
    const int before = w.colorRequests;
    (void)w.edit(cm_KylFPP)->grab();
    EXPECT_GT(w.colorRequests, before);
    EXPECT_EQ(w.edit(cm_KylFPP)->palette().color(QPalette::Text), QColor(0, 128, 128));

    // No text colour: back to the default.
    w.textColour.reset();
    // The handler still returns a ControlColor with a background here, only the text colour is
    // empty. The earlier colour must be taken back, not left in the palette.
    w.invalidate(cm_KylFP);
    EXPECT_EQ(w.edit(cm_KylFP)->palette().color(QPalette::Text),
              w.edit(cm_KylLam)->palette().color(QPalette::Text));
}

TEST_F(MainWindow, AttachedChildFillsTheFrameInsideItsBorder) {
    auto* canvas = new QWidget;
    EXPECT_EQ(w.attachChild(kPlotFrameId, canvas), canvas);
    EXPECT_EQ(canvas->parentWidget(), w.frame(kPlotFrameId));
    // The frame is 270 by 131 units, or 540 by 262 pixels; one pixel of border on each side leaves
    // 538 by 260, starting at (1, 1).
    EXPECT_EQ(canvas->geometry(), QRect(1, 1, 538, 260));
    // No frame has this id. The widget is given a parent so that Qt deletes it with the window
    // although it was not attached.
    EXPECT_EQ(w.attachChild(4711, new QWidget(&w)), nullptr);
}

TEST_F(MainWindow, RunTimeButtonTakesOverItsIdAndNotifies) {
    QPushButton* b = w.createButton(curveButtonId(0), "Cu", QRect(24, 26, 36, 24),
                                    ControlKind::DefPushButton, kTabStop | kGroup);
    // The template already has a hidden button with this id, so lookup must now find the new one,
    // and the click below must reach it.
    EXPECT_EQ(w.button(curveButtonId(0)), b);
    EXPECT_EQ(b->geometry(), QRect(24, 26, 36, 24));
    EXPECT_TRUE(b->isDefault());
    EXPECT_TRUE(w.clickControl(curveButtonId(0)));
    ASSERT_EQ(w.notes.size(), 1u);
    EXPECT_EQ(w.notes[0].id, curveButtonId(0));
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

TEST(DialogUnits, TwoPixelsEachWay) {
    EXPECT_EQ(duToPixels(297), 594);
    // The last two numbers are width and height, not a corner, so all four simply double: 22, 16,
    // 270, 131 become 44, 32, 540, 262.
    EXPECT_EQ(duToPixels(DuRect{22, 16, 270, 131}), QRect(44, 32, 540, 262));
}

}  // namespace
}  // namespace zarvel
