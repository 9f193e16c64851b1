// The template window: controls by id, notifications, keys, colours and child widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "platform/dialogunits.h"
#include "platform/dialogwindow.h"
#include "platform/scrollbarcontrol.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// A main window that records what its handlers receive and colours the element buttons
// and value fields like the program does.
class RecordingWindow : public ModelessDialog {
  public:
    RecordingWindow() : ModelessDialog(zarvelTemplate()) {}

    std::vector<Notification> notes;
    std::vector<int> commands;
    int colorRequests = 0;
    std::optional<ColorRef> textColour = paletteIndexRef(1);

  protected:
    void notify(const Notification& n) override { notes.push_back(n); }
    void command(int id) override {
        commands.push_back(id);
        ModelessDialog::command(id);
    }
    std::optional<ControlColor> controlColor(int id, ControlColorKind kind) override {
        ++colorRequests;
        if (kind == ControlColorKind::Button && id >= 9220 && id <= 9225)
            return ControlColor{textColour, true, kBlackRef};
        if (kind == ControlColorKind::Edit && id >= 9206 && id <= 9209)
            return ControlColor{textColour, true, kWhiteRef};
        return std::nullopt;
    }
};

class MainWindow : public ::testing::Test {
  protected:
    void showActive() {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    RecordingWindow w;
};

TEST_F(MainWindow, ControlsAtTwoPixelsPerDialogUnit) {
    EXPECT_EQ(w.windowTitle(), "Zarvel ");
    EXPECT_EQ(w.clientArea()->size(), QSize(594, 382));
    for (const ControlTemplate& c : zarvelTemplate().controls) {
        if (c.id == kNoId) continue;
        SCOPED_TRACE(c.id);
        ASSERT_NE(w.control(c.id), nullptr);
        EXPECT_EQ(w.control(c.id)->parentWidget(), w.clientArea());
        EXPECT_EQ(w.control(c.id)->geometry(), duToPixels(c.rect));
        EXPECT_EQ(w.isControlShown(c.id), !(c.flags & kHidden));
    }
    EXPECT_NE(w.button(9201), nullptr);
    EXPECT_NE(w.edit(9206), nullptr);
    EXPECT_NE(w.scrollBar(9204), nullptr);
    EXPECT_NE(w.frame(9200), nullptr);
    EXPECT_EQ(w.button(9202), nullptr) << "typed lookup of the wrong kind";
    EXPECT_EQ(w.control(1), nullptr);
    EXPECT_TRUE(w.edit(9202)->hasFrame());
    EXPECT_FALSE(w.edit(9206)->hasFrame());
}

TEST_F(MainWindow, TabOrderIsTemplateOrderOfTabStops) {
    std::vector<QWidget*> expected;
    for (const ControlTemplate& c : zarvelTemplate().controls)
        if (c.flags & kTabStop) expected.push_back(w.control(c.id));
    QWidget* at = expected.front();
    for (size_t i = 1; i < expected.size(); ++i) {
        do at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(at, expected[i]) << "tab stop " << i;
    }
    EXPECT_EQ(w.edit(9206)->focusPolicy(), Qt::ClickFocus) << "display fields have no tab stop";
}

TEST_F(MainWindow, TextsShowEnableAndInvalidateNeverNotify) {
    w.setItemText(9202, "1.00000");
    w.setItemText(9220, "Fe");
    EXPECT_EQ(w.itemText(9202), "1.00000");
    EXPECT_EQ(w.itemText(9220), "Fe");
    EXPECT_EQ(w.itemText(9201), "New");
    w.showControl(9230, true);
    EXPECT_TRUE(w.isControlShown(9230));
    w.showControl(9201, false);
    EXPECT_FALSE(w.isControlShown(9201));
    w.enableControl(9215, false);
    EXPECT_FALSE(w.clickControl(9215));
    w.setScrollRange(9204, 1280, 24000);
    w.setScrollPosition(9204, 8000);
    w.invalidate(9200);
    EXPECT_TRUE(w.notes.empty());
    EXPECT_TRUE(w.commands.empty());
}

TEST_F(MainWindow, ClicksArriveAsCommandNotifications) {
    EXPECT_TRUE(w.clickControl(9215));
    ASSERT_EQ(w.notes.size(), 1u);
    EXPECT_EQ(w.notes[0].id, 9215);
    EXPECT_EQ(w.notes[0].code, kClicked);
    EXPECT_EQ(w.notes[0].kind, NotificationKind::Command);
    EXPECT_FALSE(w.clickControl(9220)) << "hidden buttons cannot be clicked";
    EXPECT_EQ(w.notes.size(), 1u);
}

TEST_F(MainWindow, EveryEditFieldReportsLossOfFocus) {
    showActive();
    for (int id : {9202, 9203, 9206, 9207, 9208, 9209}) {
        SCOPED_TRACE(id);
        w.notes.clear();
        w.setControlFocus(id);
        ASSERT_TRUE(w.edit(id)->hasFocus());
        QTest::keyClicks(w.edit(id), "7");
        w.setControlFocus(9201);
        ASSERT_EQ(w.notes.size(), 1u);
        EXPECT_EQ(w.notes[0].id, id);
        EXPECT_EQ(w.notes[0].code, kKillFocus);
        EXPECT_EQ(w.notes[0].kind, NotificationKind::Edit);
    }
}

TEST_F(MainWindow, TextLimitCapsTypingOnly) {
    showActive();
    w.setTextLimit(9202, 9);
    w.setControlFocus(9202);
    QTest::keyClicks(w.edit(9202), "1.540510123");
    EXPECT_EQ(w.itemText(9202), "1.5405101");
    w.setItemText(9202, "0123456789AB");
    EXPECT_EQ(w.itemText(9202), "0123456789AB");
}

TEST_F(MainWindow, EnterDoesNothing) {
    showActive();
    for (int id : {9201, 9215, 9202}) {
        SCOPED_TRACE(id);
        w.setControlFocus(id);
        QTest::keyClick(w.control(id), Qt::Key_Return);
        QTest::keyClick(w.control(id), Qt::Key_Enter);
    }
    EXPECT_TRUE(w.notes.empty());
    EXPECT_TRUE(w.commands.empty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(MainWindow, EscapeEndsWithCommandTwo) {
    showActive();
    w.setControlFocus(9202);
    QTest::keyClick(w.edit(9202), Qt::Key_Escape);
    EXPECT_EQ(w.commands, std::vector<int>{2});
    EXPECT_TRUE(w.hasEnded());
    EXPECT_EQ(w.result(), 2);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, DoneExitAndCloseEndTheWindow) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        RecordingWindow win;
        win.show();
        if (way == 0) win.clickControl(2);
        if (way == 1) win.menuAction(2)->trigger();
        if (way == 2) win.close();
        EXPECT_EQ(win.commands, std::vector<int>{2});
        EXPECT_TRUE(win.notes.empty()) << "Done never reaches the notification handler";
        EXPECT_TRUE(win.hasEnded());
        EXPECT_FALSE(win.isVisible());
    }
}

TEST_F(MainWindow, MenuCommandsAndRightHandHelp) {
    for (int id : {901, 902, 905, 9299}) {
        ASSERT_NE(w.menuAction(id), nullptr) << id;
        w.menuAction(id)->trigger();
    }
    EXPECT_EQ(w.commands, (std::vector<int>{901, 902, 905, 9299}));
    EXPECT_FALSE(w.hasEnded());
    auto* corner = qobject_cast<QMenuBar*>(w.menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->actions().size(), 1);
    EXPECT_EQ(corner->actions()[0]->text(), "Help");
    EXPECT_EQ(w.menuBar()->actions()[0]->text(), "Zarvel");
}

TEST_F(MainWindow, ResizingMovesNoControl) {
    showActive();
    const QRect before = w.control(9231)->geometry();
    const QRect bar = w.control(9205)->geometry();
    w.resize(w.width() + 200, w.height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(w.control(9231)->geometry(), before);
    EXPECT_EQ(w.control(9205)->geometry(), bar);
    EXPECT_EQ(w.clientArea()->width(), w.width());
}

TEST_F(MainWindow, ControlColourAppliedOnInvalidateAndPaint) {
    w.showControl(9220, true);
    w.invalidate(9220);
    w.invalidate(9206);
    w.invalidate(9202);
    const QColor darkRed(128, 0, 0);
    EXPECT_EQ(w.button(9220)->palette().color(QPalette::ButtonText), darkRed);
    EXPECT_EQ(w.edit(9206)->palette().color(QPalette::Text), darkRed);
    EXPECT_EQ(w.edit(9206)->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_NE(w.edit(9202)->palette().color(QPalette::Text), darkRed);

    // A new answer takes effect at the next paint without an explicit invalidate.
    w.textColour = paletteIndexRef(6);
    const int before = w.colorRequests;
    (void)w.edit(9207)->grab();
    EXPECT_GT(w.colorRequests, before);
    EXPECT_EQ(w.edit(9207)->palette().color(QPalette::Text), QColor(0, 128, 128));

    // No text colour: back to the default.
    w.textColour.reset();
    w.invalidate(9206);
    EXPECT_EQ(w.edit(9206)->palette().color(QPalette::Text),
              w.edit(9202)->palette().color(QPalette::Text));
}

TEST_F(MainWindow, AttachedChildFillsTheFrameInsideItsBorder) {
    auto* canvas = new QWidget;
    EXPECT_EQ(w.attachChild(9200, canvas), canvas);
    EXPECT_EQ(canvas->parentWidget(), w.frame(9200));
    EXPECT_EQ(canvas->geometry(), QRect(1, 1, 538, 260));
    EXPECT_EQ(w.attachChild(4711, new QWidget(&w)), nullptr);
}

TEST_F(MainWindow, RunTimeButtonTakesOverItsIdAndNotifies) {
    QPushButton* b = w.createButton(9220, "Cu", QRect(24, 26, 36, 24), ControlKind::DefPushButton,
                                    kTabStop | kGroup);
    EXPECT_EQ(w.button(9220), b);
    EXPECT_EQ(b->geometry(), QRect(24, 26, 36, 24));
    EXPECT_TRUE(b->isDefault());
    EXPECT_TRUE(w.clickControl(9220));
    ASSERT_EQ(w.notes.size(), 1u);
    EXPECT_EQ(w.notes[0].id, 9220);
}

}  // namespace
}  // namespace zarvel
