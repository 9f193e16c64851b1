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
///
/// On a screen of device pixel ratio r (QT_SCALE_FACTOR=2 and the like) the buffer holds
/// r × r device pixels for each pixel of the area, rounded to a whole ratio, and the paint
/// routine draws on a context of that pixel ratio: same geometry, device resolution.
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
    /// Device pixels per pixel of the area: the screen's ratio rounded, at least 1.
    int pixelRatio() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    /// Makes the buffer fit the area at the current ratio, keeping what it holds.
    void fitBuffer();

    PaintRoutine m_paint;
    QImage m_buffer;
    int m_bufferRatio = 1;  ///< the ratio the buffer was made for
};

}  // namespace zarvel
