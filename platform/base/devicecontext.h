// The drawing interface of the plots: lines, polylines and rectangles with pens and brushes.
#pragma once

#include <cstdint>
#include <map>

#include "platform/base/colorref.h"

namespace zarvel {

/// A point in device pixels: x to the right, y downwards.
struct DcPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DcPoint&, const DcPoint&) = default;
};

/// Handle of a pen or a brush. The null handle (0) stands for no object.
struct GdiObject {
    std::uint32_t handle = 0;
    explicit operator bool() const { return handle != 0; }
    friend bool operator==(const GdiObject&, const GdiObject&) = default;
};

/// Pen styles; only the solid pen exists.
enum PenStyle : int { PS_SOLID = 0 };

/// The shared stock objects (the identifiers of the classic drawing interface).
enum StockObjectId : int { WHITE_BRUSH = 0, BLACK_BRUSH = 4, WHITE_PEN = 6, BLACK_PEN = 7 };

/// Handle of a stock object; never deleted.
constexpr GdiObject stockHandle(StockObjectId id) {
    return GdiObject{0x80000000u | std::uint32_t(id)};
}

/// A drawing surface with a current point, a current pen and a current brush.
///
/// Pixel rules:
/// - a line from the current point to (x, y) draws every pixel of the line except (x, y);
/// - Polyline(points, n) joins the first n points in order, leaving out the last point;
/// - Rectangle(l, t, r, b) fills x = l..r−1, y = t..b−1 with the brush and draws the
///   outline of that same area (columns l and r−1, rows t and b−1) with the pen.
///
/// A context may have a pixel ratio r > 1 (a high-density screen): its coordinates are then
/// device pixels, r of them to a pixel of the plots' geometry, and every pixel a line or an
/// outline sets is an r × r block reaching right and down from it, so lines keep their width
/// of one geometry pixel. A plot multiplies its positions by r and may place its curves at
/// device resolution. At r = 1 nothing changes.
///
/// The context starts with its own objects selected: the stock black pen (solid, one
/// pixel) and the stock white brush. Pens made by CreatePen belong to this context; they
/// stay valid until DeleteObject, which refuses a pen that is still selected.
class DeviceContext {
  public:
    explicit DeviceContext(int pixelRatio = 1) : m_pixelRatio(pixelRatio < 1 ? 1 : pixelRatio) {}
    virtual ~DeviceContext() = default;

    /// Device pixels per geometry pixel, either direction; 1 or more.
    int pixelRatio() const { return m_pixelRatio; }

    virtual void MoveTo(int x, int y);
    /// Draws from the current point up to, not including, (x, y), which becomes current.
    virtual void LineTo(int x, int y) = 0;
    /// Draws the open path through points[0..count−1] without its last point; the current
    /// point does not change. Nothing for count < 2.
    virtual void Polyline(const DcPoint* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;

    /// A solid pen of width 0 or 1 (both one pixel) in `color`; any other style or width
    /// gives the null handle.
    virtual GdiObject CreatePen(int style, int width, ColorRef color);
    /// Makes a pen or brush current and returns the one of its kind it replaces; the null
    /// handle (and no change) for an unknown or deleted object.
    virtual GdiObject SelectObject(GdiObject object);
    /// Releases a pen made by CreatePen. Stock objects are left alone (true); a selected
    /// or unknown object gives false.
    virtual bool DeleteObject(GdiObject object);
    virtual GdiObject GetStockObject(int which);

    /// What the current pen and brush draw with.
    ColorRef penColor() const;
    ColorRef brushColor() const;
    DcPoint currentPoint() const { return m_current; }
    /// Pens made and not yet deleted.
    int livePens() const { return int(m_pens.size()); }

  protected:
    DcPoint m_current;

  private:
    int m_pixelRatio = 1;
    GdiObject m_pen = stockHandle(BLACK_PEN);
    GdiObject m_brush = stockHandle(WHITE_BRUSH);
    std::map<std::uint32_t, ColorRef> m_pens;  ///< created pens by handle
    std::uint32_t m_nextPen = 1;
};

}  // namespace zarvel
