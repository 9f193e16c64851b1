// The program's dialog templates and its menu, looked up by name.
#pragma once

#include <string_view>

#include "platform/base/dialogtemplate.h"

namespace zarvel {

/// One of "ZARVEL", "ZARVEL_ABOUT", "ELEMENTS", "DELELEM", "FREALPLOT"; null otherwise.
const DialogTemplate* findDialogTemplate(std::string_view name);
/// "ZARVEL_MENU"; null otherwise.
const MenuTemplate* findMenuTemplate(std::string_view name);

/// The templates themselves (built once, on first use).
const DialogTemplate& zarvelTemplate();
const DialogTemplate& aboutTemplate();
const DialogTemplate& elementsTemplate();
const DialogTemplate& delElemTemplate();
const DialogTemplate& realPlotTemplate();
const MenuTemplate& zarvelMenu();

}  // namespace zarvel
