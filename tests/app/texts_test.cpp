// Texts as written: no UTF-8 bytes read one by one as characters (mojibake) in the sources
// or in any window a user opens.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/crystaldialog.h"
#include "curves/ui/curveswindow.h"
#include "resources/controlids.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

namespace fs = std::filesystem;

// QStringLiteral makes UTF-16 of its literal: a byte escape such as \xC3\x85 there becomes
// the two characters "Ã…", not "Å". Such escapes belong in plain (UTF-8) literals only.
TEST(Texts, NoByteEscapesBeyondAsciiInQStringLiteral) {
    const std::regex literal(R"re(QStringLiteral\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
    const std::regex highByte(R"(\\x[89A-Fa-f][0-9A-Fa-f])");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ZARVEL_SOURCE_DIR)) {
        const fs::path& p = entry.path();
        const std::string rel = fs::relative(p, ZARVEL_SOURCE_DIR).string();
        if (rel.starts_with("build") || rel.starts_with(".")) continue;
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        ++files;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), literal);
             it != std::sregex_iterator(); ++it)
            EXPECT_FALSE(std::regex_search((*it)[1].str(), highByte)) << rel << ": " << it->str();
    }
    EXPECT_GT(files, 100);
}

// The characters of a UTF-8 lead byte read as Latin-1 or Windows-1252: Ã (Å, Ö, ...), Â
// (·, °, ...) and â (dashes, primes).
bool looksLikeMojibake(const QString& s) {
    return s.contains(QChar(0x00C3)) || s.contains(QChar(0x00C2)) || s.contains(QChar(0x00E2));
}

class WindowTexts : public test::WindowTest {};

// The main window, the Crystal dialog and the Curves window, opened as a user opens them: every
// title, label, button, group box, field and tooltip.
TEST_F(WindowTexts, EveryWindowShowsItsTextsAsWritten) {
    add(26);
    w->menuAction(cm_ToolsCrystal)->trigger();
    w->menuAction(cm_ViewCurves)->trigger();
    ASSERT_NE(w->crystalDialog(), nullptr);
    ASSERT_NE(w->curvesWindow(), nullptr);
    int texts = 0;
    for (QWidget* top : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(w->crystalDialog()),
                         static_cast<QWidget*>(w->curvesWindow())}) {
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all.prepend(top);
        for (QWidget* x : all) {
            QStringList shown = {x->windowTitle(), x->toolTip()};
            if (auto* l = qobject_cast<QLabel*>(x)) shown << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(x)) shown << b->text();
            if (auto* g = qobject_cast<QGroupBox*>(x)) shown << g->title();
            if (auto* e = qobject_cast<QLineEdit*>(x)) shown << e->text() << e->placeholderText();
            for (const QString& s : shown) {
                texts += !s.isEmpty();
                EXPECT_FALSE(looksLikeMojibake(s))
                    << top->windowTitle().toStdString() << ": " << s.toStdString();
            }
        }
    }
    EXPECT_GT(texts, 50);
    EXPECT_EQ(w->crystalDialog()->windowTitle(), QString::fromUtf8("Zarvel \u2013 Crystal"));
}

}  // namespace
}  // namespace zarvel
