// The dispersion plot: marker erase, clearing, curves, marker and zero line.
#include "plot/fpplot.h"

#include <array>

#include "platform/base/devicecontext.h"
#include "plot/plotgeometry.h"

namespace zarvel {

void TFPPlot::Paint(DeviceContext& PaintDC) {
    KylState& s = m_state;
    const int r = PaintDC.pixelRatio();  // device pixels per pixel of the geometry
    if (s.OWx != 0) {
        const GdiObject old = PaintDC.SelectObject(PaintDC.GetStockObject(WHITE_PEN));
        PaintDC.MoveTo(s.OWx * r, 0);
        PaintDC.LineTo(s.OWx * r, kFPPlotBottom * r);
        PaintDC.SelectObject(old);
    }
    if (s.IfNewElem) {
        const GdiObject old = PaintDC.SelectObject(PaintDC.GetStockObject(WHITE_BRUSH));
        PaintDC.Rectangle(0, 0, 538 * r, kFPPlotBottom * r);
        PaintDC.SelectObject(old);
    }
    if (!s.Elems.empty()) FPlt(PaintDC, s.Elems);
    s.IfNewElem = false;

    const int Wx = markerColumn(s.Wave, s.LMin, s.Del);
    PaintDC.MoveTo(Wx * r, 0);
    PaintDC.LineTo(Wx * r, kFPPlotBottom * r);
    s.OWx = static_cast<short>(Wx);

    const int Zero = kFPPlotBottom * r + truncPixels(FMin * (FScale * r));
    PaintDC.MoveTo(0, Zero);
    PaintDC.LineTo(kFPLastColumn * r, Zero);
}

void TFPPlot::FPlt(DeviceContext& DC, const OwnedList<TFPElem>& PColl) {
    FMax = -1000;
    FMin = 1000;
    PColl.forEach([this](const TFPElem& e) { Range(e); });
    if (FMax < 1) FMax = 1;
    if (FMin > -1) FMin = -1;
    PColl.forEach([this, &DC](const TFPElem& e) { Plot(DC, e); });
}

void TFPPlot::Range(const TFPElem& Elem) {
    for (const TRPoint& p : Elem.FPA) {
        if (p.x < FMin) FMin = p.x;
        if (p.y > FMax) FMax = p.y;
    }
}

void TFPPlot::Plot(DeviceContext& DC, const TFPElem& Elem) {
    FScale = kFPPlotBottom / (FMax - FMin);
    const GdiObject pen = DC.CreatePen(PS_SOLID, 1, Elem.Color);
    const GdiObject old = DC.SelectObject(pen);
    // The rows at device resolution: at a ratio of 2 a curve steps by half a pixel of the
    // geometry, not in blocks of two.
    const int r = DC.pixelRatio();
    const double scale = FScale * r;
    const int bottom = kFPPlotBottom * r;
    std::array<DcPoint, kCurvePoints> Pts;
    for (int i = 0; i < kCurvePoints; ++i)
        Pts[i] = {i * r, plotRow(Elem.FPA[i].x, FMin, scale, bottom)};
    DC.Polyline(Pts.data(), kFPPolylinePoints);
    for (int i = 0; i < kCurvePoints; ++i) Pts[i].y = plotRow(Elem.FPA[i].y, FMin, scale, bottom);
    DC.Polyline(Pts.data(), kFPPolylinePoints);
    DC.SelectObject(old);
    DC.DeleteObject(pen);
}

}  // namespace zarvel
