// The recording device context and the compact text of its calls.
#include "platform/base/recordingdc.h"

#include <cstdio>

namespace zarvel {

std::string handleName(GdiObject o) {
    if (!o) return "null";
    if (o == stockHandle(WHITE_BRUSH)) return "WHITE_BRUSH";
    if (o == stockHandle(BLACK_BRUSH)) return "BLACK_BRUSH";
    if (o == stockHandle(WHITE_PEN)) return "WHITE_PEN";
    if (o == stockHandle(BLACK_PEN)) return "BLACK_PEN";
    if (o.handle & 0x80000000u) return "stock" + std::to_string(o.handle & 0x7FFFFFFFu);
    return "pen" + std::to_string(o.handle);
}

std::string DcCall::text() const {
    const auto& a = args;
    char buf[96];
    switch (op) {
        case Op::MoveTo:
            std::snprintf(buf, sizeof buf, "MoveTo(%d,%d)", a[0], a[1]);
            break;
        case Op::LineTo:
            std::snprintf(buf, sizeof buf, "LineTo(%d,%d)", a[0], a[1]);
            break;
        case Op::Polyline:
            std::snprintf(buf, sizeof buf, "Polyline(%d)", a[0]);
            break;
        case Op::Rectangle:
            std::snprintf(buf, sizeof buf, "Rectangle(%d,%d,%d,%d)", a[0], a[1], a[2], a[3]);
            break;
        case Op::CreatePen:
            std::snprintf(buf, sizeof buf, "CreatePen(%d,%d,0x%08X)=%s", a[0], a[1],
                          unsigned(color), handleName(result).c_str());
            break;
        case Op::SelectObject:
            std::snprintf(buf, sizeof buf, "SelectObject(%s)=%s", handleName(object).c_str(),
                          handleName(result).c_str());
            break;
        case Op::DeleteObject:
            std::snprintf(buf, sizeof buf, "DeleteObject(%s)%s", handleName(object).c_str(),
                          ok ? "" : "=false");
            break;
        case Op::GetStockObject:
            std::snprintf(buf, sizeof buf, "GetStockObject(%d)=%s", a[0],
                          handleName(result).c_str());
            break;
    }
    return buf;
}

DcCall& RecordingDC::add(DcCall::Op op, std::array<int, 4> args) {
    DcCall& c = m_calls.emplace_back();
    c.op = op;
    c.args = args;
    return c;
}

void RecordingDC::MoveTo(int x, int y) {
    add(DcCall::Op::MoveTo, {x, y});
    DeviceContext::MoveTo(x, y);
}

void RecordingDC::LineTo(int x, int y) {
    add(DcCall::Op::LineTo, {x, y}).color = penColor();
    m_current = {x, y};
}

void RecordingDC::Polyline(const DcPoint* points, int count) {
    DcCall& c = add(DcCall::Op::Polyline, {count});
    c.color = penColor();
    if (count > 0) c.points.assign(points, points + count);
}

void RecordingDC::Rectangle(int left, int top, int right, int bottom) {
    DcCall& c = add(DcCall::Op::Rectangle, {left, top, right, bottom});
    c.color = penColor();
    c.brush = brushColor();
}

GdiObject RecordingDC::CreatePen(int style, int width, ColorRef color) {
    DcCall& c = add(DcCall::Op::CreatePen, {style, width});
    c.color = color;
    c.result = DeviceContext::CreatePen(style, width, color);
    return c.result;
}

GdiObject RecordingDC::SelectObject(GdiObject object) {
    DcCall& c = add(DcCall::Op::SelectObject);
    c.object = object;
    c.result = DeviceContext::SelectObject(object);
    return c.result;
}

bool RecordingDC::DeleteObject(GdiObject object) {
    DcCall& c = add(DcCall::Op::DeleteObject);
    c.object = object;
    c.ok = DeviceContext::DeleteObject(object);
    return c.ok;
}

GdiObject RecordingDC::GetStockObject(int which) {
    DcCall& c = add(DcCall::Op::GetStockObject, {which});
    c.result = DeviceContext::GetStockObject(which);
    return c.result;
}

std::vector<std::string> RecordingDC::texts() const {
    std::vector<std::string> t;
    t.reserve(m_calls.size());
    for (const DcCall& c : m_calls) t.push_back(c.text());
    return t;
}

std::vector<DcCall> RecordingDC::callsOf(DcCall::Op op) const {
    std::vector<DcCall> out;
    for (const DcCall& c : m_calls)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace zarvel
