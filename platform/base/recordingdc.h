// A device context that records its calls, for tests of what a plot draws.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/devicecontext.h"

namespace zarvel {

/// One call made on a RecordingDC.
struct DcCall {
    enum class Op {
        MoveTo,
        LineTo,
        Polyline,
        Rectangle,
        CreatePen,
        SelectObject,
        DeleteObject,
        GetStockObject
    };
    Op op = Op::MoveTo;
    /// MoveTo/LineTo: x, y; Rectangle: l, t, r, b; Polyline: count; CreatePen: style,
    /// width; GetStockObject: the stock id.
    std::array<int, 4> args{};
    /// CreatePen: its colour; LineTo, Polyline, Rectangle: the current pen's colour.
    ColorRef color = 0;
    ColorRef brush = 0;           ///< Rectangle: the current brush's colour
    GdiObject object;             ///< SelectObject, DeleteObject: the argument
    GdiObject result;             ///< CreatePen, SelectObject, GetStockObject: the returned object
    bool ok = false;              ///< DeleteObject: its result
    std::vector<DcPoint> points;  ///< Polyline: the `count` points it was given

    /// Compact form for comparing sequences, e.g. "MoveTo(159,0)", "Polyline(539)",
    /// "CreatePen(0,1,0x01000001)=pen1", "SelectObject(pen1)=BLACK_PEN", "DeleteObject(pen1)".
    std::string text() const;
};

/// Name of a handle as DcCall::text writes it: "WHITE_PEN", "pen3", "null".
std::string handleName(GdiObject o);

/// Records every call; keeps the pen and brush bookkeeping of a real context but draws
/// nothing.
class RecordingDC : public DeviceContext {
  public:
    explicit RecordingDC(int pixelRatio = 1) : DeviceContext(pixelRatio) {}
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const DcPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    GdiObject CreatePen(int style, int width, ColorRef color) override;
    GdiObject SelectObject(GdiObject object) override;
    bool DeleteObject(GdiObject object) override;
    GdiObject GetStockObject(int which) override;

    const std::vector<DcCall>& calls() const { return m_calls; }
    /// The text() of every call, in order.
    std::vector<std::string> texts() const;
    /// The calls of one kind, in order.
    std::vector<DcCall> callsOf(DcCall::Op op) const;
    void clear() { m_calls.clear(); }

  private:
    DcCall& add(DcCall::Op op, std::array<int, 4> args = {});
    std::vector<DcCall> m_calls;
};

}  // namespace zarvel
