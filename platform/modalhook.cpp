// The hook that answers modal boxes and drives dialogs without blocking, and its recorder.
#include "platform/modalhook.h"

#include "platform/dialogwindow.h"

namespace zarvel {

namespace {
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

ModalRecorder::ModalRecorder() : m_previous(setModalHook(this)) {}

ModalRecorder::~ModalRecorder() {
    setModalHook(m_previous);
}

void ModalRecorder::onDialog(std::function<void(ModalDialog&)> action) {
    m_actions.push_back(std::move(action));
}

void ModalRecorder::clear() {
    m_boxes.clear();
    m_dialogs.clear();
    m_fatalStops.clear();
    m_actions.clear();
}

int ModalRecorder::messageBox(const MessageBoxRequest& box) {
    m_boxes.push_back(box);
    return kIdOk;
}

void ModalRecorder::modalDialog(ModalDialog& dialog) {
    m_dialogs.push_back(QString::fromStdString(dialog.dialogTemplate().name));
    if (m_actions.empty()) return;
    auto action = std::move(m_actions.front());
    m_actions.pop_front();
    action(dialog);
}

void ModalRecorder::fatalStop(int exitStatus) {
    m_fatalStops.push_back(exitStatus);
}

}  // namespace zarvel
