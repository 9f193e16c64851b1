// A drawing area on a template frame whose pixels persist between paints.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

namespace zarvel {

class DeviceContext;
class DialogWindow;

/// Covers the client area of a black frame control (inside its one-pixel border) and keeps
/// a pixel buffer of that area. When Qt asks it to paint, it runs the paint routine with a
/// device context on the buffer and then shows the buffer. Nothing else touches the
/// buffer: a repaint request, with or without background erase, changes no pixel, and
/// drawing outside the area is clipped. The buffer starts white.
class PlotCanvas : public QWidget {
    Q_OBJECT
  public:
    using PaintRoutine = std::function<void(DeviceContext&)>;

    explicit PlotCanvas(PaintRoutine paint, QWidget* parent = nullptr);

    /// Makes a canvas and attaches it to control `id` of `window`, which owns it. Repaint
    /// it with `window.invalidate(id)`.
    static PlotCanvas* attach(DialogWindow& window, int id, PaintRoutine paint);

    /// A routine that is not set paints nothing.
    void setPaintRoutine(PaintRoutine paint) { m_paint = std::move(paint); }
    /// The persistent pixels, one per device pixel of the client area.
    const QImage& buffer() const { return m_buffer; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    PaintRoutine m_paint;
    QImage m_buffer;
};

}  // namespace zarvel
