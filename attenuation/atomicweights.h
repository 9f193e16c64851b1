// Standard atomic weights, for molar masses and densities.
#pragma once

namespace zarvel {

/// The highest atomic number with a weight (Cf).
inline constexpr int kMaxWeightedZ = 98;

/// Standard atomic weight of element `z`, g/mol (IUPAC 1999, through periodictable); 0
/// outside 1..98.
double atomicWeight(int z);

}  // namespace zarvel
