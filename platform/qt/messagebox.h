// Message boxes with an OK button, and the fatal error stop that ends the program.
#pragma once

#include <QString>

#include "platform/qt/modalhook.h"

namespace zarvel {

/// Shows a modal box with `text`, `caption` and an OK button, owned by `owner`, and
/// returns kIdOk (1) once it is closed. A ModalHook answers it instead when installed.
int messageBox(QWidget* owner, const QString& text, const QString& caption,
               MessageIcon icon = MessageIcon::None);
int messageBox(const MessageBoxRequest& box);

/// Writes `text` to standard error and shows it in a system-modal box with a stop icon, then ends
/// the process at once with `exitStatus` (non-zero). With a ModalHook installed, the hook records
/// the box and this returns; the caller must then abandon what it was doing.
void fatalStop(QWidget* owner, const QString& text, int exitStatus = 1,
               const QString& caption = QStringLiteral("Error"));

}  // namespace zarvel
