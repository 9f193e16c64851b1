// The state the main window and both plots share: curves, current curve, wavelength.
#pragma once

#include "dispersion/wavegrid.h"
#include "element/ownedlist.h"
#include "plot/fpelem.h"

namespace zarvel {

/// The window-wide state. One instance lives as long as the main window.
struct KylState {
    OwnedList<TFPElem> Elems{2, 2};  ///< at most six curves, in the order they were added
    PFPElem Elem = nullptr;          ///< the current curve, one of Elems (null while empty)
    double Wave = 0;                 ///< current wavelength, Å (1.0 after start-up)
    double LMin = 0;                 ///< 0.16 Å after start-up
    double LMax = 0;                 ///< 3.0 Å after start-up
    double Del = 0;                  ///< (LMax − LMin) / kGridSteps, the curves' wavelength step
    bool IfNewElem = false;          ///< the set of curves changed: the plot clears first
    short OWx = 0;                   ///< column of the last marker drawn, 0 before the first

    /// The values of the main window's start-up.
    void initWavelengths() {
        LMax = kGridLMax;
        LMin = kGridLMin;
        Del = kGridStep;
        Wave = 1.0;
    }
};

}  // namespace zarvel
