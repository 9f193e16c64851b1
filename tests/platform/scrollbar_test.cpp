// Scroll bars: each action moves the bar, clamped, before its notification arrives.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <string>

#include "common/namedrow.h"
#include "platform/qt/dialogwindow.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// Records each notification together with the bar's position at the time it arrives.
class ScrollWindow : public ModelessDialog {
  public:
    ScrollWindow() : ModelessDialog(zarvelTemplate()) {}
    struct Seen {
        Notification n;
        // Read from the window inside the handler, so it shows whether the bar moved before or
        // after the call.
        int barAtDelivery;
    };
    std::vector<Seen> seen;

  protected:
    // The id is used to ask for the bar's position, so this window suits tests in which only
    // scroll bars notify.
    void notify(const Notification& n) override { seen.push_back({n, scrollPosition(n.id)}); }
};

struct ActionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    ScrollAction action;
    int from;
    // Matters only for ThumbTrack and ThumbPosition; the other cases pass 0.
    int thumb;
    int expected;
};

// The underscore at the end keeps the fixture's name apart from the enum ScrollAction.
class ScrollAction_ : public ::testing::TestWithParam<ActionCase> {};

// Wavelength bar range 1280..24000, line step 1, page step 100 (the program's settings).
TEST_P(ScrollAction_, MovesClampedThenNotifies) {
    const ActionCase& c = GetParam();
    ScrollWindow w;
    ScrollBarControl* bar = w.scrollBar(cm_KylSLam);
    bar->setLineStep(1);
    bar->setPageStep(100);
    // Range before position: the bar would otherwise clamp the starting value to its old limits.
    w.setScrollRange(cm_KylSLam, 1280, 24000);
    w.setScrollPosition(cm_KylSLam, c.from);
    ASSERT_TRUE(w.seen.empty()) << "range and position set by code notify nothing";

    bar->perform(c.action, c.thumb);
    // One notification arrives even if the bar cannot move, as in LineLeftAtMin, where 1280 stays
    // 1280.
    ASSERT_EQ(w.seen.size(), 1u);
    const auto& s = w.seen[0];
    EXPECT_EQ(s.n.id, cm_KylSLam);
    EXPECT_EQ(s.n.kind, NotificationKind::HScroll);
    EXPECT_EQ(s.n.action, c.action);
    // The action is carried twice, as the enum and as a plain number in the code field.
    EXPECT_EQ(s.n.code, int(c.action));
    EXPECT_EQ(s.n.position, c.expected);
    EXPECT_EQ(s.barAtDelivery, c.expected) << "the bar has moved before the notification";
    EXPECT_EQ(bar->position(), c.expected);
}

