// Filling an element's curve table.
#include "plot/fpelem.h"

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/wavegrid.h"

namespace zarvel {

TFPElem::TFPElem(std::unique_ptr<TElement> AnElem, double LMin, double Del, bool& IfNewElem)
    : m_elem(std::move(AnElem)) {
    IfNewElem = true;
    for (int i = 0; i < kCurvePoints; ++i) {
        FPCalc(*m_elem, xkev / gridWavelength(i, LMin, Del));
        FPA[i] = {m_elem->FP, m_elem->FPP};
    }
}

}  // namespace zarvel
