// The periodic-table dialog that chooses the element to add.
#pragma once

#include "platform/qt/dialogwindow.h"

namespace zarvel {

/// Modal dialog on ELEMENTS: a click on an element button ends it with that atomic number;
/// H and He are refused with the core's message, and the table stays open. Escape, or a
/// Close forced by the window system, ends it with 0: nothing chosen.
class TNewAtom : public ModalDialog {
    Q_OBJECT
  public:
    explicit TNewAtom(QWidget* AParent);
    bool CanClose() { return true; }

  protected:
    void notify(const Notification& n) override;
    void command(int id) override;
};

}  // namespace zarvel