// The last cases reach the limits: 1300 less a page of 100 would be 1200 and stops at 1280, 23950
// plus 100 stops at 24000, and a thumb at 40000 is brought back to 24000.
INSTANTIATE_TEST_SUITE_P(
    WavelengthBar, ScrollAction_,
    ::testing::Values(ActionCase{"LineLeft", ScrollAction::LineLeft, 8000, 0, 7999},
                      ActionCase{"LineRight", ScrollAction::LineRight, 8000, 0, 8001},
                      ActionCase{"PageLeft", ScrollAction::PageLeft, 8000, 0, 7900},
                      ActionCase{"PageRight", ScrollAction::PageRight, 8000, 0, 8100},
                      ActionCase{"ThumbTrack", ScrollAction::ThumbTrack, 8000, 12324, 12324},
                      ActionCase{"ThumbPosition", ScrollAction::ThumbPosition, 8000, 5000, 5000},
                      ActionCase{"LeftEnd", ScrollAction::LeftEnd, 8000, 0, 1280},
                      ActionCase{"RightEnd", ScrollAction::RightEnd, 8000, 0, 24000},
                      ActionCase{"EndScrollStays", ScrollAction::EndScroll, 8000, 0, 8000},
                      ActionCase{"LineLeftAtMin", ScrollAction::LineLeft, 1280, 0, 1280},
                      ActionCase{"PageLeftPastMin", ScrollAction::PageLeft, 1300, 0, 1280},
                      ActionCase{"PageRightPastMax", ScrollAction::PageRight, 23950, 0, 24000},
                      ActionCase{"ThumbBeyondMax", ScrollAction::ThumbTrack, 8000, 40000, 24000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollBar, StartsAtZeroToHundredAndClampsCodeSettings) {
    ScrollBarControl bar;
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.position(), 0);
    EXPECT_EQ(bar.lineStep(), 1);
    EXPECT_EQ(bar.pageStep(), 100);
    // Watches everything the code below does to the bar; the count at the end must still be zero.
    QSignalSpy spy(&bar, &ScrollBarControl::scrolled);
    bar.setPosition(500);
    EXPECT_EQ(bar.position(), 100);
    bar.setScrollRange(1653, 30996);
    // The old position 100 lies below the new minimum, so it is raised to 1653.
    EXPECT_EQ(bar.position(), 1653);
    bar.setScrollRange(-40000, 40000);
    // Limits are held to the range of a signed 16-bit number, so -40000 and 40000 are both cut.
    EXPECT_EQ(bar.minimum(), -32768);
    EXPECT_EQ(bar.maximum(), 32767);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ScrollBar, StepsAreConfigurable) {
    ScrollBarControl bar;
    bar.setScrollRange(0, 1000);
    bar.setPosition(500);
    bar.setLineStep(7);
    bar.setPageStep(250);
    bar.perform(ScrollAction::LineRight);
    // 500 plus a line of 7; the page of 250 then takes it from 507 to 257.
    EXPECT_EQ(bar.position(), 507);
    bar.perform(ScrollAction::PageLeft);
    EXPECT_EQ(bar.position(), 257);
}

// Real mouse gestures: a click on an arrow or beside the thumb sends the action and then
// EndScroll; dragging the thumb sends ThumbTrack, then ThumbPosition and EndScroll.
class ScrollGesture : public ::testing::Test {
  protected:
    // The window is shown first so that the bar has its real size and style when mouse positions
    // are worked out. Setting range and position notifies nothing, so each test starts with an
    // empty list.
    void SetUp() override {
        w.show();
        bar = w.scrollBar(cm_KylSLam);
        w.setScrollRange(cm_KylSLam, 1280, 24000);
        w.setScrollPosition(cm_KylSLam, 8000);
    }
    // Centre of a part of the bar as the current style lays it out.
    QPoint centreOf(QStyle::SubControl part) const {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.subControls = QStyle::SC_All;
        opt.orientation = Qt::Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        // The style places the thumb by this value, so the result is valid only until the bar
        // moves again. Callers ask for the point after setting the position.
        opt.sliderPosition = opt.sliderValue = bar->position();
        opt.singleStep = 1;
        // The style derives the thumb's length from Qt's own page step. The base class is named
        // explicitly to get that value, whatever the control's pageStep() returns.
        opt.pageStep = bar->QScrollBar::pageStep();
        // The rectangle is in the bar's own coordinates, as QTest's mouse functions expect.
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
    }
    // Reduces the records to action and position, so that a whole gesture can be compared as one
    // list.
    std::vector<std::pair<ScrollAction, int>> actions() const {
        std::vector<std::pair<ScrollAction, int>> v;
        for (const auto& s : w.seen) v.emplace_back(s.n.action, s.n.position);
        return v;
    }
    ScrollWindow w;
    // Belongs to the window; looked up in SetUp.
    ScrollBarControl* bar = nullptr;
};

TEST_F(ScrollGesture, ArrowClickIsLineThenEndScroll) {
    // The right arrow: 8000 goes to 8001, and the closing EndScroll repeats the position reached.
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    using A = ScrollAction;
    EXPECT_EQ(actions(),
              (std::vector<std::pair<A, int>>{{A::LineRight, 8001}, {A::EndScroll, 8001}}));
    w.seen.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarSubLine));
    EXPECT_EQ(actions(),
              (std::vector<std::pair<A, int>>{{A::LineLeft, 8000}, {A::EndScroll, 8000}}));
}

TEST_F(ScrollGesture, ClickBesideThumbIsPageThenEndScroll) {
    // This leaves the whole free track on the right, so the centre of that part is clear of the
    // thumb.
    w.setScrollPosition(cm_KylSLam, 1280);  // thumb at the left end
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddPage));
    using A = ScrollAction;
    EXPECT_EQ(actions(),
              (std::vector<std::pair<A, int>>{{A::PageRight, 1380}, {A::EndScroll, 1380}}));
}

TEST_F(ScrollGesture, ThumbDragTracksThenEnds) {
    w.setScrollPosition(cm_KylSLam, 1280);
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    // How far 60 pixels move the position depends on the style, so the checks ask only for a value
    // above 1280.
    QTest::mouseMove(bar, thumb + QPoint(60, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(60, 0));
    const auto a = actions();
    // The number of ThumbTrack entries is not fixed: at least one comes first, and the closing
    // pair is counted from the end.
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a[0].first, ScrollAction::ThumbTrack);
    EXPECT_GT(a[0].second, 1280);
    EXPECT_EQ(a[a.size() - 2].first, ScrollAction::ThumbPosition);
    EXPECT_EQ(a.back().first, ScrollAction::EndScroll);
    EXPECT_EQ(a.back().second, bar->position());
}

TEST_F(ScrollGesture, WheelNotchesAreLineStepsThenEndScroll) {
    // The angle goes into the vertical part, where Qt counts 120 for one notch of a common wheel.
    // The pixel distance is left empty.
    auto wheel = [&](int angle) {
        QWheelEvent e(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &e);
    };
    using A = ScrollAction;
    wheel(120);  // away from the user
    EXPECT_EQ(actions(),
              (std::vector<std::pair<A, int>>{{A::LineLeft, 7999}, {A::EndScroll, 7999}}));
    w.seen.clear();
    // Half notches add up: the first -60 is kept back, and the second completes -120, which is one
    // line to the right from 7999 to 8000.
    wheel(-60);  // half a notch: nothing yet
    EXPECT_TRUE(w.seen.empty());
    wheel(-60);
    EXPECT_EQ(actions(),
              (std::vector<std::pair<A, int>>{{A::LineRight, 8000}, {A::EndScroll, 8000}}));
}

}  // namespace
}  // namespace zarvel
