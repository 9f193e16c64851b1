// Mirrors and multilayers as users type them.
#pragma once

#include <string_view>

#include "optics/reflectivity.h"

namespace zarvel {

/// A material of a mirror: a name of the table or a formula, with "@DENSITY" (g/cm³) where
/// the table has none ("B4C@2.52"). Throws OpticsError.
Material parseMirrorMaterial(std::string_view text);

/// "COATING[:THICKNESS],...,SUBSTRATE", top first: every coating with its thickness ("Pt:30nm,
/// Cr:5nm,SiO2"), the substrate (the last) without one; a lone material is a bulk mirror.
/// Every interface takes `roughnessA`. Throws OpticsError naming the layer.
Mirror parseMirror(std::string_view text, double roughnessA);

/// "A:B:PERIOD_NM:GAMMA:N" (W:B4C@2.52:2.5:0.5:50) on `substrate`, under an optional capping
/// layer "MATERIAL:THICKNESS" (empty for none). Throws OpticsError.
Mirror parseMultilayer(std::string_view text, std::string_view substrate, std::string_view capping,
                       double roughnessA);

}  // namespace zarvel
