// The free-atom computer and the default loop over energies.
#include "curves/curvecomputer.h"

namespace zarvel {

// Computes curves one energy at a time through the virtual at() by default, while the free-atom
// computer takes its edges and plans from a private copy of the element.
std::vector<CurvePoint> CurveComputer::curve(std::span<const double> energiesKeV) {
    std::vector<CurvePoint> pts;
    pts.reserve(energiesKeV.size());
    for (double e : energiesKeV) pts.push_back(at(e));
    return pts;
}

FreeAtomComputer::FreeAtomComputer(const TElement& el) : m_element(copyForComputation(el)) {}

std::vector<double> FreeAtomComputer::sharpEdges() const {
    std::vector<double> out;
    // Edges come out in the stored order of the orbitals, without sorting here.
    for (const auto& o : m_element->Orbitals) out.push_back(o->Orbital.BindEn);
    return out;
}

EdgePlan FreeAtomComputer::plan(const Edge& edge, double remoteOffsetKeV) {
    return planEdge(*m_element, edge, remoteOffsetKeV);
}

}  // namespace zarvel
