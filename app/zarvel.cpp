// The main window's logic: wavelength handling, New and Delete, colours, help and about.
#include "app/zarvel.h"

#include "app/delatom.h"
#include "app/newatom.h"
#include "app/symboltext.h"
#include "app/wavescale.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/fieldtext.h"
#include "element/symbols.h"
#include "platform/help.h"
#include "platform/messagebox.h"
#include "platform/plotcanvas.h"
#include "platform/scrollbarcontrol.h"
#include "platform/waitcursor.h"
#include "plot/fpplot.h"
#include "plot/realplotdialog.h"
#include "resources/icon.h"
#include "resources/templates.h"

namespace zarvel {

namespace {
QString fieldText(double value, int decimals) {
    return QString::fromStdString(formatField(value, decimals));
}
}  // namespace

TZarvel::TZarvel(QWidget* AParent) : ModelessDialog(zarvelTemplate(), AParent) {
    m_IfNoElem = true;
    // At most 9 characters can be typed into the two entry fields.
    setTextLimit(cm_KylLam, 9);
    setTextLimit(cm_KylKV, 9);
    for (int id : {cm_KylSLam, cm_KylSKV}) {
        scrollBar(id)->setLineStep(1);
        scrollBar(id)->setPageStep(100);
    }
    m_state.initWavelengths();
    Plot = std::make_unique<TFPPlot>(m_state);
    m_canvas = PlotCanvas::attach(*this, kPlotFrameId,
                                  [p = Plot.get()](DeviceContext& dc) { p->Paint(dc); });
    GetWindowClass();
}

TZarvel::~TZarvel() {
    // The canvas lives on with the frame until the base class is gone; it must not paint
    // with the plot that goes first.
    if (m_canvas) m_canvas->setPaintRoutine({});
}

void TZarvel::GetWindowClass() {
    setWindowIcon(zarvelIcon());
}

void TZarvel::command(int id) {
    switch (id) {
        case cm_HpIndex:
            CMHelpIndex();
            break;
        case cm_HpKey:
            CMHelpKeyBoard();
            break;
        case cm_HpUsing:
            CMHelpHelp();
            break;
        case cm_KYLAbout:
            CMAbout();
            break;
        default:
            ModelessDialog::command(id);  // 2: Done, Exit, Escape, Close
    }
}

void TZarvel::CMHelpHelp() {
    winHelp(this, kUsingHelpFile, HelpCommand::Index);
}

void TZarvel::CMAbout() {
    ModalDialog about(aboutTemplate(), this);
    about.runModal();
}

void TZarvel::DefChildProc(const Notification& Msg) {
    auto& s = m_state;
    switch (Msg.kind) {
        case NotificationKind::Command: {
            if (Msg.code != kClicked) return;
            const int id = Msg.id;
            if (id == cm_KylNew) {
                if (NewKyl()) {
                    m_IfNoElem = false;
                    s.Elems.append(std::move(m_newCurve));
                    s.Elem = s.Elems.last();
                    SetButton();
                    InvalidatePlot();
                    ResetVals();
                }
            } else if (id >= kFirstElemButton && id < kFirstElemButton + kMaxCurves) {
                const std::size_t k = static_cast<std::size_t>(id - kFirstElemButton);
                if (k < s.Elems.count()) {
                    s.Elem = s.Elems.at(k);
                    ResetVals();
                }
            } else if (id >= kFirstKaButton && id < kFirstKaButton + 9) {
                s.Wave = Kas[static_cast<std::size_t>(id - kFirstKaButton)];
                if (!s.Elems.empty()) ResetVals();
            } else if (id == cm_KylDelE) {
                DeleteElem();
                SetButton();
                if (!s.Elems.empty()) {
                    s.Elem = s.Elems.last();
                    ResetVals();
                } else {
                    ClearVals();
                }
                InvalidatePlot();
            } else if (id == cm_KylPlotF) {
                PlotRealF();
            }
            return;
        }
        case NotificationKind::HScroll: {
            if (s.Elems.empty()) return;
            const ScrollRanges r = scrollRanges(s.LMin, s.LMax);
            setScrollRange(cm_KylSKV, r.eMin, r.eMax);
            setScrollRange(cm_KylSLam, r.wMin, r.wMax);
            if (Msg.id == cm_KylSLam) {
                s.Wave = static_cast<double>(scrollPosition(cm_KylSLam)) / WScRes;
            } else if (Msg.id == cm_KylSKV) {
                s.Wave = (xkev * EScRes) / scrollPosition(cm_KylSKV);
            }
            ResetVals();
            return;
        }
        case NotificationKind::Edit: {
            if (Msg.code != kKillFocus || s.Elems.empty()) return;
            if (Msg.id == cm_KylLam) {
                s.Wave = readFieldNumber(itemText(cm_KylLam).toStdString());
            } else if (Msg.id == cm_KylKV) {
                const double Energy = readFieldNumber(itemText(cm_KylKV).toStdString());
                // An energy of 0 or below is out of range like a negative wavelength; an
                // infinite one gives 0 Å. Both clamp to the shortest wavelength.
                s.Wave = Energy > 0 ? xkev / Energy : 0.0;
            }
            ResetVals();
            return;
        }
    }
}

void TZarvel::ResetVals() {
    auto& s = m_state;
    if (s.Wave <= s.LMin) s.Wave = s.LMin;
    if (s.Wave >= s.LMax) s.Wave = s.LMax;
    const double Energy = xkev / s.Wave;
    TElement& el = s.Elem->TheElem();
    FPCalc(el, Energy);
    setItemText(cm_KylLam, fieldText(s.Wave, 5));
    setItemText(cm_KylKV, fieldText(Energy, 4));
    setItemText(cm_KylFP, fieldText(el.FP, 3));
    setItemText(cm_KylFPP, fieldText(el.FPP, 3));
    setItemText(cm_KylMu, fieldText(el.Mu, 2));
    setItemText(cm_KylElem, symbolText(el));

    const ScrollRanges r = scrollRanges(s.LMin, s.LMax);
    setScrollRange(cm_KylSKV, r.eMin, r.eMax);
    setScrollRange(cm_KylSLam, r.wMin, r.wMax);
    setScrollPosition(cm_KylSLam, s.Wave > s.LMax ? r.wMax : roundEven(s.Wave * WScRes));
    setScrollPosition(cm_KylSKV, Energy > xkev / s.LMin ? r.eMax : roundEven(Energy * EScRes));

    // The value fields and element buttons take the current curve's colour: ask for it
    // again when that colour has changed.
    if (s.Elem->Color != m_colouredAs) {
        m_colouredAs = s.Elem->Color;
        for (int id = cm_KylFP; id <= cm_KylElem; ++id) invalidate(id);
        for (int id = kFirstElemButton; id < kFirstElemButton + kMaxCurves; ++id) invalidate(id);
    }
    InvalidatePlot();
}

void TZarvel::InvalidatePlot() {
    // The plot window stands on control 9200; its frame's border never changes, so only
    // the plot itself is repainted. Its background erase changes no pixel.
    m_canvas->update();
}

void TZarvel::ClearVals() {
    m_colouredAs = 0;  // the fields take the default colour while there is no curve
    for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        setItemText(id, QStringLiteral(" "));
}

bool TZarvel::FindElZ(int AnElZ) const {
    return m_state.Elems.firstThat(
               [AnElZ](const TFPElem& e) { return e.TheElem().Element.ElZ == AnElZ; }) != nullptr;
}

bool TZarvel::NewKyl() {
    if (m_state.Elems.count() >= kMaxCurves) {
        messageBox(this, QStringLiteral("No more than 6 dispersion curves are allowed"),
                   QStringLiteral("Too many elements"));
        return false;
    }
    TNewAtom table(this);
    const int ElZ = table.runModal();
    if (ElZ <= 0) return false;  // left without a choice
    if (FindElZ(ElZ)) {
        messageBox(this, QStringLiteral("Element already selected"),
                   QStringLiteral("Not New Element"));
        return false;
    }
    if (ElZ < 3) {
        messageBox(this, QStringLiteral("No calculation possible for H or He"),
                   QStringLiteral("Choose Another Element"));
        return false;
    }
    WaitCursor wait;
    ElementLookup found;
    try {
        found = lookupElement(ElZ);
    } catch (const DataFileError& e) {
        wait.restore();
        dataFileFailure(e);
        return false;
    }
    if (!found) {
        wait.restore();
        messageBox(this,
                   QStringLiteral("No data for %1 (Z = %2) in %3")
                       .arg(symbolText(elementSymbol(ElZ)))
                       .arg(ElZ)
                       .arg(QString::fromStdString(found.file.string())),
                   QStringLiteral("Element Not Found"));
        return false;
    }
    std::unique_ptr<TElement> AnElem = std::move(found.element);
    m_newCurve =
        std::make_unique<TFPElem>(std::move(AnElem), m_state.LMin, m_state.Del, m_state.IfNewElem);
    wait.restore();
    return true;
}

void TZarvel::dataFileFailure(const DataFileError& e) {
    fatalStop(this, QString::fromStdString(e.runtimeMessage()) + QStringLiteral("\n\n") +
                        QString::fromStdString(e.what()));
}

void TZarvel::SetButton() {
    const bool any = !m_state.Elems.empty();
    showControl(cm_KylDelE, any);
    showControl(cm_KylPlotF, any);
    for (int k = 0; k < kMaxCurves; ++k) showControl(kFirstElemButton + k, false);
    int k = 0;
    for (const auto& curve : m_state.Elems) {
        curve->Color = curveColor(k);
        showControl(kFirstElemButton + k, true);
        setItemText(kFirstElemButton + k, symbolText(curve->TheElem()).left(2));
        ++k;
    }
}

void TZarvel::DeleteElem() {
    auto& s = m_state;
    TDelAtom dialog(this, s.Elems);
    const int r = dialog.runModal();
    if (r >= 100 && static_cast<std::size_t>(r - 100) < s.Elems.count()) {
        auto removed = s.Elems.removeAt(static_cast<std::size_t>(r - 100));
        if (s.Elem == removed.get()) s.Elem = s.Elems.last();  // never a released curve
    }
    s.IfNewElem = true;
}

void TZarvel::PlotRealF() {
    TScatFac dialog(this, m_state);
    RealPlot = &dialog;
    dialog.runModal();
    RealPlot = nullptr;
}

std::optional<ControlColor> TZarvel::WMControlColor(int CtrlId, ControlColorKind kind) {
    const TFPElem* current = m_state.Elem;
    if (kind == ControlColorKind::Button) {
        if (CtrlId < kFirstElemButton || CtrlId >= kFirstElemButton + kMaxCurves) return {};
        ControlColor c;
        if (current) c.text = current->Color;
        c.transparentBackground = true;
        c.background = kBlackRef;
        return c;
    }
    if (kind == ControlColorKind::Edit) {
        if (CtrlId < cm_KylFP || CtrlId > cm_KylElem) return {};
        ControlColor c;
        if (!m_IfNoElem && current) c.text = current->Color;
        c.transparentBackground = true;
        c.background = kWhiteRef;
        return c;
    }
    return {};
}

}  // namespace zarvel
