// Layers of a beam's path as users type them: "MATERIAL:THICKNESS", thicknesses with units.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "optics/material.h"

namespace zarvel {

/// The thickest layer: a 100 m flight path.
inline constexpr double kMaxLayerMm = 1e5;

/// One layer: a material and its thickness.
struct Layer {
    Material material;
    double thicknessMm = 0;  ///< mm, 0 to kMaxLayerMm
};

/// A thickness with its unit, "50um", "50 µm", "0.3 mm", "30cm", "10nm" (also "m"), in mm.
/// Throws OpticsError for a missing or unknown unit, a number that is not one, or one
/// outside 0 to kMaxLayerMm.
double parseThickness(std::string_view text);

/// A thickness in the unit that prints it best: "50 µm", "300 mm", "12 nm", "1.5 cm" (nm
/// below 1 µm, µm below 1 mm, mm up to 1 m, else cm), with up to 6 significant digits.
std::string thicknessText(double mm);

/// "MATERIAL:THICKNESS", the thickness after the last colon; the material resolved by
/// resolveMaterial. Throws OpticsError.
Layer parseLayer(std::string_view text);

/// Layers separated by commas, "Kapton:50um,air:300mm". Throws OpticsError naming the
/// layer by its number and text: "layer 2 (air:30xm): unknown unit ...".
std::vector<Layer> parseLayers(std::string_view text);

}  // namespace zarvel
