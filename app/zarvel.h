// The main window: wavelength controls, value display, element buttons and the plot.
#pragma once

#include <memory>

#include "platform/dialogwindow.h"
#include "plot/kylstate.h"

namespace zarvel {

class TFPPlot;
class TScatFac;
class PlotCanvas;
class DataFileError;

/// The main window on the template ZARVEL. It owns the window-wide state (the curves, the
/// current curve and the wavelength) and handles every notification of its controls in
/// DefChildProc.
class TZarvel : public ModelessDialog {
    Q_OBJECT
  public:
    explicit TZarvel(QWidget* AParent = nullptr);
    ~TZarvel() override;

    const KylState& state() const { return m_state; }
    const TFPPlot& plot() const { return *Plot; }
    /// The drawing area on frame 9200, with its persistent pixels.
    PlotCanvas* plotCanvas() const { return m_canvas; }
    bool IfNoElem() const { return m_IfNoElem; }

  protected:
    void notify(const Notification& n) override { DefChildProc(n); }
    void command(int id) override;
    std::optional<ControlColor> controlColor(int id, ControlColorKind kind) override {
        return WMControlColor(id, kind);
    }

  private:
    void DefChildProc(const Notification& Msg);
    std::optional<ControlColor> WMControlColor(int CtrlId, ControlColorKind kind);
    void GetWindowClass();
    void CMHelpIndex() {}
    void CMHelpKeyBoard() {}
    void CMHelpHelp();
    void CMAbout();

    /// Runs the checks and the periodic table and builds the new curve into m_newCurve.
    bool NewKyl();
    bool FindElZ(int AnElZ) const;
    void SetButton();
    void DeleteElem();
    void PlotRealF();
    /// Recomputes and shows the current curve's values at Wave; needs a curve.
    void ResetVals();
    void ClearVals();
    /// Requests a repaint of the whole plot control 9200, with background erase.
    void InvalidatePlot();
    /// The fatal stop for a data file that cannot be read.
    void dataFileFailure(const DataFileError& e);

    KylState m_state;
    bool m_IfNoElem = true;
    std::unique_ptr<TFPElem> m_newCurve;  ///< built by NewKyl, appended by the New command
    std::uint32_t m_colouredAs = 0;       ///< colour the fields and buttons last took, 0: none
    std::unique_ptr<TFPPlot> Plot;        ///< paints frame 9200
    PlotCanvas* m_canvas = nullptr;       ///< owned by the frame control
    TScatFac* RealPlot = nullptr;         ///< the real-part plot dialog while it runs
};

}  // namespace zarvel
