// Stand-in for the system help viewer: help pages in a box, and the built-in page on using help.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace zarvel {

enum class HelpCommand { Index, Contents, Quit };

/// Name of the system's help on using help.
inline constexpr const char* kUsingHelpFile = "WINHELP.HLP";

/// Caption and text of the built-in page on using help.
QString usingHelpCaption();
QString usingHelpText();

/// Shows a help page: `text` under `caption` in a dialog that scrolls, no taller than the
/// screen (with a ModalHook installed, in a message box the hook answers).
void showHelpPage(QWidget* owner, const QString& caption, const QString& text);

/// The dialog of showHelpPage, not yet shown: the text read-only in a scrolling field, and
/// OK; at most 640 × 720 and nine tenths of the screen. The caller owns it.
QDialog* newHelpDialog(QWidget* owner, const QString& caption, const QString& text);

/// Opens `file` at `command`. There are no help files: for kUsingHelpFile with Index or
/// Contents this shows the built-in page in a message box (interceptable by a ModalHook);
/// every other request does nothing.
void winHelp(QWidget* owner, const QString& file, HelpCommand command);

}  // namespace zarvel
