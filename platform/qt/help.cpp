// The stand-in for the system help viewer: help pages in a box, the built-in page on using help.
#include "platform/qt/help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "platform/qt/messagebox.h"
#include "platform/qt/modalhook.h"

namespace zarvel {

QString usingHelpCaption() {
    return QStringLiteral("Using Help");
}

QString usingHelpText() {
    return QStringLiteral(
        "Zarvel keeps its help in this window and in its Help menu.\n\n"
        "Help > Index says what each field and curve shows and lists the keys and the "
        "other windows.\n"
        "Help > Keyboard lists the keys.\n"
        "Help > Using Help shows this page.\n"
        "Help > About Zarvel shows the version and the data set in use.\n\n"
        "In the main window: New adds an element from the periodic table, Delete removes "
        "one, Plot draws f0 + f' against the angle. Type a wavelength (A) or an energy "
        "(keV) and press Enter or leave the field, or use the scroll bars or the Ka buttons. "
        "Done or Exit end the program.");
}

// Parenting the layout to the dialog makes the page and button box its children when they are
// added, so deleting the dialog frees them all.
QDialog* newHelpDialog(QWidget* owner, const QString& caption, const QString& text) {
    auto* d = new QDialog(owner);
    d->setWindowTitle(caption);
    auto* page = new QPlainTextEdit(text);
    page->setReadOnly(true);
    page->setObjectName(QStringLiteral("helpText"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    auto* v = new QVBoxLayout(d);
    v->addWidget(page);
    v->addWidget(buttons);
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // Without a screen to measure, the limit equals the preferred size and the next line changes
    // nothing.
    const QSize room = screen ? screen->availableSize() * 0.9 : QSize(640, 720);
    // Width and height are capped separately: with 1366 × 728 available, the limit is 1229 × 655
    // and the dialog becomes 640 × 655.
    d->resize(QSize(640, 720).boundedTo(room));
    return d;
}

void showHelpPage(QWidget* owner, const QString& caption, const QString& text) {
    // The exec() below doesn't consult the hook and would block a test, so this case goes through
    // messageBox(), which asks the hook first.
    if (modalHook()) {
        messageBox(owner, text, caption, MessageIcon::Information);
        return;
    }
    // Deletes the dialog as soon as exec() returns; left to its owner, each page shown would stay
    // in memory until the owner is destroyed.
    const std::unique_ptr<QDialog> d(newHelpDialog(owner, caption, text));
    d->exec();
}

void winHelp(QWidget* owner, const QString& file, HelpCommand command) {
    const bool usingHelp = file.compare(QLatin1String(kUsingHelpFile), Qt::CaseInsensitive) == 0;
    // Quit has nothing to close, because showHelpPage() returns only once its page is gone.
    if (!usingHelp || command == HelpCommand::Quit) return;
    showHelpPage(owner, usingHelpCaption(), usingHelpText());
}

}  // namespace zarvel
