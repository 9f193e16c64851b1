// A seeded random session of user actions on the main window and every window it opens
// (Export, Save plot image, Copy, the Curves window, the Crystal dialog), with their
// invariants.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "app/crystaldialog.h"
#include "app/exportdialog.h"
#include "app/zarvel.h"
#include "curves/range.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/planningpanel.h"
#include "curves/ui/plotview.h"
#include "dispersion/constants.h"
#include "export/exportformat.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"
#include "window/wavescale.h"

namespace zarvel::test {

/// Whether `text` shows a value that is not a number: "inf", "nan", "-nan", "infinity" as a
/// word.
inline bool showsNonFinite(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\b(inf|infinity|nan)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

/// Drives `w` with random clicks, typing, scrolling, New, Delete and Plot, and with its menus:
/// Export (every format and scope, saved into `scratch`), Save plot image, Copy, the Curves
/// window (ranges, zoom, pan, presets, clicks, save) and the Crystal dialog (random and
/// hostile texts). The window's modal dialogs are answered through `rec`.
class RandomSession {
  public:
    /// Without `allWindows` only the main window's own controls and its Help menu are
    /// used (the classic session); with it, every window, saving into `scratch`.
    RandomSession(TZarvel& w, ModalRecorder& rec, unsigned seed, bool allWindows = false,
                  std::filesystem::path scratch = {})
        : m_w(w), m_rec(rec), m_rng(seed), m_all(allWindows), m_scratch(std::move(scratch)) {}

    /// One random action; returns a short description for failure messages. What the action
    /// left to be deleted later is deleted then, as the event loop does between a user's
    /// actions: the session runs none, and Qt Charts deletes the drawing of each series it
    /// replaces so (1,500 actions held 2.2 GB of them).
    std::string step() {
        std::string what = act();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return what;
    }

    /// The action itself.
    std::string act() {
        switch (pick(0, m_all ? 15 : 9)) {
            case 10:
                return exportValues();
            case 11:
                return savePlotImage();
            case 12:
                return copy();
            case 13:
            case 14:
                return curves();
            case 15:
                return crystal();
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
        if (!m_broken.empty()) return std::exchange(m_broken, {});
        if (m_all)
            if (std::string e = otherWindowsBroken(); !e.empty()) return e;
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
    int saved = 0;         ///< files written by Export, Save plot image and the Curves window
    int crystalShown = 0;  ///< Crystal dialog texts with a result

  private:
    bool hadCurves = false;
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    double uniform(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(m_rng);
    }

    static std::string fileText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The scratch folder holds only what was saved: no temporary file is left behind.
    std::string scratchBroken() const {
        for (const auto& e : std::filesystem::directory_iterator(m_scratch)) {
            const std::string name = e.path().filename().string();
            if (name[0] == '.') return "temporary file left: " + name;
            if (!e.is_regular_file() || e.file_size() == 0) return "empty or odd file: " + name;
        }
        return {};
    }

    // The Curves window and the Crystal dialog show finite values and valid ranges.
    std::string otherWindowsBroken() {
        if (std::string e = scratchBroken(); !e.empty()) return e;
        if (CurvesWindow* c = m_w.curvesWindow()) {
            const EnergyRange r = c->model().range();
            if (!(std::isfinite(r.fromKeV) && std::isfinite(r.toKeV) && r.fromKeV < r.toKeV &&
                  r.fromKeV >= kRangeMinKeV * (1 - 1e-9) && r.toKeV <= kRangeMaxKeV * (1 + 1e-9)))
                return "Curves range " + std::to_string(r.fromKeV) + " to " +
                       std::to_string(r.toKeV);
            // (The status line may quote a typed text: the readout is checked after a hover.)
            for (const QString& t :
                 {c->fromField()->text(), c->toField()->text(), c->planningPanel()->planText()})
                if (showsNonFinite(t)) return "Curves window shows '" + t.toStdString() + "'";
        }
        if (const CrystalDialog* d = m_w.crystalDialog()) {
            for (int o = 0; o < CrystalModel::kOutputs; ++o) {
                const std::string& t = d->model().output(CrystalModel::Output(o));
                if (showsNonFinite(QString::fromStdString(t)))
                    return "Crystal output " + std::to_string(o) + " '" + t + "'";
            }
            for (const QPlainTextEdit* v : {d->shelxlView(), d->cifView()})
                if (showsNonFinite(v->toPlainText())) return "Crystal text not finite";
            for (int f = 0; f < CrystalModel::kFields; ++f)
                if (d->model().error(CrystalModel::Field(f)).find('\n') != std::string::npos)
                    return "Crystal error of more than one line";
        }
        return {};
    }

    // Export: a random format, scope and range; previewed, then saved into the scratch folder
    // or closed. A saved file holds exactly the preview.
    std::string exportValues() {
        QAction* a = m_w.menuAction(cm_FileExport);
        if (!a->isEnabled()) return "Export (no curve)";
        const ExportFormat format = kExportFormats[pick(0, 7)];
        const auto scope = static_cast<ExportScope>(pick(0, 2));
        const bool save = pick(0, 2) != 0;
        const bool range = pick(0, 3) == 0;
        const WavelengthRange r{uniform(0.001, 3), uniform(3, 20), uniform(0.0005, 0.5)};
        const std::filesystem::path path = m_scratch / ("export-" + std::to_string(pick(0, 3)) +
                                                        std::string(fileExtension(format)));
        bool accepted = false;
        QString preview;
        m_rec.onQtDialog([&](QDialog& d) {
            auto* e = qobject_cast<ExportDialog*>(&d);
            if (!e) return;
            e->setFormat(format);
            e->setScope(scope);
            if (range) e->setRange(r);
            preview = e->previewText();
            if (!save) return d.reject();
            m_rec.onSaveFile(QString::fromStdString(path.string()));
            e->saveButton()->click();
            accepted = d.result() == QDialog::Accepted;
        });
        a->trigger();
        if (accepted) {
            ++saved;
            if (QString::fromStdString(fileText(path)) != preview)
                m_broken = "exported file differs from its preview";
        }
        return "Export " + std::string(formatName(format)) + " scope " +
               std::to_string(int(scope)) + (save ? " saved" : "");
    }

    std::string savePlotImage() {
        QAction* a = m_w.menuAction(cm_FileSaveImage);
        if (!a->isEnabled()) return "Save plot image (no curve)";
        const std::filesystem::path path = m_scratch / (pick(0, 1) ? "plot.png" : "plot.svg");
        m_rec.onSaveFile(QString::fromStdString(path.string()));
        const std::size_t boxes = m_rec.boxes().size();
        a->trigger();
        ++saved;
        for (std::size_t i = boxes; i < m_rec.boxes().size(); ++i)
            if (m_rec.boxes()[i].icon == MessageIcon::Stop)
                m_broken = "Save plot image failed: " + m_rec.boxes()[i].text.toStdString();
        return "Save plot image " + path.filename().string();
    }

    std::string copy() {
        static const int ids[] = {cm_EditCopyValues, cm_EditCopyDisp, cm_EditCopyCif};
        const int id = ids[pick(0, 2)];
        QAction* a = m_w.menuAction(id);
        if (!a->isEnabled()) return "Copy (no curve)";
        a->trigger();
        if (showsNonFinite(QApplication::clipboard()->text())) m_broken = "copied text not finite";
        return "Copy " + std::to_string(id);
    }

    // Ranges are kept at least this wide: a narrower one followed by a wide one keeps the
    // Curves window's axis busy for seconds while its ticks follow (the Curves window's own
    // tests cover the deep zoom and every way back).
    static constexpr double kMinSessionSpanKeV = 2.0;

    std::string curves() {
        if (!m_w.curvesWindow() || pick(0, 9) == 0) m_w.menuAction(cm_ViewCurves)->trigger();
        CurvesWindow* c = m_w.curvesWindow();
        if (!c) return "Curves (none)";
        PlotView* view = pick(0, 1) ? c->fpView() : c->muView();
        const EnergyRange now = c->model().range();
        const double span = now.toKeV - now.fromKeV;
        // A point of the plot as the views report it: an axis value inside the range.
        const double a = axisValue(c->model().axis(), now.fromKeV);
        const double b = axisValue(c->model().axis(), now.toKeV);
        const double axisNow = uniform(std::min(a, b), std::max(a, b));
        switch (pick(0, 10)) {
            case 0: {
                const double from = uniform(kRangeMinKeV, kRangeMaxKeV - kMinSessionSpanKeV);
                const double to = uniform(from + kMinSessionSpanKeV, kRangeMaxKeV);
                c->setRange({from, to});
                return "Curves range";
            }
            case 1: {
                const int n = c->presetBox()->count();
                const int i = pick(0, n - 1);
                // The presets around an edge are narrower than the session's ranges.
                if (i <= 2) emit c->presetBox()->activated(i);
                return "Curves preset " + std::to_string(i);
            }
            case 2: {
                const bool in = pick(0, 1);
                if (!in || span >= 4 * kMinSessionSpanKeV)
                    emit view->zoomRequested(axisNow, in ? 0.5 : 2.0);
                return "Curves zoom";
            }
            case 3:
                emit view->panRequested(std::array{-0.5, -0.1, 0.1, 0.5}[pick(0, 3)]);
                return "Curves pan";
            case 4:
                emit view->resetRequested();
                return "Curves reset";
            case 5:
                emit view->clicked(axisNow);
                return "Curves click";
            case 6: {
                const std::filesystem::path path =
                    m_scratch / (pick(0, 1) ? "curves.png" : "curves.svg");
                m_rec.onSaveFile(QString::fromStdString(path.string()));
                c->savePlotAs();
                ++saved;
                return "Curves save";
            }
            case 7:
                c->copyData();
                return "Curves copy";
            case 8:
                c->setAxis(pick(0, 1) ? Axis::Energy : Axis::Wavelength);
                c->setMuShown(pick(0, 1));
                return "Curves axis";
            case 9: {
                static const char* texts[] = {"5",   "20",  "1",     "200", "0.5",   "abc",  "",
                                              "nan", "inf", "1e308", "-3",  "7.112", "12,5", " 9 "};
                QLineEdit* f = pick(0, 1) ? c->fromField() : c->toField();
                f->setText(texts[pick(0, int(std::size(texts)) - 1)]);
                emit f->returnPressed();
                // A typed range narrower than the session's is undone.
                const EnergyRange r = c->model().range();
                if (r.toKeV - r.fromKeV < kMinSessionSpanKeV) c->setRange(now);
                return "Curves typed range";
            }
            default:
                emit view->hovered(axisNow);
                if (showsNonFinite(c->statusText()))
                    m_broken = "Curves readout '" + c->statusText().toStdString() + "'";
                return "Curves hover";
        }
    }

    // The Crystal dialog: one of its fields gets a random good or hostile text.
    std::string crystal() {
        if (!m_w.crystalDialog() || pick(0, 19) == 0) m_w.menuAction(cm_ToolsCrystal)->trigger();
        CrystalDialog* d = m_w.crystalDialog();
        if (!d) return "Crystal (none)";
        static const char* formulas[] = {
            "C12H10FeN2O4",
            "NaCl",
            "U",
            "H",
            "Ca3(PO4)2",
            "CuSO4.5H2O",
            "CuSO4\xC2\xB7"
            "5H2O",
            "Fe0.00001O",
            "((Fe1000000)1000000)1000000",
            "Fe2+",
            "Xx",
            "(",
            ")",
            "",
            " ",
            "Fe\xFF",
            "Fe\x01O",
            "\xEF\xBB\xBF"
            "Fe",
            "C8 H10 Br2 Cd N4 O0",
            "D2O",
            "((((((((((((((((((((((((((((((((((Fe)))))))))))))))))))))))))))))))))"};
        static const char* numbers[] = {"4",      "0",     "-1",    "1",    "32767",  "32768",
                                        "1e-320", "1e308", "1e300", "0.5",  "1854.2", "1.6",
                                        "nan",    "inf",   "",      "abc",  "1,5",    "1e-6",
                                        "30",     "1e7",   "1000",  "1001", " 2 "};
        using F = CrystalModel::Field;
        if (pick(0, 2) == 0) {  // a whole sound input first: a density or a cell
            static const char* good[] = {"C12H10FeN2O4", "NaCl", "U", "Ca3(PO4)2", "H2O"};
            d->field(F::Formula)->setText(good[pick(0, 4)]);
            const bool cell = pick(0, 1);
            d->field(F::Z)->setText(cell ? "4" : "");
            d->field(F::CellVolume)->setText(cell ? "1854.2" : "");
            d->field(F::Density)->setText(cell ? "" : "1.6");
            d->field(F::Thickness)->setText(pick(0, 1) ? "0.2" : "");
        }
        const auto field = static_cast<CrystalModel::Field>(pick(0, 4));
        const char* text = field == CrystalModel::Field::Formula
                               ? formulas[pick(0, int(std::size(formulas)) - 1)]
                               : numbers[pick(0, int(std::size(numbers)) - 1)];
        d->field(field)->setText(QString::fromUtf8(text));
        if (d->model().result()) ++crystalShown;
        if (pick(0, 9) == 0) (pick(0, 1) ? d->copyShelxlButton() : d->copyCifButton())->click();
        return "Crystal field " + std::to_string(int(field)) + " '" + text + "'";
    }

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
    bool m_all;
    std::filesystem::path m_scratch;
    std::string m_broken;  ///< what an action found wrong, reported by checkInvariants
};

}  // namespace zarvel::test
