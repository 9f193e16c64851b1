// The curve object of one element: f'/f'' at the 541 wavelengths, f0 + f' table, colour.
#pragma once

#include <array>
#include <memory>

#include "dispersion/wavegrid.h"
#include "element/element.h"
#include "element/fixedtypes.h"
#include "platform/base/colorref.h"

namespace zarvel {

/// Number of points of a dispersion curve: the points of the wavelength grid.
inline constexpr int kCurvePoints = kGridPoints;
/// Number of angles of the real-part plot, 0 to 80°.
inline constexpr int kRealPlotPoints = 468;

/// One element's curves. Owns its element.
class TFPElem : public TObject {
  public:
    /// Takes the element, sets `IfNewElem` and fills FPA over λᵢ = LMin + i·Del Å.
    TFPElem(std::unique_ptr<TElement> AnElem, double LMin, double Del, bool& IfNewElem);

    std::array<TRPoint, kCurvePoints> FPA{};      ///< x = f', y = f'' (electrons) at λᵢ
    std::array<double, kRealPlotPoints> FPKyl{};  ///< f0 + f' at the real-part plot's angles
    ColorRef Color = 0;                           ///< the first curve colour free when added

    TElement& TheElem() const { return *m_elem; }

  private:
    std::unique_ptr<TElement> m_elem;
};

using PFPElem = TFPElem*;

/// Palette-index colour reference of the curve at position `k` (0-based) of the list.
constexpr ColorRef curveColor(int k) {
    return paletteIndexRef(k + 1);
}

}  // namespace zarvel
