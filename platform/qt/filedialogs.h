// Saving to a file chosen by the user, and plain Qt dialogs, through the modal hook in tests.
#pragma once

#include <QString>
#include <optional>

#include "platform/qt/modalhook.h"

class QDialog;

namespace zarvel {

/// Asks where to save: the standard save-file dialog, or the installed hook's answer, opened
/// in the folder of the last file chosen in this run, else in the user's home folder (never
/// in the data folder the program runs in). A file that exists is replaced only after the
/// standard question ("… already exists. Do you want to replace it?") is answered Yes; No
/// goes back to the chooser. Nothing when the user cancels the chooser.
std::optional<QString> chooseSaveFile(const SaveFileRequest& request);

/// Runs `dialog` modally, or lets the installed hook drive it; returns its result
/// (QDialog::Accepted or Rejected).
int runDialog(QDialog& dialog);

}  // namespace zarvel
