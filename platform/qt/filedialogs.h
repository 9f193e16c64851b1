// Saving to a file chosen by the user, and plain Qt dialogs, through the modal hook in tests.
#pragma once

#include <QString>
#include <optional>

#include "platform/qt/modalhook.h"

class QDialog;

namespace zarvel {

/// Asks where to save: the standard save-file dialog, or the installed hook's answer. A file
/// that exists is replaced only after the standard question ("… already exists. Do you want
/// to replace it?") is answered Yes. Nothing when the user cancels either.
std::optional<QString> chooseSaveFile(const SaveFileRequest& request);

/// Runs `dialog` modally, or lets the installed hook drive it; returns its result
/// (QDialog::Accepted or Rejected).
int runDialog(QDialog& dialog);

}  // namespace zarvel
