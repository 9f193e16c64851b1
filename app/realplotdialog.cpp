// The real-part plot dialog: its plot on the frame of FREALPLOT.
#include "app/realplotdialog.h"

#include "platform/plotcanvas.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TScatFac::TScatFac(QWidget* AParent, KylState& state)
    : ModalDialog(realPlotTemplate(), AParent), Plot(std::make_unique<TFPlot>(state)) {
    setEscapeCommand(kIdOk);  // as Done
    m_canvas = PlotCanvas::attach(*this, kRealPlotFrameId,
                                  [p = Plot.get()](DeviceContext& dc) { p->Paint(dc); });
}

// The canvas goes with the window's controls; it must not call the plot after this.
TScatFac::~TScatFac() {
    if (m_canvas) m_canvas->setPaintRoutine({});
}

}  // namespace zarvel
