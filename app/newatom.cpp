// The periodic-table dialog.
#include "app/newatom.h"

#include "element/symbols.h"
#include "platform/qt/messagebox.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TNewAtom::TNewAtom(QWidget* AParent) : ModalDialog(elementsTemplate(), AParent) {
    setEscapeCommand(kIdCancel);  // leaves without a choice, as a Close does
}

void TNewAtom::notify(const Notification& n) {
    if (n.kind == NotificationKind::Command && n.code == kClicked) {
        const int z = elementOfButton(n.id);
        // H and He are refused here, so that the table stays open for another choice.
        if (z > 0 && !computableZ(z)) {
            messageBox(this,
                       QString::fromUtf8(kNoCalculationForHOrHe.data(),
                                         static_cast<qsizetype>(kNoCalculationForHOrHe.size())),
                       QStringLiteral("Choose Another Element"));
            return;
        }
        CanClose();
        endDialog(z);
    }
}

void TNewAtom::command(int) {
    // Escape or a Close forced by the window system: nothing is chosen.
    endDialog(0);
}

}  // namespace zarvel
