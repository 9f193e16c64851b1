// The hook that answers modal boxes and drives dialogs without blocking, and its recorder.
#include "platform/qt/modalhook.h"

#include <QDialog>

#include "platform/qt/dialogwindow.h"

namespace zarvel {

namespace {
// Not owned: replacing a hook doesn't delete it, so an installed hook must outlive its
// installation.
ModalHook* g_hook = nullptr;
}  // namespace

ModalHook* modalHook() {
    return g_hook;
}

ModalHook* setModalHook(ModalHook* hook) {
    ModalHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

// Keeps the hook it displaces, so recorders nest: an inner one answers until it is destroyed, then
// the outer one does again. They must be destroyed in reverse order, or the destructor would
// reinstall a dead hook.
ModalRecorder::ModalRecorder() : m_previous(setModalHook(this)) {}

ModalRecorder::~ModalRecorder() {
    setModalHook(m_previous);
}

void ModalRecorder::onDialog(std::function<void(ModalDialog&)> action) {
    m_actions.push_back(std::move(action));
}

void ModalRecorder::onQtDialog(std::function<void(QDialog&)> action) {
    m_qtActions.push_back(std::move(action));
}

void ModalRecorder::onSaveFile(QString path) {
    m_savePaths.push_back(std::move(path));
}

void ModalRecorder::answerNextBox(int answer) {
    m_answers.push_back(answer);
}

// Drops the queued answers and actions along with the records, but the recorder stays installed.
void ModalRecorder::clear() {
    m_boxes.clear();
    m_dialogs.clear();
    m_fatalStops.clear();
    m_actions.clear();
    m_qtActions.clear();
    m_savePaths.clear();
    m_answers.clear();
    m_saveRequests.clear();
}

int ModalRecorder::messageBox(const MessageBoxRequest& box) {
    m_boxes.push_back(box);
    if (m_answers.empty()) return kIdOk;
    // With only kIdCancel queued, the first box gets kIdCancel and the second kIdOk.
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

QString ModalRecorder::saveFileName(const SaveFileRequest& request) {
    m_saveRequests.push_back(request);
    if (m_savePaths.empty()) return {};
    QString path = std::move(m_savePaths.front());
    m_savePaths.pop_front();
    return path;
}

void ModalRecorder::qtDialog(QDialog& dialog) {
    m_dialogs.push_back(dialog.objectName());
    if (m_qtActions.empty()) return;
    auto action = std::move(m_qtActions.front());
    // Removed before it runs, so an action that opens another dialog hands that one the next
    // action instead of itself.
    m_qtActions.pop_front();
    action(dialog);
}

void ModalRecorder::modalDialog(ModalDialog& dialog) {
    // Shares m_dialogs with qtDialog(), which keeps both kinds in the order they ran, though their
    // actions queue separately.
    m_dialogs.push_back(QString::fromStdString(dialog.dialogTemplate().name));
    if (m_actions.empty()) return;
    auto action = std::move(m_actions.front());
    m_actions.pop_front();
    action(dialog);
}

// The stop's box has already gone through messageBox(), so it is in m_boxes too and has used up a
// queued answer, if there was one.
void ModalRecorder::fatalStop(int exitStatus) {
    m_fatalStops.push_back(exitStatus);
}

}  // namespace zarvel
