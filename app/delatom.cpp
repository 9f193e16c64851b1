// The delete dialog.
#include "app/delatom.h"

#include "app/symboltext.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TDelAtom::TDelAtom(QWidget* AParent, const OwnedList<TFPElem>& Elems)
    : ModalDialog(delElemTemplate(), AParent) {
    int i = 0;
    for (const auto& curve : Elems) {
        // 36 x 24 pixels from (24 + 36 i, 26): exactly on the template's hidden places.
        createButton(deleteButtonId(i), symbolText(curve->TheElem()),
                     QRect(24 + 36 * i, 26, 36, 24), ControlKind::DefPushButton, kTabStop | kGroup);
        ++i;
    }
}

void TDelAtom::notify(const Notification& n) {
    if (n.kind == NotificationKind::Command && n.code == kClicked) {
        CanClose();
        endDialog(n.id);
    }
}

}  // namespace zarvel
