// The stand-in for the system help viewer: help pages in a box, the built-in page on using help.
#include "platform/qt/help.h"

#include "platform/qt/messagebox.h"

namespace zarvel {

QString usingHelpCaption() {
    return QStringLiteral("Using Help");
}

QString usingHelpText() {
    return QStringLiteral(
        "Zarvel keeps its help in this window and in its Help menu.\n\n"
        "Help > Index says what each field and curve shows and lists the keys and the "
        "other windows.\n"
        "Help > Keyboard lists the keys.\n"
        "Help > Using Help shows this page.\n"
        "Help > About Zarvel shows the version and the data set in use.\n\n"
        "In the main window: New adds an element from the periodic table, Delete removes "
        "one, Plot draws f0 + f' against the angle. Type a wavelength (A) or an energy "
        "(keV) and press Enter or leave the field, or use the scroll bars or the Ka buttons. "
        "Done or Exit end the program.");
}

void showHelpPage(QWidget* owner, const QString& caption, const QString& text) {
    messageBox(owner, text, caption, MessageIcon::Information);
}

void winHelp(QWidget* owner, const QString& file, HelpCommand command) {
    const bool usingHelp = file.compare(QLatin1String(kUsingHelpFile), Qt::CaseInsensitive) == 0;
    if (!usingHelp || command == HelpCommand::Quit) return;
    showHelpPage(owner, usingHelpCaption(), usingHelpText());
}

}  // namespace zarvel
