// Saving to a file chosen by the user, and plain Qt dialogs, through the modal hook in tests.
#pragma once

#include <QString>
#include <optional>

#include "platform/qt/modalhook.h"

class QDialog;

namespace zarvel {

/// Asks where to save: the standard save-file dialog, or the installed hook's answer, opened
/// in the folder of the last file written in this run (rememberSavedFile), else in the user's
/// home folder (never in the data folder the program runs in). A file that exists is replaced
/// only after the standard question ("… already exists. Do you want to replace it?") is
/// answered Yes; No goes back to the chooser, in the folder chosen. Nothing when the user
/// cancels the chooser.
std::optional<QString> chooseSaveFile(const SaveFileRequest& request);

/// After a successful write of `path`: the next chooser opens in its folder, unless that lies
/// on a pseudo file system (/proc, /sys, /dev), where a file dialog can block.
void rememberSavedFile(const QString& path);

/// Whether a file dialog may open in `folder` next time: not on a pseudo file system.
bool isRememberableFolder(const QString& folder);

/// Runs `dialog` modally, or lets the installed hook drive it; returns its result
/// (QDialog::Accepted or Rejected).
int runDialog(QDialog& dialog);

}  // namespace zarvel
