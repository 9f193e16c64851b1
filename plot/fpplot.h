// The dispersion plot: f' and f'' of every curve, the wavelength marker and the zero line.
#pragma once

#include "element/ownedlist.h"
#include "plot/fpelem.h"
#include "plot/kylstate.h"

namespace zarvel {

class DeviceContext;

/// Draws into the 538 × 260 pixel area of the main window's frame. The area keeps its
/// pixels between paints; the plot clears it only when the set of curves has changed and
/// paints the previous marker white.
class TFPPlot {
  public:
    explicit TFPPlot(KylState& state) : m_state(state) {}

    /// One paint: erase the old marker, clear on IfNewElem, draw the curves, the marker
    /// at Wave and the zero line. Reads Elems, Wave, LMin, Del; updates IfNewElem, OWx.
    void Paint(DeviceContext& PaintDC);
    /// Finds the common range of the curves (f' for the minimum, f'' for the maximum, at
    /// least −1 to 1 electron) and draws both curves of each in its colour.
    void FPlt(DeviceContext& DC, const OwnedList<TFPElem>& PColl);

    // The range of the last paint that had curves; all 0 before the first.
    double FScale = 0;  ///< pixels per electron
    double FMin = 0;    ///< electrons, maps to row 260
    double FMax = 0;    ///< electrons, maps to row 0

  private:
    void Range(const TFPElem& Elem);
    void Plot(DeviceContext& DC, const TFPElem& Elem);

    KylState& m_state;
};

using PFPPlot = TFPPlot*;

}  // namespace zarvel
