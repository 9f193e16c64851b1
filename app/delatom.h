// The dialog that chooses the element to delete.
#pragma once

#include "platform/qt/dialogwindow.h"
#include "plot/kylstate.h"

namespace zarvel {

/// Modal dialog on DELELEM with one button per curve (ids deleteButtonId(position)). Ends with the
/// clicked button's id, or 2 for Cancel, Escape and Close.
class TDelAtom : public ModalDialog {
    Q_OBJECT
  public:
    TDelAtom(QWidget* AParent, const OwnedList<TFPElem>& Elems);
    bool CanClose() { return true; }

  protected:
    void notify(const Notification& n) override;
};

}  // namespace zarvel
