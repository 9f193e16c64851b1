// The real-part plot: f0 + f' of every curve against the scattering angle.
#include "plot/fplot.h"

#include <array>
#include <cmath>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "platform/base/devicecontext.h"
#include "plot/plotgeometry.h"

namespace zarvel {

void TFPlot::Paint(DeviceContext& DC) {
    const double Wave = m_state.Wave;
    double FMax = -1000;
    double FMin = 1000;
    std::vector<TFPElem*> drawn;  // the curves whose element has f0

    auto Calc = [&](TFPElem& Elem) {
        TElement& AnElem = Elem.TheElem();
        const double KEv = xkev / Wave;
        FPCalc(AnElem, KEv);
        const PValence Val = TElement::FindValSym(AnElem.Valences, "  ");
        if (!Val) return;
        for (int i = 0; i < kRealPlotPoints; ++i) {
            const double SThL = std::sin(i * kRealPlotScale) / Wave;
            const double v = ScatFac(*Val, SThL) + AnElem.FP;
            Elem.FPKyl[i] = v;
            if (v > FMax) FMax = v;
            if (v < FMin) FMin = v;
        }
        drawn.push_back(&Elem);
    };
    for (const auto& e : m_state.Elems) Calc(*e);

    if (FMin > 0) FMin = 0;
    // All values equal (or none at all) leave no width for a finite scale: one electron
    // each side of the lower end then.
    if (!(FMax > FMin)) {
        FMax = FMin + 1;
        FMin -= 1;
    }
    const double FScale = kRealPlotBottom / (FMax - FMin);
    // Positions at device resolution (see DeviceContext::pixelRatio).
    const int r = DC.pixelRatio();
    const double scale = FScale * r;
    const int bottom = kRealPlotBottom * r;

    for (const TFPElem* Elem : drawn) {
        const GdiObject pen = DC.CreatePen(PS_SOLID, 1, Elem->Color);
        const GdiObject old = DC.SelectObject(pen);
        std::array<DcPoint, kRealPlotPoints> Pts;
        for (int i = 0; i < kRealPlotPoints; ++i)
            Pts[i] = {i * r, plotRow(Elem->FPKyl[i], FMin, scale, bottom)};
        DC.Polyline(Pts.data(), kRealPlotPoints);
        DC.SelectObject(old);
        DC.DeleteObject(pen);
    }

    const int Zero = bottom + truncPixels(FMin * scale);
    DC.MoveTo(0, Zero);
    DC.LineTo(kRealLastColumn * r, Zero);
}

}  // namespace zarvel
