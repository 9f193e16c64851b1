// The save-file dialog with its overwrite question, and plain dialogs, hooked for tests.
#include "platform/qt/filedialogs.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <filesystem>

#include "platform/base/dialogtemplate.h"
#include "platform/base/pseudofolders.h"
#include "platform/qt/messagebox.h"

namespace zarvel {

namespace {

/// ".cif" of "CIF atom-type loop (*.cif)"; empty for none or "*".
QString suffixOfFilter(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    if (star < 0) return {};
    qsizetype end = star + 2;
    while (end < filter.size() && filter[end].isLetterOrNumber()) ++end;
    return filter.mid(star + 2, end - star - 2);
}

// The folder of the last file written in this run; empty before the first.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString askWithDialog(const SaveFileRequest& request) {
    QFileDialog dialog(request.owner, request.caption,
                       QDir(request.startFolder).filePath(request.suggestedName),
                       request.filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The question is ours, asked after the suffix is added, about the name written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.filters.isEmpty()) dialog.setDefaultSuffix(suffixOfFilter(request.filters[0]));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& f) { dialog.setDefaultSuffix(suffixOfFilter(f)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

std::optional<QString> chooseSaveFile(const SaveFileRequest& request) {
    SaveFileRequest ask = request;
    ask.startFolder = lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
    for (;;) {
        ModalHook* hook = modalHook();
        const QString path = hook ? hook->saveFileName(ask) : askWithDialog(ask);
        if (path.isEmpty()) return std::nullopt;
        const QFileInfo info(path);
        // Asked again, the chooser opens where this name was chosen (not in a pseudo file
        // system); the next time, where a file was last written.
        if (isRememberableFolder(info.absolutePath())) ask.startFolder = info.absolutePath();
        ask.suggestedName = info.fileName();
        if (info.exists()) {
            MessageBoxRequest box;
            box.owner = request.owner;
            box.caption = request.caption;
            box.text = QStringLiteral("%1 already exists.\nDo you want to replace it?")
                           .arg(info.fileName());
            box.icon = MessageIcon::Information;
            box.question = true;
            if (messageBox(box) != kIdOk) continue;  // No: choose another name
        }
        return path;
    }
}

bool isRememberableFolder(const QString& folder) {
    return !onPseudoFileSystem(std::filesystem::path(QFile::encodeName(folder).toStdString()));
}

void rememberSavedFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (isRememberableFolder(folder)) lastFolder() = folder;
}

int runDialog(QDialog& dialog) {
    if (ModalHook* hook = modalHook()) {
        dialog.show();
        hook->qtDialog(dialog);
        const int result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        dialog.hide();
        return result;
    }
    return dialog.exec();
}

}  // namespace zarvel
