// One curve of the Curves window: the element's own copy, its colour, its computed points.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "element/element.h"

namespace zarvel {

/// What the owner hands over for one curve. The element is read once, when given.
struct CurveSpec {
    const TElement* element = nullptr;
    std::uint32_t rgb = 0;  ///< 0xRRGGBB
    std::string symbol;     ///< as the legend names it, e.g. "Fe"
};

/// f′ and f″ (electrons) and μ (barns per atom) at one energy (keV).
struct CurvePoint {
    double keV = 0;
    double fp = 0;
    double fpp = 0;
    double mu = 0;
};

/// A copy of the element's record and orbitals, all FPCalc reads. FPCalc stores its results
/// in the element, so the Curves window computes on copies and the owner's values stay.
std::unique_ptr<TElement> copyForComputation(const TElement& el);

/// FPCalc of `el` at `keV`.
CurvePoint computePoint(TElement& el, double keV);

/// The values at each energy (> 0), in order, by the batch path: FPCalc's bit for bit, and
/// `el` left unchanged.
std::vector<CurvePoint> computeCurve(const TElement& el, std::span<const double> energiesKeV);

}  // namespace zarvel
