// The dispersion plot: marker erase, clearing, curves, marker and zero line.
#include "plot/fpplot.h"

#include <array>

#include "platform/devicecontext.h"
#include "plot/plotgeometry.h"

namespace zarvel {

void TFPPlot::Paint(DeviceContext& PaintDC) {
    KylState& s = m_state;
    if (s.OWx != 0) {
        const GdiObject old = PaintDC.SelectObject(PaintDC.GetStockObject(WHITE_PEN));
        PaintDC.MoveTo(s.OWx, 0);
        PaintDC.LineTo(s.OWx, kFPPlotBottom);
        PaintDC.SelectObject(old);
    }
    if (s.IfNewElem) {
        const GdiObject old = PaintDC.SelectObject(PaintDC.GetStockObject(WHITE_BRUSH));
        PaintDC.Rectangle(0, 0, 538, kFPPlotBottom);
        PaintDC.SelectObject(old);
    }
    if (!s.Elems.empty()) FPlt(PaintDC, s.Elems);
    s.IfNewElem = false;

    const int Wx = markerColumn(s.Wave, s.LMin, s.Del);
    PaintDC.MoveTo(Wx, 0);
    PaintDC.LineTo(Wx, kFPPlotBottom);
    s.OWx = static_cast<short>(Wx);

    const int Zero = kFPPlotBottom + truncPixels(FMin * FScale);
    PaintDC.MoveTo(0, Zero);
    PaintDC.LineTo(kFPLastColumn, Zero);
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
    std::array<DcPoint, kCurvePoints> Pts;
    for (int i = 0; i < kCurvePoints; ++i)
        Pts[i] = {i, plotRow(Elem.FPA[i].x, FMin, FScale, kFPPlotBottom)};
    DC.Polyline(Pts.data(), kFPPolylinePoints);
    for (int i = 0; i < kCurvePoints; ++i)
        Pts[i].y = plotRow(Elem.FPA[i].y, FMin, FScale, kFPPlotBottom);
    DC.Polyline(Pts.data(), kFPPolylinePoints);
    DC.SelectObject(old);
    DC.DeleteObject(pen);
}

}  // namespace zarvel
