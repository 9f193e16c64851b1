// Message boxes and the fatal stop, through QMessageBox or an installed hook.
#include "platform/qt/messagebox.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/dialogwindow.h"

namespace zarvel {

int messageBox(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon) {
    return messageBox(MessageBoxRequest{owner, text, caption, icon, false, false});
}

int messageBox(const MessageBoxRequest& box) {
    if (ModalHook* hook = modalHook()) return hook->messageBox(box);
    QMessageBox mb(box.owner);
    mb.setWindowTitle(box.caption);
    mb.setText(box.text);
    mb.setStandardButtons(box.question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    if (box.question) mb.setDefaultButton(QMessageBox::No);
    switch (box.icon) {
        case MessageIcon::None:
            mb.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            mb.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Stop:
            mb.setIcon(QMessageBox::Critical);
            break;
    }
    // A system-modal box blocks every window of the program, owned or not.
    mb.setWindowModality(box.systemModal || !box.owner ? Qt::ApplicationModal : Qt::WindowModal);
    const int pressed = mb.exec();
    return box.question && pressed != QMessageBox::Yes ? kIdCancel : kIdOk;
}

void fatalStop(QWidget* owner, const QString& text, int exitStatus, const QString& caption) {
    if (exitStatus == 0) exitStatus = 1;
    // Standard error keeps the message when the box is gone, or never seen.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    messageBox(MessageBoxRequest{owner, text, caption, MessageIcon::Stop, true, false});
    if (ModalHook* hook = modalHook()) {
        hook->fatalStop(exitStatus);
        return;
    }
    // At once: no event loop, no destructors of windows that may be mid-event.
    std::fflush(nullptr);
    std::_Exit(exitStatus);
}

}  // namespace zarvel
