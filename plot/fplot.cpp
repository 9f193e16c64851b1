// The real-part plot: f0 + f' of every curve against the scattering angle.
#include "plot/fplot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "platform/base/devicecontext.h"
#include "plot/plotgeometry.h"

namespace zarvel {

void TFPlot::Compute() {
    const double Wave = m_state.Wave;
    FMax = -1000;
    FMin = 1000;
    m_drawn.clear();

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
        m_drawn.push_back(&Elem);
    };
    for (const auto& e : m_state.Elems) Calc(*e);

    if (FMin > 0) FMin = 0;
    // All values equal (or none at all) leave no width for a finite scale: one electron
    // each side of the lower end then.
    if (!(FMax > FMin)) {
        FMax = FMin + 1;
        FMin -= 1;
    }
}

void TFPlot::Paint(DeviceContext& DC) {
    Compute();
    const double FScale = kRealPlotBottom / (FMax - FMin);
    // Positions at device resolution (see DeviceContext::pixelRatio).
    const int r = DC.pixelRatio();
    const double scale = FScale * r;
    const int bottom = kRealPlotBottom * r;

    for (const TFPElem* Elem : m_drawn) {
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

std::vector<ScaleMark> TFPlot::valueMarks() const {
    // 1, 2 or 5 times a power of ten, at least a fifth of the range.
    const double raw = (FMax - FMin) / 5;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * p;
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw) {
            step = m * p;
            break;
        }
    const double FScale = kRealPlotBottom / (FMax - FMin);
    std::vector<ScaleMark> marks;
    for (double k = std::ceil(FMin / step - 1e-9); k * step <= FMax + 1e-9 * step; ++k) {
        const double v = k * step == 0 ? 0.0 : k * step;
        marks.push_back({v, plotRow(v, FMin, FScale, kRealPlotBottom)});
    }
    return marks;
}

std::vector<ScaleMark> TFPlot::angleMarks() {
    std::vector<ScaleMark> marks;
    constexpr double kDegree = 3.14159265358979323846 / 180;
    for (int deg = 0; deg <= 80; deg += 20)
        marks.push_back(
            {double(deg), static_cast<int>(std::lround(deg * kDegree / kRealPlotScale))});
    return marks;
}

void TFPlot::PaintTicks(DeviceContext& DC) const {
    constexpr int kTick = 6;
    const int r = DC.pixelRatio();
    for (const ScaleMark& m : valueMarks()) {
        const int row = std::min(m.pixel, kRealPlotBottom - 1) * r;
        DC.MoveTo(0, row);
        DC.LineTo(kTick * r, row);
    }
    for (const ScaleMark& m : angleMarks()) {
        const int column = std::min(m.pixel, kRealLastColumn - 2) * r;
        DC.MoveTo(column, (kRealPlotBottom - 1) * r);
        DC.LineTo(column, (kRealPlotBottom - 1 - kTick) * r);
    }
}

}  // namespace zarvel
