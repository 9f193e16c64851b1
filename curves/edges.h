// Absorption edges of an element from its orbitals' binding energies, with their labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "element/element.h"

namespace zarvel {

/// One absorption edge: its label ("K", "L3", "M5") and its energy, keV.
struct Edge {
    std::string label;
    double keV = 0;
};

/// Edge label of an orbital name as in XSECT.DAT ("1s1/2" → "K", "2p3/2" → "L3",
/// "3d5/2" → "M5", "4f7/2" → "N7"): the shell letter of n (K, L, M, …) and the subshell's
/// place in that shell in the order s1/2, p1/2, p3/2, d3/2, d5/2, f5/2, f7/2. A name that is
/// not of that form is returned trimmed.
std::string edgeLabel(std::string_view orbName);

/// Every orbital of `el` as an edge, highest energy first.
std::vector<Edge> elementEdges(const TElement& el);

/// The edges of `edges` with lo < keV < hi, in the same order.
std::vector<Edge> edgesWithin(const std::vector<Edge>& edges, double loKeV, double hiKeV);

}  // namespace zarvel
