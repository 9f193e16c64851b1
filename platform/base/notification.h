// What a child control tells its window: clicks, scroll actions, loss of focus.
#pragma once

namespace zarvel {

/// Notification code of a button click.
inline constexpr int kClicked = 0;
/// Notification code of an edit field that has lost the keyboard focus.
inline constexpr int kKillFocus = 0x200;
/// Notification code of an edit field in which Enter was pressed (the focus stays).
inline constexpr int kEnterPressed = 0x201;

/// Scroll actions; the value is also the notification code of a scroll notification.
enum class ScrollAction {
    LineLeft = 0,
    LineRight = 1,
    PageLeft = 2,
    PageRight = 3,
    ThumbPosition = 4,  ///< the thumb was released at `position`
    ThumbTrack = 5,     ///< the thumb is being dragged, now at `position`
    LeftEnd = 6,
    RightEnd = 7,
    EndScroll = 8,  ///< the user's gesture is over; the bar did not move
};

enum class NotificationKind {
    Command,  ///< a push button was clicked (code kClicked)
    HScroll,  ///< a horizontal scroll bar was operated (code = ScrollAction)
    Edit,     ///< an edit field sent a notification (code kKillFocus or kEnterPressed)
};

struct Notification {
    int id = 0;    ///< identifier of the control
    int code = 0;  ///< kClicked, kKillFocus, kEnterPressed, or the ScrollAction as int
    NotificationKind kind = NotificationKind::Command;
    ScrollAction action = ScrollAction::EndScroll;  ///< scroll notifications only
    int position = 0;  ///< scroll notifications: the bar's position after its move
};

}  // namespace zarvel
