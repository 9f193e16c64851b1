// The real-part plot dialog: its plot on the frame of FREALPLOT.
#include "app/realplotdialog.h"

#include <QAction>

#include "app/plotimage.h"
#include "platform/base/devicecontext.h"
#include "platform/qt/plotcanvas.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TScatFac::TScatFac(QWidget* AParent, KylState& state)
    : ModalDialog(realPlotTemplate(), AParent), Plot(std::make_unique<TFPlot>(state)) {
    setEscapeCommand(kIdOk);  // as Done
    m_canvas = PlotCanvas::attach(*this, kRealPlotFrameId,
                                  [p = Plot.get()](DeviceContext& dc) { p->Paint(dc); });
    // Save plot image from the plot's context menu or Ctrl+S: a button would change the
    // dialog's layout.
    auto* save = new QAction(QStringLiteral("Save plot image…"), this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, [this] { savePlotImage(); });
    addAction(save);
    m_canvas->addAction(save);
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool TScatFac::savePlotImage() {
    // The plot draws on a buffer that starts white; the SVG gets the same white first.
    auto paintFresh = [p = Plot.get(), size = m_canvas->buffer().size()](DeviceContext& dc) {
        const GdiObject pen = dc.SelectObject(dc.GetStockObject(WHITE_PEN));
        const GdiObject brush = dc.SelectObject(dc.GetStockObject(WHITE_BRUSH));
        dc.Rectangle(0, 0, size.width(), size.height());
        dc.SelectObject(brush);
        dc.SelectObject(pen);
        p->Paint(dc);
    };
    return zarvel::savePlotImage(this, *m_canvas, paintFresh, QStringLiteral("zarvel-real-part"),
                                 QStringLiteral("Zarvel – f0 + f' against the angle"));
}

// The canvas goes with the window's controls; it must not call the plot after this.
TScatFac::~TScatFac() {
    if (m_canvas) m_canvas->setPaintRoutine({});
}

}  // namespace zarvel
