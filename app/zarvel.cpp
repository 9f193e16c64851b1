// The main window's logic: wavelength handling, New and Delete, colours, the data files.
#include "app/zarvel.h"

#include <QPushButton>

#include "app/crystaldialog.h"
#include "app/delatom.h"
#include "app/newatom.h"
#include "app/realplotdialog.h"
#include "app/symboltext.h"
#include "curves/ui/curveswindow.h"
#include "dispersion/constants.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/symbols.h"
#include "optics/ui/beampathwindow.h"
#include "platform/qt/beep.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/plotcanvas.h"
#include "platform/qt/scrollbarcontrol.h"
#include "platform/qt/waitcursor.h"
#include "plot/fpplot.h"
#include "resources/controlids.h"
#include "resources/icon.h"
#include "resources/templates.h"

namespace zarvel {

static_assert(KylModel::kMaxCurves == kMaxCurves, "one element button for each curve");
static_assert(Kas.size() == kKaButtons, "one Kα button for each anode");

TZarvel::TZarvel(QWidget* AParent, DataFolder data)
    : ModelessDialog(zarvelTemplate(), AParent), m_data(std::move(data)) {
    m_IfNoElem = true;
    // At most 9 characters can be typed into the two entry fields.
    setTextLimit(cm_KylLam, 9);
    // Escape must not end the main window by surprise; Done, Exit and Close do.
    setEscapeCommand(0);
    setTextLimit(cm_KylKV, 9);
    for (int id : {cm_KylSLam, cm_KylSKV}) {
        scrollBar(id)->setLineStep(1);
        scrollBar(id)->setPageStep(100);
    }
    Plot = std::make_unique<TFPPlot>(m_model.state());
    m_canvas = PlotCanvas::attach(*this, kPlotFrameId,
                                  [p = Plot.get()](DeviceContext& dc) { p->Paint(dc); });
    GetWindowClass();
    enableMenus();
    // Each Kα button (captioned with its anode) names its line and wavelength; a click sets
    // the Kα1 wavelength.
    for (int k = 0; k < kKaButtons; ++k)
        if (QPushButton* b = button(kaButtonId(k)))
            b->setToolTip(
                QStringLiteral("%1 K\u03B11, %2 \u00C5").arg(b->text()).arg(Kas[k], 0, 'f', 5));
}

TZarvel::~TZarvel() {
    // The canvas lives on with the frame until the base class is gone; it must not paint
    // with the plot that goes first.
    if (m_canvas) m_canvas->setPaintRoutine({});
    delete m_realPlot;  // before the state it draws
}

void TZarvel::GetWindowClass() {
    setWindowIcon(zarvelIcon());
}

void TZarvel::reportMissingDataFiles() {
    const std::string text = missingDataFilesText(m_data);
    if (!text.empty())
        messageBox(this, QString::fromStdString(text), QStringLiteral("Data Files Not Found"),
                   MessageIcon::Information);
}

void TZarvel::DefChildProc(const Notification& Msg) {
    auto& m = m_model;
    switch (Msg.kind) {
        case NotificationKind::Command: {
            if (Msg.code != kClicked) return;
            const int id = Msg.id;
            if (id == cm_KylNew) {
                if (auto element = NewKyl()) {
                    m_IfNoElem = false;
                    const KylUpdate u = m.addCurve(std::move(element));
                    SetButton();
                    InvalidatePlot();
                    apply(u);
                    curvesChanged();
                    realPlotChanged();
                }
            } else if (const int k = curveButtonIndex(id); k >= 0) {
                apply(m.selectCurve(k));
                currentCurveChanged();
            } else if (const int a = kaButtonIndex(id); a >= 0) {
                apply(m.chooseKa(a));
            } else if (id == cm_KylDelE) {
                const KylUpdate u = m.removeCurve(DeleteElem());
                SetButton();
                apply(u);
                InvalidatePlot();
                curvesChanged();
                realPlotChanged();
            } else if (id == cm_KylPlotF) {
                PlotRealF();
            }
            return;
        }
        case NotificationKind::HScroll: {
            if (m.empty()) return;
            const ScrollRanges r = m.scrollRanges();
            setScrollRange(cm_KylSKV, r.eMin, r.eMax);
            setScrollRange(cm_KylSLam, r.wMin, r.wMax);
            if (Msg.id == cm_KylSLam) {
                apply(m.scrollWavelength(scrollPosition(cm_KylSLam)));
            } else if (Msg.id == cm_KylSKV) {
                apply(m.scrollEnergy(scrollPosition(cm_KylSKV)));
            }
            return;
        }
        case NotificationKind::Edit: {
            if (Msg.code != kKillFocus && Msg.code != kEnterPressed) return;
            // Enter and leaving the field alike apply only a typed text (the model's rule).
            const bool enter = Msg.code == kEnterPressed;
            if (Msg.id == cm_KylLam) {
                const std::string t = itemText(cm_KylLam).toStdString();
                apply(enter ? m.enterWavelength(t) : m.leaveWavelength(t));
            } else if (Msg.id == cm_KylKV) {
                const std::string t = itemText(cm_KylKV).toStdString();
                apply(enter ? m.enterEnergy(t) : m.leaveEnergy(t));
            } else {
                apply(m.redisplay());
            }
            return;
        }
    }
}

void TZarvel::apply(KylUpdate update) {
    switch (update) {
        case KylUpdate::None:
            break;
        case KylUpdate::Show:
            ResetVals();
            break;
        case KylUpdate::Reject:
            ResetVals();
            systemBeep();
            break;
        case KylUpdate::Clear:
            ClearVals();
            break;
    }
    // The Crystal dialog computes at the main window's wavelength; the Curves window marks it.
    if (m_crystal) m_crystal->setWavelength(m_model.state().Wave, m_model.wavelengthGiven());
    if (m_beamPath) m_beamPath->setEnergy(xkev / m_model.state().Wave);
    if (m_curves && update != KylUpdate::None) m_curves->setMarkedWavelength(m_model.state().Wave);
    if (update != KylUpdate::None) realPlotChanged();
}

void TZarvel::realPlotChanged() {
    if (!m_realPlot || !m_realPlot->isVisible()) return;
    if (m_model.empty())
        m_realPlot->close();
    else
        m_realPlot->refresh();
}

void TZarvel::ResetVals() {
    const KylView& v = m_model.view();
    setItemText(cm_KylLam, QString::fromStdString(v.wavelength));
    setItemText(cm_KylKV, QString::fromStdString(v.energy));
    setItemText(cm_KylFP, QString::fromStdString(v.fp));
    setItemText(cm_KylFPP, QString::fromStdString(v.fpp));
    setItemText(cm_KylMu, QString::fromStdString(v.mu));
    setItemText(cm_KylElem, symbolText(v.symbol));

    const ScrollRanges r = m_model.scrollRanges();
    setScrollRange(cm_KylSKV, r.eMin, r.eMax);
    setScrollRange(cm_KylSLam, r.wMin, r.wMax);
    setScrollPosition(cm_KylSLam, v.wavePosition);
    setScrollPosition(cm_KylSKV, v.energyPosition);

    // The value fields take the current curve's colour: ask for it again when that colour
    // has changed.
    const ColorRef colour = m_model.state().Elem->Color;
    if (colour != m_colouredAs) {
        m_colouredAs = colour;
        for (int id = cm_KylFP; id <= cm_KylElem; ++id) invalidate(id);
    }
    InvalidatePlot();
}

void TZarvel::InvalidatePlot() {
    // The plot window stands on the plot frame; its border never changes, so only the
    // plot itself is repainted. Its background erase changes no pixel.
    m_canvas->update();
}

void TZarvel::ClearVals() {
    m_colouredAs = 0;  // the fields take the default colour while there is no curve
    for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        setItemText(id, QStringLiteral(" "));
}

std::unique_ptr<TElement> TZarvel::NewKyl() {
    if (!m_model.canAddCurve()) {
        messageBox(this, QStringLiteral("No more than 6 dispersion curves are allowed"),
                   QStringLiteral("Too many elements"));
        return nullptr;
    }
    TNewAtom table(this);
    const int ElZ = table.runModal();
    if (ElZ <= 0) return nullptr;  // left without a choice
    switch (m_model.checkChoice(ElZ)) {
        case AddRefusal::AlreadySelected:
            messageBox(this, QStringLiteral("Element already selected"),
                       QStringLiteral("Not New Element"));
            return nullptr;
        case AddRefusal::HydrogenOrHelium:
            messageBox(this,
                       QString::fromUtf8(kNoCalculationForHOrHe.data(),
                                         static_cast<qsizetype>(kNoCalculationForHOrHe.size())),
                       QStringLiteral("Choose Another Element"));
            return nullptr;
        case AddRefusal::None:
            break;
    }
    WaitCursor wait;
    ElementLookup found;
    try {
        found = lookupElement(ElZ, m_data.files());
    } catch (const DataFileError& e) {
        wait.restore();
        dataFileFailure(e);
        return nullptr;
    }
    if (!found) {
        wait.restore();
        messageBox(this,
                   QStringLiteral("No data for %1 (Z = %2) in %3")
                       .arg(symbolText(elementSymbol(ElZ)))
                       .arg(ElZ)
                       .arg(QString::fromStdString(found.file.string())),
                   QStringLiteral("Element Not Found"));
        return nullptr;
    }
    return std::move(found.element);
}

void TZarvel::dataFileFailure(const DataFileError& e) {
    fatalStop(this, QString::fromStdString(e.runtimeMessage()) + QStringLiteral("\n\n") +
                        QString::fromStdString(e.what()));
}

void TZarvel::SetButton() {
    const bool any = !m_model.empty();
    showControl(cm_KylDelE, any);
    showControl(cm_KylPlotF, any);
    for (int k = 0; k < kMaxCurves; ++k) showControl(curveButtonId(k), false);
    for (int k = 0; k < m_model.curveCount(); ++k) {
        showControl(curveButtonId(k), true);
        setItemText(curveButtonId(k), symbolText(m_model.curveCaption(k)));
    }
    // Each button takes the colour of the curve now at its place.
    for (int k = 0; k < kMaxCurves; ++k) invalidate(curveButtonId(k));
    enableMenus();
}

int TZarvel::DeleteElem() {
    TDelAtom dialog(this, m_model.state().Elems);
    return deleteButtonIndex(dialog.runModal());
}

void TZarvel::PlotRealF() {
    if (m_model.empty()) return;
    if (!m_realPlot)
        m_realPlot = new TScatFac(this, m_model.state());
    else
        m_realPlot->refresh();
    m_realPlot->show();
    m_realPlot->raise();
    m_realPlot->activateWindow();
}

std::optional<ControlColor> TZarvel::WMControlColor(int CtrlId, ControlColorKind kind) {
    const TFPElem* current = m_model.state().Elem;
    if (kind == ControlColorKind::Button) {
        // Each element button in its own curve's colour: the plot's legend.
        const int k = curveButtonIndex(CtrlId);
        if (k < 0) return {};
        ControlColor c;
        if (k < m_model.curveCount())
            c.text = m_model.state().Elems.at(static_cast<std::size_t>(k))->Color;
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
