// The real-part plot dialog: its plot on the frame of FREALPLOT.
#include "app/realplotdialog.h"

#include <QAction>
#include <QLabel>

#include "app/plotimage.h"
#include "platform/base/devicecontext.h"
#include "platform/qt/plotcanvas.h"
#include "resources/controlids.h"
#include "resources/templates.h"

namespace zarvel {

TScatFac::TScatFac(QWidget* AParent, KylState& state)
    : ModelessDialog(realPlotTemplate(), AParent), Plot(std::make_unique<TFPlot>(state)) {
    setEscapeCommand(kIdOk);  // as Done
    m_canvas = PlotCanvas::attach(*this, kRealPlotFrameId, [p = Plot.get()](DeviceContext& dc) {
        p->Paint(dc);
        p->PaintTicks(dc);
    });
    // Save plot image from the plot's context menu or Ctrl+S: a button would change the
    // dialog's layout.
    auto* save = new QAction(QStringLiteral("Save plot image…"), this);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, [this] { savePlotImage(); });
    addAction(save);
    m_canvas->addAction(save);
    m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
    refresh();
}

void TScatFac::refresh() {
    Plot->Compute();
    placeLabels();
    m_canvas->update();
}

void TScatFac::placeLabels() {
    for (QLabel* l : m_labels) delete l;
    m_labels.clear();
    QWidget* area = clientArea();
    const QPoint origin = m_canvas->mapTo(area, QPoint(0, 0));
    const int height = fontMetrics().height();
    auto add = [&](const QString& text, const QRect& where, Qt::Alignment align) {
        auto* l = new QLabel(text, area);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align);
        l->setGeometry(where);
        l->show();
        m_labels.push_back(l);
    };
    // f0 + f' to the left of the frame, each value level with its tick.
    for (const ScaleMark& m : Plot->valueMarks())
        add(QString::number(m.value, 'g', 4),
            QRect(0, origin.y() + m.pixel - height / 2, origin.x() - 4, height),
            Qt::AlignRight | Qt::AlignVCenter);
    // θ under the frame, each value centred under its tick; the last names the unit.
    const int top = m_canvas->mapTo(area, QPoint(0, m_canvas->height())).y() + 2;
    const auto angles = TFPlot::angleMarks();
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const QString text = QString::number(angles[i].value) +
                             (i + 1 == angles.size() ? QStringLiteral("\u00B0 \u03B8") : QString());
        const int width = fontMetrics().horizontalAdvance(text) + 4;
        const int column = std::min(angles[i].pixel, m_canvas->width() - 1);
        const bool last = i + 1 == angles.size();
        add(text, QRect(origin.x() + column - (last ? width : width / 2), top, width, height),
            last ? Qt::AlignRight | Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
    }
    add(QStringLiteral("f0 + f\u2032 (electrons) against \u03B8"),
        QRect(origin.x() + 60, top + height + 2, m_canvas->width() - 120, height),
        Qt::AlignHCenter | Qt::AlignTop);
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
