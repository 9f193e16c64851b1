// A device context that draws with QPainter's vector operations, for SVG and other vector
// paint devices.
#pragma once

#include <QPainter>

#include "platform/base/devicecontext.h"

namespace zarvel {

/// Draws the calls of DeviceContext as lines and rectangles on `painter`, one device pixel
/// per unit, with the pixel rules of the interface: a pixel (x, y) is the unit square from
/// (x, y), so lines run through pixel centres, and a Rectangle(l, t, r, b) fills l..r−1,
/// t..b−1, its outline (the outer pixels) drawn as one-pixel bands. The painter keeps its own
/// state otherwise.
class VectorDC : public DeviceContext {
  public:
    explicit VectorDC(QPainter& painter);

    void LineTo(int x, int y) override;
    void Polyline(const DcPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;

  private:
    QPen pen() const;

    QPainter& m_painter;
};

}  // namespace zarvel
