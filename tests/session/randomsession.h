// A seeded random session of user actions on the main window, with its invariants.
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "app/zarvel.h"
#include "dispersion/constants.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"
#include "window/wavescale.h"

namespace zarvel::test {

/// Drives `w` with random clicks, typing, scrolling, New, Delete and Plot. The window's
/// modal dialogs are answered through `rec`.
class RandomSession {
  public:
    RandomSession(TZarvel& w, ModalRecorder& rec, unsigned seed)
        : m_w(w), m_rec(rec), m_rng(seed) {}

    /// One random action; returns a short description for failure messages.
    std::string step() {
        switch (pick(0, 9)) {
            case 0:
                return addElement();
            case 1:
                return deleteElement();
            case 2:
                return clickButton();
            case 3:
            case 4:
                return typeText();
            case 5:
            case 6:
                return scroll();
            case 7:
                return kAlpha();
            case 8:
                return menu();
            default:
                return plot();
        }
    }

    /// The invariants that hold after every action; empty when they do.
    std::string checkInvariants() {
        const KylState& s = m_w.state();
        maxCurves = std::max(maxCurves, s.Elems.count());
        if (s.Elems.empty() && hadCurves) ++emptied;
        hadCurves = !s.Elems.empty();
        if (s.Elems.count() > 6) return "more than six curves";
        if (!(s.Wave >= 0.16 && s.Wave <= 3.0)) return "wavelength out of range";
        if (s.Elems.empty()) return {};
        if (s.Elems.indexOf(s.Elem) < 0) return "current curve not in the list";
        for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu}) {
            const QString t = m_w.itemText(id);
            if (t.size() != 7)
                return "field " + std::to_string(id) + " is '" + t.toStdString() + "'";
            if (t.contains("nan", Qt::CaseInsensitive) || t.contains("inf", Qt::CaseInsensitive))
                return "field " + std::to_string(id) + " not finite";
        }
        if (m_w.itemText(cm_KylElem).toStdString() !=
            std::string(s.Elem->TheElem().Element.ElSym.view()))
            return "symbol field";
        const int wPos = roundEven(s.Wave * WScRes);
        const int ePos = roundEven(xkev / s.Wave * EScRes);
        if (m_w.scrollPosition(cm_KylSLam) != wPos || m_w.scrollPosition(cm_KylSKV) != ePos)
            return "scroll positions do not match the wavelength";
        for (const auto& c : s.Elems)
            for (const auto& p : c->FPA)
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "curve not finite";
        return {};
    }

    // What the session went through, to show that it reached every state.
    std::size_t maxCurves = 0;
    int emptied = 0;

  private:
    bool hadCurves = false;
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    std::string addElement() {
        // Any button of the periodic table, the hidden ones included.
        const int z = pick(1, 104);
        m_rec.onDialog([z](ModalDialog& d) {
            if (!d.clickControl(elementButtonId(z))) d.clickControl(elementButtonId(26));
        });
        const bool opened = m_w.state().Elems.count() < 6;
        m_w.clickControl(cm_KylNew);
        if (!opened) m_rec.clear();  // the refused New left the queued action unused
        return "New " + std::to_string(z);
    }
    std::string deleteElement() {
        const int choice = pick(0, 6);
        m_rec.onDialog([choice](ModalDialog& d) {
            d.clickControl(choice == 6 ? kIdCancel : deleteButtonId(choice));
        });
        if (!m_w.clickControl(cm_KylDelE)) m_rec.clear();
        return "Delete " + std::to_string(choice);
    }
    std::string clickButton() {
        static const int ids[] = {curveButtonId(0), curveButtonId(1), curveButtonId(2),
                                  curveButtonId(3), curveButtonId(4), curveButtonId(5),
                                  cm_KylFP,         cm_KylElem};
        const int id = ids[pick(0, 7)];
        m_w.clickControl(id);
        return "click " + std::to_string(id);
    }
    std::string typeText() {
        static const int fields[] = {cm_KylLam, cm_KylKV, cm_KylFP,
                                     cm_KylFPP, cm_KylMu, cm_KylElem};
        static const char* texts[] = {
            "1", "0.5", "2.999", "3.0001", "0.16",      "0.1599", "77.49",  "4.1",  "12",   "-1",
            "0", "",    " ",     "abc",    "1e3",       "1e999",  "1e-999", "1.5 ", " 1.5", ".",
            "-", "+2",  "1,5",   "8e-1",   "123456789", "0x1",    "nan",    "inf"};
        const int id = fields[pick(0, 5)];
        const QString text = texts[pick(0, static_cast<int>(std::size(texts)) - 1)];
        m_w.setControlFocus(id);
        m_w.edit(id)->clear();
        QTest::keyClicks(m_w.edit(id), text);
        m_w.setControlFocus(cm_KylNew);
        return "type " + std::to_string(id) + " '" + text.toStdString() + "'";
    }
    std::string scroll() {
        const int id = pick(0, 1) ? cm_KylSLam : cm_KylSKV;
        const auto action = static_cast<ScrollAction>(pick(0, 8));
        const int thumb = pick(-100, 32000);
        m_w.scrollBar(id)->perform(action, thumb);
        return "scroll " + std::to_string(id) + " " + std::to_string(static_cast<int>(action));
    }
    std::string kAlpha() {
        const int id = kaButtonId(0) + pick(0, 8);
        m_w.clickControl(id);
        return "Ka " + std::to_string(id);
    }
    std::string menu() {
        static const int cmds[] = {cm_HpIndex, cm_HpKey, cm_HpUsing, cm_KYLAbout};
        const int cmd = cmds[pick(0, 3)];
        if (cmd == cm_KYLAbout) m_rec.onDialog([](ModalDialog& d) { d.clickControl(kIdOk); });
        m_w.menuAction(cmd)->trigger();
        return "menu " + std::to_string(cmd);
    }
    std::string plot() {
        m_rec.onDialog([](ModalDialog& d) { d.clickControl(kIdOk); });
        if (!m_w.clickControl(cm_KylPlotF)) m_rec.clear();
        return "Plot";
    }

    TZarvel& m_w;
    ModalRecorder& m_rec;
    std::mt19937 m_rng;
};

}  // namespace zarvel::test
