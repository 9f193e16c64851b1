// The menu bar of a template window, from its MenuTemplate.
#pragma once

#include <QAction>
#include <functional>
#include <map>

#include "platform/base/dialogtemplate.h"

class QMenuBar;

namespace zarvel {

/// A menu bar (not the native one) with `menu`'s popups and items, a child of `owner`:
/// each item with its shortcut, triggering `onCommand(item.command)`, connected in
/// `owner`'s context. Right-aligned popups go to a second bar in the top-right corner, as
/// Qt has no right-aligned menus. `actions` receives each command's action.
QMenuBar* makeTemplateMenu(const MenuTemplate& menu, QWidget* owner,
                           const std::function<void(int)>& onCommand,
                           std::map<int, QAction*>& actions);

}  // namespace zarvel
