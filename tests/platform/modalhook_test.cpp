// Modal dialogs and message boxes: run for real, or answered by a hook without blocking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/tempdir.h"
#include "element/runtimeerror.h"
#include "platform/qt/dialogwindow.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/help.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/waitcursor.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// A periodic table that ends with Z on a button click, as the program's one does.
class TableDialog : public ModalDialog {
  public:
    explicit TableDialog(QWidget* owner) : ModalDialog(elementsTemplate(), owner) {}

  protected:
    void notify(const Notification& n) override {
        // The button's id is turned back into Z and becomes the result of runModal(): a click on
        // elementButtonId(26) ends the dialog with 26. The base class's notify() is not called.
        if (n.kind == NotificationKind::Command) endDialog(elementOfButton(n.id));
    }
};

class Modal : public ::testing::Test {
  protected:
    // Built anew for each test and owner of most dialogs here. As a fixture member it outlives the
    // dialogs declared in a test body, so they are destroyed before their owner.
    ModelessDialog main{zarvelTemplate()};
};

TEST_F(Modal, HookAnswersMessageBoxWithoutShowingIt) {
    ModalRecorder rec;
    // No answer is queued, and the recorder then answers with kIdOk. Without a hook this call
    // would wait for a user.
    EXPECT_EQ(messageBox(&main, "Element already selected", "Not New Element"), kIdOk);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Element already selected");
    EXPECT_EQ(rec.boxes()[0].caption, "Not New Element");
    EXPECT_EQ(rec.boxes()[0].owner, &main);
    EXPECT_EQ(rec.boxes()[0].icon, MessageIcon::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Modal, HookClicksAButtonWhichEndsTheDialog) {
    ModalRecorder rec;
    bool wasVisible = false;
    rec.onDialog([&](ModalDialog& d) {
        wasVisible = d.isVisible();
        // A refused click must leave the dialog open, so that the next click alone decides the
        // result.
        EXPECT_FALSE(d.clickControl(elementButtonId(99))) << "Es is hidden and disabled";
        EXPECT_TRUE(d.clickControl(elementButtonId(26)));
    });
    TableDialog table(&main);
    EXPECT_EQ(table.runModal(), 26);
    // Unlike a message box, a dialog is really shown under the hook, so the action can work on
    // live controls.
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(table.isVisible());
    EXPECT_EQ(rec.dialogs(), std::vector<QString>{"ELEMENTS"});
}

TEST_F(Modal, DialogLeftOpenByTheHookGivesMinusOne) {
    ModalRecorder rec;  // no action queued
    TableDialog table(&main);
    // With a hook runModal() does not wait: the dialog is still open when the hook returns, and -1
    // stands for the missing result.
    EXPECT_EQ(table.runModal(), -1);
}

TEST_F(Modal, EscapeDoesNothingWithoutCancelButton) {
    ModalRecorder rec;
    rec.onDialog([](ModalDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        QTest::keyClick(&d, Qt::Key_Return);
        // Checked before the click, because afterwards the dialog has ended anyway. The click on
        // 29 then gives a result that neither key could have produced.
        EXPECT_FALSE(d.hasEnded());
        d.clickControl(elementButtonId(29));
    });
    TableDialog table(&main);
    EXPECT_EQ(table.runModal(), 29);
}

TEST_F(Modal, CancelEscapeAndCloseEndWithTwo) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // A new recorder each round, so every dialog meets exactly the one action queued for it.
        ModalRecorder rec;
        rec.onDialog([way](ModalDialog& d) {
            if (way == 0) d.clickControl(kIdCancel);
            if (way == 1) QTest::keyClick(&d, Qt::Key_Escape);
            if (way == 2) d.close();
        });
        // A plain ModalDialog, without an override of notify(), so the base class's own handling
        // of the buttons and keys is what gives the result.
        ModalDialog del(delElemTemplate(), &main);
        EXPECT_EQ(del.runModal(), 2);
    }
}

