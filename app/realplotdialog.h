// The dialog "Real Part of Scattering Factors" with its plot on its black frame.
#pragma once

#include <memory>
#include <vector>

#include "platform/qt/dialogwindow.h"
#include "plot/fplot.h"
#include "plot/kylstate.h"

class QLabel;

namespace zarvel {

class PlotCanvas;

/// The modeless window on the template FREALPLOT. Its plot draws every curve of `state` at
/// `state.Wave`, with the values of f0 + f′ (electrons) left of the frame and θ (degrees)
/// under it; refresh() after the state changed. "Done" (kIdOk), Escape and Close close it.
/// The plot's context menu (and Ctrl+S) saves it as an image.
///
///     auto* dlg = new TScatFac(mainWindow, state);
///     dlg->show();
class TScatFac : public ModelessDialog {
  public:
    TScatFac(QWidget* AParent, KylState& state);
    ~TScatFac() override;

    TFPlot& plot() const { return *Plot; }
    PlotCanvas* canvas() const { return m_canvas; }
    /// Recomputes the curves at the state's wavelength: the scale's values, then the plot.
    void refresh();
    /// The labels of the two scales, f0 + f′ first, each at its mark.
    const std::vector<QLabel*>& scaleLabels() const { return m_labels; }
    /// Save plot image (context menu of the plot, Ctrl+S): PNG or SVG; true when written.
    bool savePlotImage();

  private:
    void placeLabels();

    std::unique_ptr<TFPlot> Plot;
    PlotCanvas* m_canvas = nullptr;  ///< owned by the frame control
    std::vector<QLabel*> m_labels;   ///< owned by the client area
};

using PScatFac = TScatFac*;

}  // namespace zarvel
