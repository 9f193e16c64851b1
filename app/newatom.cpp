// The periodic-table dialog.
#include "app/newatom.h"

#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TNewAtom::TNewAtom(QWidget* AParent) : ModalDialog(elementsTemplate(), AParent) {
    setEscapeCommand(kIdCancel);  // leaves without a choice, as a Close does
}

void TNewAtom::notify(const Notification& n) {
    if (n.kind == NotificationKind::Command && n.code == kClicked) {
        CanClose();
        endDialog(elementOfButton(n.id));
    }
}

void TNewAtom::command(int) {
    // Escape or a Close forced by the window system: nothing is chosen.
    endDialog(0);
}

}  // namespace zarvel