TEST_F(Modal, OkAndEnterEndWithOne) {
    for (bool enter : {false, true}) {
        ModalRecorder rec;
        rec.onDialog([enter](ModalDialog& d) {
            if (enter)
                QTest::keyClick(&d, Qt::Key_Return);
            else
                d.clickControl(kIdOk);
        });
        ModalDialog about(aboutTemplate(), &main);
        EXPECT_EQ(about.runModal(), 1) << enter;
    }
}

TEST_F(Modal, PlacedRelativeToOwnersClientArea) {
    // The owner is shown first, since the expected position depends on where its client area lies
    // on the screen.
    main.show();
    ModalDialog about(aboutTemplate(), &main);
    // runModal() is not called, so the position must be set by the constructor. With the client
    // area's corner at (100, 80) on the screen, the dialog belongs at (140, 120).
    EXPECT_EQ(about.pos(), main.clientArea()->mapToGlobal(QPoint(40, 40)));
}

TEST_F(Modal, NestedLoopRunsUntilEndDialog) {
    // A hook still installed would answer in place of the nested event loop, and the test would no
    // longer exercise that loop.
    ASSERT_EQ(modalHook(), nullptr);
    ModalDialog about(aboutTemplate(), &main);
    // Must be queued before runModal(), which blocks. The zero timer fires once the nested loop
    // handles events, when the dialog is already up; with the dialog as context it cannot fire
    // after the dialog is destroyed.
    QTimer::singleShot(0, &about, [&] {
        EXPECT_TRUE(about.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &about);
        about.clickControl(kIdOk);
    });
    EXPECT_EQ(about.runModal(), 1);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(Modal, RealMessageBoxReturnsOkAfterItCloses) {
    ASSERT_EQ(modalHook(), nullptr);
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(
        messageBox(&main, "No more than 6 dispersion curves are allowed", "Too many elements"),
        kIdOk);
}

TEST_F(Modal, FatalStopShowsSystemModalStopBoxAndWouldExit) {
    // The code is padded to three digits: 2 becomes 002, while 106 stays as it is.
    EXPECT_EQ(runtimeErrorText(2), "Runtime error 002 at 0000:0000.");
    EXPECT_EQ(runtimeErrorText(106), "Runtime error 106 at 0000:0000.");
    ModalRecorder rec;
    // Returns only because the recorder notes the exit status instead of ending the process. No
    // status is given here, and 1 is recorded.
    fatalStop(&main, QString::fromStdString(runtimeErrorText(2)));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text, "Runtime error 002 at 0000:0000.");
    EXPECT_EQ(rec.boxes()[0].icon, MessageIcon::Stop);
    EXPECT_TRUE(rec.boxes()[0].systemModal);
    EXPECT_EQ(rec.fatalStops(), std::vector<int>{1});
    // An explicit 0 is recorded as 1, so the list grows from {1} to {1, 1}.
    fatalStop(&main, QString::fromStdString(runtimeErrorText(106)), 0);
    EXPECT_EQ(rec.fatalStops(), (std::vector<int>{1, 1})) << "the exit status is never 0";
}

TEST(FatalStop, EndsTheProcessWithNonZeroStatus) {
    // This style runs the test binary afresh for the child process rather than going on from a
    // bare fork, which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Closes the real box as soon as it runs; then the process must end.
            QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    QTest::keyClick(box, Qt::Key_Return);
            });
            fatalStop(nullptr, QString::fromStdString(runtimeErrorText(2)), 2);
        },
        ::testing::ExitedWithCode(2), "");
}

TEST_F(Modal, UsingHelpShowsBuiltInPageOtherRequestsNothing) {
    ModalRecorder rec;
    winHelp(&main, kUsingHelpFile, HelpCommand::Index);
    winHelp(&main, "ZARVEL.HLP", HelpCommand::Index);
    winHelp(&main, kUsingHelpFile, HelpCommand::Quit);
    // One box for three requests: neither another help file nor Quit for the built-in one adds a
    // box.
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].caption, "Using Help");
    EXPECT_TRUE(rec.boxes()[0].text.contains("Using Help"));
}

