// The pages of Help > Index and Help > Keyboard.
#pragma once

#include <string>

namespace zarvel {

/// Caption and text (UTF-8, plain) of a help page.
struct HelpText {
    std::string caption;
    std::string text;
};

/// Help > Index: what each field shows and in which unit, which curve is which, the range,
/// the keys, and the other windows and menus.
const HelpText& helpIndexPage();
/// Help > Keyboard: the keys of the main window.
const HelpText& helpKeyboardPage();

}  // namespace zarvel
