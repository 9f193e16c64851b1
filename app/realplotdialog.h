// The modal dialog "Real Part of Scattering Factors" with its plot on its black frame.
#pragma once

#include <memory>

#include "platform/qt/dialogwindow.h"
#include "plot/fplot.h"
#include "plot/kylstate.h"

namespace zarvel {

class PlotCanvas;

/// The dialog on the template FREALPLOT. Its plot draws every curve of `state` at
/// `state.Wave`; "Done" (kIdOk), Escape and Close end it. The plot's context menu (and
/// Ctrl+S) saves it as an image.
///
///     TScatFac dlg(mainWindow, state);
///     dlg.runModal();
class TScatFac : public ModalDialog {
  public:
    TScatFac(QWidget* AParent, KylState& state);
    ~TScatFac() override;

    TFPlot& plot() const { return *Plot; }
    PlotCanvas* canvas() const { return m_canvas; }
    /// Save plot image (context menu of the plot, Ctrl+S): PNG or SVG; true when written.
    bool savePlotImage();

  private:
    std::unique_ptr<TFPlot> Plot;
    PlotCanvas* m_canvas = nullptr;  ///< owned by the frame control
};

using PScatFac = TScatFac*;

}  // namespace zarvel