// The chooser opens in the home folder, later where the last file was written (never in the
// program's data folder, nor on a pseudo file system); No to the replace question goes back
// to the chooser, in the folder chosen.
TEST(SaveFile, StartsAtHomeThenWhereTheLastFileWentAndNoAsksAgain) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QString a = folder + "/a.cif", b = folder + "/b.cif";
    ModalRecorder rec;
    SaveFileRequest ask;
    ask.caption = "Export";
    ask.suggestedName = "Fe-1.5405A.cif";
    rec.onSaveFile(a);
    EXPECT_EQ(chooseSaveFile(ask), a);
    ASSERT_EQ(rec.saveRequests().size(), 1u);
    // The remembered folder is not part of the request or the recorder, so this holds only while
    // nothing earlier in the process has called rememberSavedFile().
    EXPECT_EQ(rec.saveRequests()[0].startFolder, QDir::homePath());
    EXPECT_EQ(rec.saveRequests()[0].suggestedName, "Fe-1.5405A.cif");
    rec.onSaveFile(QStringLiteral("/proc/a.cif"));
    EXPECT_EQ(chooseSaveFile(ask), "/proc/a.cif");
    EXPECT_EQ(rec.saveRequests()[1].startFolder, QDir::homePath()) << "nothing written yet";
    rememberSavedFile(a);
    rememberSavedFile(QStringLiteral("/dev/null"));  // written, but no folder to open in

    // Drops the recorded requests, so the indexes below start at 0 again; the remembered folder
    // stays.
    rec.clear();
    // The file must exist for the replace question to come up. b.cif does not, so choosing it ends
    // the exchange with a single box.
    dir.write("a.cif", "kept");
    rec.onSaveFile(a);
    rec.answerNextBox(kIdCancel);  // No: a.cif stays, the chooser asks again
    rec.onSaveFile(b);
    EXPECT_EQ(chooseSaveFile(ask), b);
    ASSERT_EQ(rec.saveRequests().size(), 2u);
    EXPECT_EQ(rec.saveRequests()[0].startFolder, folder);
    EXPECT_EQ(rec.saveRequests()[1].startFolder, folder);
    EXPECT_EQ(rec.saveRequests()[1].suggestedName, "a.cif") << "the name the user chose";
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].text.startsWith("a.cif already exists."));

    rec.onSaveFile(a);
    rec.answerNextBox(kIdCancel);
    // No second file is queued, so the chooser that reopens after No counts as cancelled.
    EXPECT_EQ(chooseSaveFile(ask), std::nullopt) << "No, then Cancel in the chooser";
}

// A help page longer than the screen (the offscreen one is 800 × 600) fits it and scrolls.
TEST(HelpPage, FitsTheScreenAndScrolls) {
    QString text;
    // 120 lines on 600 rows would leave 5 pixels a line, too few for text, so the page has to
    // scroll.
    for (int i = 0; i < 120; ++i) text += QStringLiteral("Line %1 of a long help page.\n").arg(i);
    // The dialog has no parent to delete it, so the unique_ptr does.
    std::unique_ptr<QDialog> d(newHelpDialog(nullptr, "Zarvel Help", text));
    d->show();
    // The frame's size is dependable only once the window is on the screen, so the measurements
    // wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    EXPECT_EQ(d->windowTitle(), "Zarvel Help");
    const QSize room = d->screen()->availableSize();
    EXPECT_LE(d->frameGeometry().height(), room.height());
    EXPECT_LE(d->frameGeometry().width(), room.width());
    // Found by object name: renaming the widget in the dialog breaks this lookup.
    auto* page = d->findChild<QPlainTextEdit*>("helpText");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isReadOnly());
    EXPECT_EQ(page->toPlainText(), text);
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
}

TEST(WaitCursor, ShownUntilRestoredOnce) {
    // Qt keeps override cursors on a stack; one left by an earlier test would make the null checks
    // below fail.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Restored early, while the object is still alive; its destructor runs afterwards at the
        // end of the block.
        wait.restore();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored once only";
}

}  // namespace
}  // namespace zarvel
