// The curve object of one element: f'/f'' at the 541 wavelengths, f0 + f' table, colour.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "element/element.h"
#include "element/fixedtypes.h"

namespace zarvel {

/// Number of points of a dispersion curve, 0.16 to 3.0 Å.
inline constexpr int kCurvePoints = 541;
/// Number of angles of the real-part plot, 0 to 80°.
inline constexpr int kRealPlotPoints = 468;

/// One element's curves. Owns its element.
class TFPElem : public TObject {
  public:
    /// Takes the element, sets `IfNewElem` and fills FPA over λᵢ = LMin + i·Del Å.
    TFPElem(std::unique_ptr<TElement> AnElem, double LMin, double Del, bool& IfNewElem);

    std::array<TRPoint, kCurvePoints> FPA{};      ///< x = f', y = f'' (electrons) at λᵢ
    std::array<double, kRealPlotPoints> FPKyl{};  ///< f0 + f' at the real-part plot's angles
    std::uint32_t Color = 0;                      ///< colour reference, set by its position

    TElement& TheElem() const { return *m_elem; }

  private:
    std::unique_ptr<TElement> m_elem;
};

using PFPElem = TFPElem*;

/// Palette-index colour reference of the curve at position `k` (0-based) of the list.
inline constexpr std::uint32_t curveColor(int k) {
    return 0x01000000u + static_cast<std::uint32_t>(k + 1);
}

}  // namespace zarvel
