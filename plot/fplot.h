// The real-part plot: f0 + f' of every curve's element against θ from 0 to 80°.
#pragma once

#include <vector>

#include "plot/kylstate.h"

namespace zarvel {

class DeviceContext;

/// A mark of the real-part plot's scale: its value and its pixel in the plot's area (a row
/// for f0 + f′, a column for θ).
struct ScaleMark {
    double value;
    int pixel;
};

/// Draws into the 466 × 264 pixel area of the real-part dialog's frame. Every paint
/// recomputes everything at the current wavelength; nothing is kept between paints.
class TFPlot {
  public:
    explicit TFPlot(KylState& state) : m_state(state) {}

    /// Computes FPKyl of every curve (f' by FPCalc at Wave, f0 of the neutral atom's
    /// valence), finds one common range reaching down to at least 0 and draws each curve
    /// in its colour, then the zero line. An element without a neutral-atom valence (symbol
    /// of two blanks) has no f0: its curve is neither computed nor drawn. Wave must be > 0.
    void Paint(DeviceContext& DC);

    /// Computes the curves and their common range as Paint does, drawing nothing.
    void Compute();
    /// The marks of the f0 + f′ scale of the last Compute or Paint: every multiple of a step
    /// of 1, 2 or 5·10^k electrons within the range (about five), at its row.
    std::vector<ScaleMark> valueMarks() const;
    /// The marks of the θ scale: 0, 20, 40, 60 and 80° at their columns.
    static std::vector<ScaleMark> angleMarks();
    /// Short black ticks at the marks, along the left edge and the bottom of the area.
    void PaintTicks(DeviceContext& DC) const;

  private:
    KylState& m_state;
    std::vector<TFPElem*> m_drawn;  ///< the curves whose element has f0
    double FMin = 0;                ///< range of the last Compute, electrons
    double FMax = 1;
};

using PFPlot = TFPlot*;

}  // namespace zarvel
