// Dialog and menu templates as plain data, in dialog units; no toolkit types.
#pragma once

#include <string>
#include <vector>

namespace zarvel {

struct MenuTemplate;

/// Identifier of a template control that has none (labels).
inline constexpr int kNoId = -1;
/// Identifiers with a fixed meaning: 1 ends a dialog with "OK", 2 with "Cancel". Escape
/// sends command 2 and Enter command 1, each only if a control with that id exists.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

/// Device pixels per dialog unit, either direction.
inline constexpr int kPixelsPerDialogUnit = 2;

/// Dialog units to pixels, either direction.
constexpr int duToPixels(int du) {
    return du * kPixelsPerDialogUnit;
}

/// A rectangle in dialog units: top-left corner, width and height.
struct DuRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const DuRect&, const DuRect&) = default;
};

enum class ControlKind {
    PushButton,
    DefPushButton,  ///< push button drawn as the default one; Enter clicks it while focused
    Edit,           ///< single-line edit field; a border only with ControlFlag::Border
    StaticLeft,     ///< left-aligned text; wraps if the rectangle holds two lines
    StaticCenter,   ///< centred text; wraps like StaticLeft
    BlackFrame,     ///< one-pixel black frame around a white client area
    HScrollBar,
};

/// Control flags, combined with `|`.
enum ControlFlag : unsigned {
    kTabStop = 1u << 0,   ///< reached with Tab
    kGroup = 1u << 1,     ///< begins a group of controls
    kHidden = 1u << 2,    ///< not shown at creation
    kDisabled = 1u << 3,  ///< takes no input at creation
    kBorder = 1u << 4,    ///< edit fields: framed; frames: always one pixel anyway
};

struct ControlTemplate {
    int id = kNoId;
    ControlKind kind = ControlKind::StaticLeft;
    std::string text;
    DuRect rect;
    unsigned flags = 0;
};

/// Window style flags, combined with `|`.
enum WindowStyle : unsigned {
    kCaption = 1u << 0,       ///< caption bar
    kSysMenu = 1u << 1,       ///< system menu with Close
    kSizingBorder = 1u << 2,  ///< the user may resize the window (controls stay put)
    kModalFrame = 1u << 3,    ///< dialog frame
};

/// Horizontal or vertical position left to the window system.
inline constexpr int kDefaultPosition = -32768;

struct DialogTemplate {
    std::string name;
    std::string caption;
    unsigned style = 0;
    /// Position of the client area in dialog units: on the screen for a window without
    /// owner, relative to the owner's client area otherwise; kDefaultPosition for "any".
    int x = kDefaultPosition;
    int y = kDefaultPosition;
    int width = 0;   ///< client area, dialog units
    int height = 0;  ///< client area, dialog units
    const MenuTemplate* menu = nullptr;
    std::vector<ControlTemplate> controls;  ///< in creation order, which is the tab order

    /// First control with this identifier, or null.
    const ControlTemplate* find(int id) const {
        for (const auto& c : controls)
            if (c.id == id) return &c;
        return nullptr;
    }
};

/// One menu entry: a command item, a separator, or a popup holding items.
struct MenuItem {
    std::string text;      ///< '&' marks the access letter
    int command = 0;       ///< command identifier of an item; 0 for popups and separators
    std::string shortcut;  ///< items only: key sequence in Qt's portable text, "Ctrl+S"
    bool separator = false;
    bool rightAligned = false;  ///< popups only: placed at the right end of the menu bar
    std::vector<MenuItem> items;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItem> popups;
};

}  // namespace zarvel
