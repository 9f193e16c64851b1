// The periodic-table dialog.
#include "app/newatom.h"

#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TNewAtom::TNewAtom(QWidget* AParent) : ModalDialog(elementsTemplate(), AParent) {}

void TNewAtom::notify(const Notification& n) {
    if (n.kind == NotificationKind::Command && n.code == kClicked) {
        CanClose();
        endDialog(elementOfButton(n.id));
    }
}

void TNewAtom::command(int) {
    // Only a Close forced by the window system arrives here: nothing is chosen.
    endDialog(0);
}

}  // namespace zarvel
