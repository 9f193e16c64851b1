// The stand-in for the system help viewer: the built-in page on using help.
#include "platform/help.h"

#include "platform/messagebox.h"

namespace zarvel {

QString usingHelpCaption() {
    return QStringLiteral("Using Help");
}

QString usingHelpText() {
    return QStringLiteral(
        "Zarvel keeps its help in this window and in its Help menu.\n\n"
        "Help > Index and Help > Keyboard are reserved for a help file; Zarvel has none, "
        "so they do nothing.\n"
        "Help > Using Help shows this page.\n"
        "Help > About Zarvel for Windows shows the version.\n\n"
        "In the main window: New adds an element from the periodic table, Delete removes "
        "one, Plot draws f0 + f' against the angle. Type a wavelength (A) or an energy "
        "(keV) and leave the field, or use the scroll bars or the Ka buttons. "
        "Done, Exit or Escape end the program.");
}

void winHelp(QWidget* owner, const QString& file, HelpCommand command) {
    const bool usingHelp = file.compare(QLatin1String(kUsingHelpFile), Qt::CaseInsensitive) == 0;
    if (!usingHelp || command == HelpCommand::Quit) return;
    messageBox(owner, usingHelpText(), usingHelpCaption(), MessageIcon::Information);
}

}  // namespace zarvel
