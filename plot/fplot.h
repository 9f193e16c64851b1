// The real-part plot: f0 + f' of every curve's element against θ from 0 to 80°.
#pragma once

#include "plot/kylstate.h"

namespace zarvel {

class DeviceContext;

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

  private:
    KylState& m_state;
};

using PFPlot = TFPlot*;

}  // namespace zarvel
