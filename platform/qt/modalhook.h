// Interception of message boxes and modal dialogs, so that tests never block.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace zarvel {

class ModalDialog;

enum class MessageIcon { None, Information, Stop };

/// What a message box would show.
struct MessageBoxRequest {
    QWidget* owner = nullptr;
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    bool systemModal = false;
    /// A question with Yes (answered kIdOk) and No (kIdCancel) instead of an OK button.
    bool question = false;
};

/// What a save-file dialog would ask.
struct SaveFileRequest {
    QWidget* owner = nullptr;
    QString caption;
    QString suggestedName;  ///< file name the dialog starts with, "Fe-Cu-1.5406A.cif"
    /// The folder the dialog opens in; chooseSaveFile sets it: the folder of the last file
    /// chosen in this run, else the user's home folder.
    QString startFolder;
    QStringList filters;  ///< "CIF atom-type loop (*.cif)", ...; the first is chosen
};

/// While installed, messageBox() and ModalDialog::runModal() call this instead of
/// running a nested loop. fatalStop() calls messageBox() and then returns instead of
/// ending the process.
class ModalHook {
  public:
    virtual ~ModalHook() = default;
    /// Answers the box without showing it; the answer is returned by messageBox().
    virtual int messageBox(const MessageBoxRequest& box) = 0;
    /// Drives a dialog that is shown and about to run, e.g.
    /// `dialog.clickControl(elementButtonId(5))`. If the dialog has not ended when this returns,
    /// runModal() returns -1.
    virtual void modalDialog(ModalDialog& dialog) = 0;
    /// Called by fatalStop() after its message box, instead of ending the process.
    virtual void fatalStop(int exitStatus) { (void)exitStatus; }
    /// Answers a save-file dialog with a path; empty for Cancel (the default).
    virtual QString saveFileName(const SaveFileRequest& request) {
        (void)request;
        return {};
    }
    /// Drives a plain Qt dialog shown by runDialog(); one left open counts as rejected.
    virtual void qtDialog(QDialog& dialog) { (void)dialog; }
};

/// The installed hook, or null.
ModalHook* modalHook();
/// Installs `hook` (null removes it); returns the previous one.
ModalHook* setModalHook(ModalHook* hook);

/// A ready-made hook for tests: records every box and answers OK (or the queued answers);
/// runs the queued dialog actions in order, one per modal dialog (a dialog with no action left
/// is left open), the same for plain Qt dialogs and save-file dialogs (Cancel when none is
/// left). Installs itself for its lifetime.
///
///     ModalRecorder rec;
///     rec.onDialog([](ModalDialog& d) { d.clickControl(elementButtonId(26)); });
///     window.clickControl(cm_KylNew);
///     ASSERT_EQ(rec.boxes().size(), 0u);
class ModalRecorder : public ModalHook {
  public:
    ModalRecorder();
    ~ModalRecorder() override;
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    void onDialog(std::function<void(ModalDialog&)> action);
    void onQtDialog(std::function<void(QDialog&)> action);
    /// The path the next save-file dialog answers with.
    void onSaveFile(QString path);
    /// The answer of the next message box (kIdOk or kIdCancel); later ones answer OK.
    void answerNextBox(int answer);

    const std::vector<MessageBoxRequest>& boxes() const { return m_boxes; }
    /// Template names of the dialogs run so far, in order.
    const std::vector<QString>& dialogs() const { return m_dialogs; }
    /// Exit statuses that fatalStop() would have ended the process with.
    const std::vector<int>& fatalStops() const { return m_fatalStops; }
    const std::vector<SaveFileRequest>& saveRequests() const { return m_saveRequests; }
    void clear();

    int messageBox(const MessageBoxRequest& box) override;
    void modalDialog(ModalDialog& dialog) override;
    void fatalStop(int exitStatus) override;
    QString saveFileName(const SaveFileRequest& request) override;
    void qtDialog(QDialog& dialog) override;

  private:
    ModalHook* m_previous = nullptr;
    std::vector<MessageBoxRequest> m_boxes;
    std::vector<QString> m_dialogs;
    std::vector<int> m_fatalStops;
    std::deque<std::function<void(ModalDialog&)>> m_actions;
    std::deque<std::function<void(QDialog&)>> m_qtActions;
    std::deque<QString> m_savePaths;
    std::deque<int> m_answers;
    std::vector<SaveFileRequest> m_saveRequests;
};

}  // namespace zarvel
