// The main window: wavelength controls, value display, element buttons and the plot.
#pragma once

#include <filesystem>
#include <memory>

#include "export/exportmodel.h"
#include "platform/qt/dialogwindow.h"
#include "window/datafolder.h"
#include "window/kylmodel.h"

namespace zarvel {

class CrystalDialog;
class TFPPlot;
class PlotCanvas;
class DataFileError;
class CurvesWindow;
class TScatFac;
class BeamPathWindow;

/// The main window on the template ZARVEL. Its model holds the window-wide state (the
/// curves, the current curve and the wavelength) and the rules; DefChildProc passes every
/// notification of the controls to it and shows what it computed.
class TZarvel : public ModelessDialog {
    Q_OBJECT
  public:
    /// Reads its elements from `data` (by default the working directory).
    explicit TZarvel(QWidget* AParent = nullptr, DataFolder data = {});
    ~TZarvel() override;

    /// The data folder in use: where the elements come from, and whose data set the
    /// values name.
    const DataFolder& dataFolder() const { return m_data; }
    /// Says in a message box which data file the folder lacks, if any.
    void reportMissingDataFiles();
    /// The Crystal dialog once Tools > Crystal… has opened it, else null.
    CrystalDialog* crystalDialog() const { return m_crystal; }

    const KylState& state() const { return m_model.state(); }
    const KylModel& model() const { return m_model; }
    const TFPPlot& plot() const { return *Plot; }
    /// The drawing area on the plot frame, with its persistent pixels.
    PlotCanvas* plotCanvas() const { return m_canvas; }
    bool IfNoElem() const { return m_IfNoElem; }
    /// The export of every curve: the current wavelength, the curves' grid, the data source.
    ExportModel exportModel() const;
    /// The Curves window once View → Curves has opened it, null before.
    CurvesWindow* curvesWindow() const { return m_curves.get(); }
    /// The real-part plot once Plot has opened it, null before; it follows the window's
    /// wavelength and curves while it is open.
    TScatFac* realPlot() const { return m_realPlot; }
    BeamPathWindow* beamPathWindow() const { return m_beamPath.get(); }
    /// Ends the main window; the Curves window goes with it, so the program ends too.
    void endDialog(int result) override;

  protected:
    void notify(const Notification& n) override { DefChildProc(n); }
    /// The menu commands and Done (zarvelmenus.cpp).
    void command(int id) override;
    std::optional<ControlColor> controlColor(int id, ControlColorKind kind) override {
        return WMControlColor(id, kind);
    }

  private:
    void DefChildProc(const Notification& Msg);
    std::optional<ControlColor> WMControlColor(int CtrlId, ControlColorKind kind);
    void GetWindowClass();
    // The menus' handlers (zarvelmenus.cpp).
    void CMHelpIndex();
    void CMHelpKeyBoard();
    void CMHelpHelp();
    void CMAbout();
    void CMExport();
    void CMSavePlotImage();
    void CMExit();
    /// Puts `format`'s text of the current values on the clipboard; a failure is shown.
    void copyAs(ExportFormat format, bool cifLoopOnly = false);
    void CMViewCurves();
    /// Enables the items that act on curves while there is one.
    void enableMenus();
    /// Gives the Curves window, if open, the curves and the current one again.
    void curvesChanged();
    void currentCurveChanged();
    void CMCrystal();
    void CMBeamPath();

    /// Runs the checks and the periodic table and reads the chosen element, null if none.
    std::unique_ptr<TElement> NewKyl();
    void SetButton();
    /// Runs the delete dialog; the position of the curve to remove, −1 for none.
    int DeleteElem();
    /// Opens the real-part plot (modeless), or raises it.
    void PlotRealF();
    /// Redraws the real-part plot, if open, for the wavelength and curves now; closes it
    /// when the last curve went.
    void realPlotChanged();
    /// Shows what the model's last action asks for.
    void apply(KylUpdate update);
    /// Shows the model's view of the current curve's values at Wave.
    void ResetVals();
    void ClearVals();
    /// Requests a repaint of the whole plot control, with background erase.
    void InvalidatePlot();
    /// The fatal stop for a data file that cannot be read.
    void dataFileFailure(const DataFileError& e);

    DataFolder m_data;
    KylModel m_model;
    bool m_IfNoElem = true;
    ColorRef m_colouredAs = 0;               ///< colour the fields and buttons last took, 0: none
    std::unique_ptr<TFPPlot> Plot;           ///< paints the plot frame
    PlotCanvas* m_canvas = nullptr;          ///< owned by the frame control
    std::unique_ptr<CurvesWindow> m_curves;  ///< made on first use; closing hides it
    /// The Crystal dialog's formula goes to the Curves window's planning panel once both exist.
    void linkCrystalFormula();
    bool m_crystalFormulaLinked = false;
    CrystalDialog* m_crystal = nullptr;          ///< owned by this window as its child
    TScatFac* m_realPlot = nullptr;              ///< owned by this window as its child
    std::unique_ptr<BeamPathWindow> m_beamPath;  ///< made on first use; closing hides it
};

}  // namespace zarvel
