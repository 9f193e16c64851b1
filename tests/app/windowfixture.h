// A main window on the offscreen platform, driven as a user would drive it.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/zarvel.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"

namespace zarvel::test {

/// Runs in the folder of the real data files (or `dataDir`), with a fresh main window and
/// a recorder that answers every message box and drives the modal dialogs.
class WindowTest : public ::testing::Test {
  protected:
    explicit WindowTest(std::filesystem::path dataDir = ZARVEL_DATA_DIR)
        : m_oldDir(std::filesystem::current_path()) {
        std::filesystem::current_path(dataDir);
        w = std::make_unique<TZarvel>();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    ~WindowTest() override {
        w.reset();
        std::filesystem::current_path(m_oldDir);
    }

    /// New, then a click on element `z` of the periodic table.
    void add(int z) {
        rec.onDialog([z](ModalDialog& d) { d.clickControl(elementButtonId(z)); });
        w->clickControl(cm_KylNew);
    }
    /// Types `text` into an edit field that held nothing, then moves the focus away.
    void type(int id, const QString& text) {
        w->setControlFocus(id);
        w->edit(id)->clear();
        QTest::keyClicks(w->edit(id), text);
        w->setControlFocus(cm_KylNew);
    }
    QString text(int id) const { return w->itemText(id); }
    int pos(int id) const { return w->scrollPosition(id); }
    void scroll(int id, ScrollAction a, int thumb = 0) { w->scrollBar(id)->perform(a, thumb); }
    double value(int id) const { return text(id).toDouble(); }
    QColor textColour(int id) const { return w->edit(id)->palette().color(QPalette::Text); }

    ModalRecorder rec;
    std::unique_ptr<TZarvel> w;

  private:
    std::filesystem::path m_oldDir;
};

inline const QColor kDarkRed(128, 0, 0), kDarkGreen(0, 128, 0), kDarkYellow(128, 128, 0);

}  // namespace zarvel::test
