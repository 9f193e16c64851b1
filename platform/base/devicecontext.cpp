// The pen and brush bookkeeping every device context shares.
#include "platform/base/devicecontext.h"

namespace zarvel {

namespace {

bool isStock(GdiObject o) {
    switch (o.handle) {
        case stockHandle(WHITE_BRUSH).handle:
        case stockHandle(BLACK_BRUSH).handle:
        case stockHandle(WHITE_PEN).handle:
        case stockHandle(BLACK_PEN).handle:
            return true;
        default:
            return false;
    }
}

bool isStockBrush(GdiObject o) {
    return o == stockHandle(WHITE_BRUSH) || o == stockHandle(BLACK_BRUSH);
}

}  // namespace

void DeviceContext::MoveTo(int x, int y) {
    m_current = {x, y};
}

GdiObject DeviceContext::CreatePen(int style, int width, ColorRef color) {
    if (style != PS_SOLID || width < 0 || width > 1) return {};
    const GdiObject pen{m_nextPen++};
    m_pens[pen.handle] = color;
    return pen;
}

GdiObject DeviceContext::SelectObject(GdiObject object) {
    GdiObject previous;
    if (isStockBrush(object)) {
        previous = m_brush;
        m_brush = object;
    } else if (isStock(object) || m_pens.contains(object.handle)) {
        previous = m_pen;
        m_pen = object;
    }
    return previous;
}

bool DeviceContext::DeleteObject(GdiObject object) {
    if (isStock(object)) return true;
    if (object == m_pen || !m_pens.contains(object.handle)) return false;
    m_pens.erase(object.handle);
    return true;
}

GdiObject DeviceContext::GetStockObject(int which) {
    const GdiObject o = stockHandle(StockObjectId(which));
    return isStock(o) ? o : GdiObject{};
}

ColorRef DeviceContext::penColor() const {
    if (m_pen == stockHandle(WHITE_PEN)) return kWhiteRef;
    if (m_pen == stockHandle(BLACK_PEN)) return kBlackRef;
    return m_pens.at(m_pen.handle);
}

ColorRef DeviceContext::brushColor() const {
    return m_brush == stockHandle(BLACK_BRUSH) ? kBlackRef : kWhiteRef;
}

}  // namespace zarvel
